#pragma once

#include "exercisedatabase.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"

#include <gtest/gtest.h>

#include <memory>

// An installation of exercise 2026 with the client records of database numbers 1 and 2, the rows a test gives, and
// the program's shared objects created, the session working on database number 2.
class RelacionamentoTeste : public ::testing::Test
{
protected:
    void inicia(const QString &linhas)
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026")) + linhas);
        contexto = std::make_unique<core::ApplicationContext>();
        contexto->create({ QStringLiteral("kavoqz") });
        ASSERT_TRUE(core::dm() && core::dm()->CadCli && core::DmFD())
            << installation.dialogs.texts().join(u'\n').toStdString();
        core::dm()->CadCli->refreshConnection(2);
        installation.dialogs.clear();
    }

    void TearDown() override { contexto.reset(); }

    // The values of a query's first column, in order.
    QStringList valores(const QString &sql) const
    {
        QStringList result;
        for (const auto &linha : installation.ownerConnection()->select(sql))
            result << linha.front().toString();
        return result;
    }

    // Makes the database refuse the updates of a table whose new row meets the condition.
    void recusaAtualizacao(const QString &tabela, const QString &condicao) const
    {
        installation.load(QStringLiteral("CREATE EXCEPTION E_RECUSADA_%1 'linha recusada';\n"
                                         "GRANT USAGE ON EXCEPTION E_RECUSADA_%1 TO PUBLIC;\n"
                                         "SET TERM ^ ;\n"
                                         "CREATE TRIGGER %1_RECUSA FOR %1 BEFORE UPDATE AS BEGIN"
                                         " IF (%2) THEN EXCEPTION E_RECUSADA_%1; END^\n"
                                         "SET TERM ; ^\n")
                              .arg(tabela, condicao));
    }

    ExerciseInstallation installation;
    std::unique_ptr<core::ApplicationContext> contexto;
};
