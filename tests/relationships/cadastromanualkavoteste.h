/*
 * Prepares what the chart of accounts tests start from: a database with one client for 2024, a
 * small XML file in the installation's folder and a data module on that client. Two helpers read
 * the rows, one from the file and one from the open list.
 */
#pragma once

#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "relationships/cadastromanualkavo.h"
#include "relationships/tabelaskavo.h"

#include <QDir>

#include <gtest/gtest.h>

using platform::data::Value;
using platform::ui::Button;
using relationships::ManualCourtChart;
namespace tabelaskavo = relationships::tabelaskavo;

class CadastroManualKavoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2024")));
        QDir().mkpath(installation.tabdefFolder());
        platform::data::ClientDataSet plano;
        tabelaskavo::cria(plano, tabelaskavo::camposPlanoContas());
        /* Code 1.1.1 exists in two years and the rows of 2024 are out of order, so a missing
           filter or sort shows. */
        for (const auto &[ano, codigo] : { std::pair { "2023", "1.1.1" }, { "2024", "2.1.1" }, { "2024", "1.1.1" } })
            plano.appendRecord(
                { Value(QString::fromLatin1(ano)), Value(QString::fromLatin1(codigo)), Value(QStringLiteral("CONTA")),
                    Value(1), Value(0), Value(), Value(), Value(), Value(QStringLiteral("1")), Value(false) });
        plano.mergeChangeLog();
        plano.saveToFile(installation.tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ.XML"));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(1);
    }

    QStringList noArquivo()
    {
        /* Loads a fresh copy, so unsaved rows cannot appear. Sorting makes the result independent
           of the file's order. */
        platform::data::ClientDataSet plano;
        plano.loadFromFile(installation.tabdefFolder() + QStringLiteral("PLANO_CONTAS_QZ.XML"));
        QStringList result;
        for (plano.first(); !plano.eof(); plano.next())
            result << plano.fieldByName(QStringLiteral("ANO")).asString() + u'|'
                    + plano.fieldByName(QStringLiteral("CODIGO")).asString();
        result.sort();
        return result;
    }

    static QStringList mostradas(ManualCourtChart &plano)
    {
        QStringList result;
        for (plano.Cds.first(); !plano.Cds.eof(); plano.Cds.next())
            result << plano.Cds.fieldByName(QStringLiteral("CODIGO")).asString();
        /* Leaves the cursor on the first row, which is the one a following Excluir() takes. */
        plano.Cds.first();
        return result;
    }

    /* Declared before dm, so it is destroyed after it. */
    ExerciseInstallation installation { 2024 };
    core::Tdm dm;
};
