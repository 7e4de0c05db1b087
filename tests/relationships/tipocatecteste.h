/*
 * Sets up an installation of exercise 2026 in which a TDmTipoCatec can be tried against known
 * category rows and a known list of codes. SetUp loads the tables, opens dm on database 2 and then
 * writes the list to disk. Tests read the outcome in two ways: linhas() shows what a module's
 * dataset holds, gravado() what the table stores.
 */
#pragma once

#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "platform/data/clientdataset.h"
#include "relationships/tabelaskavo.h"
#include "relationships/udmtipocatec.h"

#include <QDir>

#include <gtest/gtest.h>

using platform::data::Value;
using relationships::TDmTipoCatec;
namespace tabelaskavo = relationships::tabelaskavo;

class TipoCatecTest : public ::testing::Test
{
protected:
    // The installation with `ini` added to its settings.
    explicit TipoCatecTest(const QByteArray &ini = {})
        : installation(2026, ini)
    {
    }

    void SetUp() override
    {
        // Database 1's look-alike rows come first; their codes would show if the rows of another number leaked.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
            + QStringLiteral(
                "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) VALUES (1, 1, '3.3.90.30.01', 'OUTRO "
                "BANCO', '99999999');\n"
                "INSERT INTO DESDIS (PK_DESDIS, DB, CATEC) VALUES (1, 1, '3.3.90.30.01');\n"
                "INSERT INTO DESDIS (PK_DESDIS, DB, CATEC) VALUES (2, 1, '3.1.90.11.00');\n"
                "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (10, 2, '3.3.90.30.01', 'MATERIAL DE "
                "CONSUMO');\n"
                "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (11, 2, '3.3.90.30.02', 'COMBUSTIVEIS');\n"
                "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (12, 2, '3.1.90.11.00', 'VENCIMENTOS');\n"
                "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (13, 2, '4.4.90.51.00', 'OBRAS');\n"
                "INSERT INTO DESDIS (PK_DESDIS, DB, CATEC) VALUES (10, 2, '3.3.90.30.01');\n"));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);

        // Of the two listed codes, 33903001 is category 3.3.90.30.01 without its dots, while
        // 33903099 matches none of the loaded categories. That leaves 3.3.90.30.02, 3.1.90.11.00
        // and 4.4.90.51.00 without a listed code.
        platform::data::ClientDataSet lista;
        tabelaskavo::cria(lista, tabelaskavo::camposDespesaNivelada());
        for (const char *codigo : { "33903001", "33903099" })
            lista.appendRecord({ Value(QStringLiteral("2026")), Value(QStringLiteral("2024")),
                Value(QString::fromLatin1(codigo)), Value(QStringLiteral("Despesa")), Value(QStringLiteral("5")),
                Value(QStringLiteral("SUBELEMENTO")) });
        // mkpath() creates missing parent folders too and succeeds if the folder is already there.
        QDir().mkpath(installation.tabdefFolder());
        tabelaskavo::grava(lista, tabelaskavo::DespesaNivelada);
    }

    // Gives one "CATEC|COD_KAVO|EXISTE_KAVO" text per row, in the dataset's own order, and leaves
    // the cursor past the last row.
    QStringList linhas(TDmTipoCatec &modulo)
    {
        QStringList result;
        for (modulo.CdsCatec.first(); !modulo.CdsCatec.eof(); modulo.CdsCatec.next())
            result << modulo.CdsCatec.fieldByName(QStringLiteral("CATEC")).asString() + u'|'
                    + modulo.CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).asString() + u'|'
                    + modulo.CdsCatec.fieldByName(QStringLiteral("EXISTE_KAVO")).asString();
        return result;
    }

    // Asks the owner's connection, so edits still held in a module's dataset don't show. The key
    // must exist, because front() needs a row.
    QString gravado(int chave)
    {
        return installation.ownerConnection()
            ->select(QStringLiteral("SELECT COD_KAVO FROM TABCATEC WHERE PK_TABCATEC = %1").arg(chave))
            .front()
            .front()
            .toString();
    }

    // Declared before dm, so it is built first and destroyed last.
    ExerciseInstallation installation;
    core::Tdm dm;
};
