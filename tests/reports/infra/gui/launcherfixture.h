#pragma once

#include "exercisedatabase.h"
#include "sessionuser.h"

#include "reports/infra/gui/udefineassina.h"

#include "core/app/applicationcontext.h"

#include <QStringList>

#include <gtest/gtest.h>

class QTreeWidget;

// The signature definition screen as a launcher opens it: records the entity it was opened for.
class DefinicaoRegistrada : public reports::infra::TFDefineAssina
{
public:
    explicit DefinicaoRegistrada(QStringList &entidades);
    int exec() override;

private:
    QStringList &m_entidades;
};

// What the annex launchers' tests start from: entities 1 and 2 of the session's database 1, database 2's
// look-alike entity first, in the given exercise, with the rows of moreSql; the user MASTER; the signature
// definition screen records in `definicoes` the entities it is opened for.
class LauncherTest : public ::testing::Test
{
protected:
    explicit LauncherTest(int ano, const QString &moreSql = {});
    ~LauncherTest() override;

    // Clicks a row of a list (-1: below the rows) as the user does.
    static void clica(QTreeWidget *lista, int linha);
    // Stores the entity's signature regions.
    static void define(const QString &entidade, bool esq, bool cen, bool dir);
    QString ultimaMensagem() const;

    ExerciseInstallation installation;
    core::ApplicationContext context;
    std::optional<SessionUser> usuario;
    QStringList definicoes;
};
