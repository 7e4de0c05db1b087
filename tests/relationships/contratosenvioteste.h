/*
 * Provides the fixture and seed data for tests of the contract submission list. SetUp loads two
 * client databases with contracts, suppliers, amendments and apostilles, then connects the data
 * module to database 2, so the rows of database 1 act as decoys. The two helpers look at results
 * from different sides: one walks the dataset the user would see, the other reads the tables
 * directly, across both databases.
 */
#pragma once

#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/text/akcriptografa.h"
#include "relationships/contratosenvio.h"

#include <gtest/gtest.h>

using platform::ui::Button;
using relationships::ContractSubmissionFlags;

// Database 1's look-alikes of contract 0001/26, of an amendment and of an apostille come first; contract 0003/25 was
// signed in the earlier exercise.
const char *const contratos = R"SQL(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (1, 1, 10, 'ALFA OUTRO BANCO');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO, ENVIOU_KAVO) VALUES (1, 1, 1, '0001/26', 10, '2026-02-01', 2026, 'OBRA', 'S');
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, ENVIOU_KAVO) VALUES (1, 1, '0001/26', '1', 'N');
INSERT INTO CONTRATOSAPOSTILAMENTO (PK_CONTRATOSAPOSTILAMENTO, DB, CONTRATO, TERMO, ENVIOU_KAVO) VALUES (5, 1, '0001/26', '9', 'N');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (10, 2, 10, 'ALFA LTDA');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (11, 2, 11, 'GAMA SA');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (12, 2, 12, 'BETA CONSORCIO');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO) VALUES (10, 2, 1, '0001/26', 10, '2026-02-01', 2026, 'REFORMA D''AGUA');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO, ENVIOU_KAVO) VALUES (11, 2, 1, '0002/26', 11, '2026-03-01', 2026, 'LIMPEZA', 'S');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO, ENVIOU_KAVO) VALUES (12, 2, 1, '0003/25', 11, '2025-03-01', 2025, 'ANTIGO', 'N');
INSERT INTO CONTRATOS_CONSORCIADOS (PK_CONTRATOS_CONSORCIADOS, DB, CONTRATO, CODIF) VALUES (10, 2, '0002/26', 12);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, ENVIOU_KAVO) VALUES (10, 2, '0001/26', '1', NULL);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, ENVIOU_KAVO) VALUES (11, 2, '0001/26', '2', 'N');
INSERT INTO CONTRATOSAPOSTILAMENTO (PK_CONTRATOSAPOSTILAMENTO, DB, CONTRATO, TERMO, ENVIOU_KAVO) VALUES (10, 2, '0002/26', '1', 'N');
)SQL";

class ContratosEnvioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data has to be loaded before the data module is created and pointed at database 2,
        // since refreshConnection works on the CadCli that already exists by then.
        installation.load(clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
            + QString::fromUtf8(contratos));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
    }

    // Returns the contract codes in list order. It leaves the cursor at the end of the dataset, so
    // a test that then acts on one contract must locate it again.
    QStringList listados(ContractSubmissionFlags &flags)
    {
        QStringList result;
        for (flags.cdsContratos.first(); !flags.cdsContratos.eof(); flags.cdsContratos.next())
            result << flags.cdsContratos.fieldByName(QStringLiteral("CODIGO")).asString();
        return result;
    }

    // Returns one "key|flag" entry per row, such as "11|S", ordered by key so tests can pick a row
    // by position. It does not filter by database, which lets tests see changes that leak into
    // database 1. The table name fills both markers, so the table's key column must be named PK_
    // plus the table name.
    QStringList enviados(const QString &tabela) const
    {
        QStringList result;
        for (const platform::db::Row &linha : installation.ownerConnection()->select(
                 QStringLiteral("SELECT PK_%1, ENVIOU_KAVO FROM %1 ORDER BY 1").arg(tabela)))
            result << linha.at(0).toString() + u'|' + linha.at(1).toString();
        return result;
    }

    // Declared before dm so that it is destroyed after it: the data module goes away while the
    // installation still exists.
    ExerciseInstallation installation;
    core::Tdm dm;
};
