#pragma once

#include "exercisedatabase.h"
#include "sessionuser.h"

#include "core/app/applicationcontext.h"
#include "platform/report/report.h"
#include "reports/infra/modelo.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

// Two entities of the session's database 1 (the prefecture with its own header, the chamber headed by the client
// record) and look-alike rows of database 2 loaded before them, exercise 2024; the session user is MASTER.
class Modelos277 : public ::testing::Test
{
protected:
    Modelos277();
    ~Modelos277() override;

    // The launcher's values for the whole exercise.
    static reports::infra::ParametrosModelo parametros(int codEmp, int assinaturas = 1);
    // The text of the printed report (PDF through pdftotext -layout).
    static QString texto(const platform::report::Document &documento);
    // Every text of a component on every page.
    static QStringList textos(const platform::report::Document &documento, const QString &componente);
    // A session user with the modules "CONTAS", "DARIDOR", "PATRIMONIO" given by S/N in this order.
    void usuarioComModulos(const QString &modulos);

    ExerciseInstallation installation;
    core::ApplicationContext context;
    std::optional<SessionUser> usuario;
};
