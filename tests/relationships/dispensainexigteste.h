/*
 * Prepares the database and the helpers the waiver tests share. SetUp loads client records for
 * databases 1 and 2, one waiver and the suppliers, then creates the data module and selects
 * database 2, so whatever belongs to database 1 must stay out of the results. preenche types a
 * complete waiver into a registration the test has already opened, and linhas reads back what was
 * stored. The expected values in the tests depend on the rows and values given here.
 */
#pragma once

#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "relationships/dispensainexig.h"

#include <gtest/gtest.h>

using platform::data::Value;
using platform::ui::Button;
using relationships::ProcurementWaivers;
using relationships::WaiverPicker;

class DispensaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Database 1's waiver 7 and supplier come first: they would change the next code and the pickers' lists.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
            + QStringLiteral(
                "INSERT INTO DISPINEX (PK_DISPINEX, DB, CODIGO, NUMDISP) VALUES (-1, 1, 7, '0007/26');\n"
                "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 1, 5, 'ALFA OUTRO', '11.111');\n"
                "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 2, 5, 'Alfa Ltda', "
                "'12.345.678/0001-95');\n"
                "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (3, 2, 6, 'BETA SA', '98.765');\n"));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
    }

    // The waiver must already be in insertion or edition, through Incluir or Alterar. The item and
    // the certificate are posted here, but the waiver's own row is left for Confirmar. Each call
    // appends another item and certificate.
    void preenche(ProcurementWaivers &registro)
    {
        registro.CdsDisp.fieldByName(QStringLiteral("NUMDISP")).setAsString(QStringLiteral("0001/26"));
        // These are positions in the lists, not codes: 0 is stored as "05", 5 as "09 - OUTROS" and
        // 1 as the basis with code 02.
        registro.defineModalidade(0);
        registro.defineTipoFundamento(5);
        registro.defineBaseLegal(1);
        registro.CdsDisp.fieldByName(QStringLiteral("OBJETO")).setAsString(QStringLiteral("MATERIAL"));
        registro.CdsDisp.fieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("1500,50"));
        registro.CdsDisp.fieldByName(QStringLiteral("DT_INICIO")).setAsDate(QDate(2026, 3, 2));
        registro.CdsPart.append();
        // Supplier 5 exists in both databases; in database 2 it is Alfa Ltda.
        registro.CdsPart.fieldByName(QStringLiteral("CODIF")).setAsInteger(5);
        registro.CdsPart.fieldByName(QStringLiteral("ITEM")).setAsInteger(1);
        registro.CdsPart.fieldByName(QStringLiteral("CADPRO")).setAsString(QStringLiteral("001.002.003"));
        registro.CdsPart.post();
        registro.CdsCert.append();
        registro.CdsCert.fieldByName(QStringLiteral("CODIF")).setAsInteger(5);
        registro.CdsCert.fieldByName(QStringLiteral("NCERT")).setAsString(QStringLiteral("123"));
        registro.CdsCert.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("01 - INSS"));
        registro.CdsCert.post();
    }

    // Reads through the owner's connection rather than the registration's datasets, so pending
    // changes do not appear. Columns are joined with a bar, as in "1|5|001.002.003|2"; without an
    // ORDER BY the order of several rows is not guaranteed.
    QStringList linhas(const QString &sql) const
    {
        QStringList result;
        for (const platform::db::Row &linha : installation.ownerConnection()->select(sql)) {
            QStringList colunas;
            for (const Value &valor : linha)
                colunas << valor.toString();
            result << colunas.join(u'|');
        }
        return result;
    }

    ExerciseInstallation installation;
    // Declared after the installation so that it is destroyed first, while the database it uses
    // still exists.
    core::Tdm dm;
};
