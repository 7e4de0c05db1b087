/*
 * Sets up and reads back the data for tests of the revenue relationship. SetUp loads entities,
 * revenue codes and revenue rows of two databases, then writes to disk the specification table
 * holding the codes a revenue can be related to. inicia has to run first, because it creates the
 * core::dm() that the later steps use. The two helpers look at opposite ends: fichas lists what
 * the module shows, gravados what RECDIS stores.
 */
#pragma once

#include "relacionamentoteste.h"

#include "relationships/listacontaskavo.h"
#include "relationships/relacionamentoreceita.h"
#include "relationships/tabelaskavo.h"

#include "platform/report/document.h"

#include <QDir>
#include <QFile>

using platform::data::Value;
using relationships::casaReceita;
using relationships::RevenueRelationship;
namespace tabelaskavo = relationships::tabelaskavo;

class ReceitaTest : public RelacionamentoTeste
{
protected:
    void SetUp() override
    {
        // Database 1's revenue comes first: it would be matched and written if the list read every number.
        inicia(QStringLiteral(
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (1, 2, 1, 'PREFEITURA');\n"
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 2, 12, 'CAMARA');\n"
            "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (1, 1, '1.1.1.2.50.0.1.0001', 'IPTU');\n"
            "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (2, 2, '1.1.1.2.50.0.1.0001', 'IPTU');\n"
            "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (3, 2, '1112.50.02.00', 'ITBI');\n"
            "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (4, 2, '1718.00.00', 'FPM');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES"
            " (1, 1, 1, 1, '1.1.1.2.50.0.1.0001', 'N');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES"
            " (2, 2, 1, 1, '1.1.1.2.50.0.1.0001', 'N');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA, COD_KAVO) VALUES"
            " (3, 2, 2, 12, '1112.50.02.00', 'N', 'OLD');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA, COD_KAVO) VALUES"
            " (4, 2, 3, 1, '1718.00.00', 'N', 'X');\n"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, EXTRA) VALUES"
            " (5, 2, 4, 1, '1.1.1.2.50.0.1.0001', 'S');\n"));
        platform::data::ClientDataSet tabela;
        tabelaskavo::cria(tabela, tabelaskavo::camposEspecificacao());
        // The values are positional, so they must keep the field order that camposEspecificacao
        // gives the table.
        const auto linha = [&](const char *ano, const char *codigo) {
            tabela.appendRecord({ Value(QString::fromLatin1(ano)), Value(QString::fromLatin1(codigo)),
                Value(QStringLiteral("RECEITA ") + QString::fromLatin1(codigo)), Value(QStringLiteral("1")) });
        };
        // The 2025 row would make the first revenue ambiguous if the year were not looked at.
        linha("2025", "111250010009");
        // 1112500200.00 is there twice, so the ITBI revenue 1112.50.02.00 has two equal rows to
        // choose from; 17180000 comes with two different endings.
        for (const char *codigo :
            { "111250010001", "1112500200.00", "1112500200.00", "17180000.00.00", "17180000.00.01" })
            linha("2026", codigo);
        QDir().mkpath(installation.tabdefFolder());
        tabelaskavo::grava(tabela, core::dm()->ArqEspRecXML);
    }

    QStringList gravados() const
    {
        // Both databases are read, so a write to database 1 shows in the first entry. COALESCE is
        // needed because joining a NULL makes the whole text NULL: row 3 with no EXP_KAVO reads
        // "2:2:OLD:".
        return valores(QStringLiteral("SELECT DB || ':' || FICHA || ':' || COALESCE(COD_KAVO, '') || ':' ||"
                                      " COALESCE(EXP_KAVO, '') FROM RECDIS ORDER BY PK_RECDIS"));
    }

    // Walks the module's own dataset, so its filter applies and its cursor is left at the end.
    static QStringList fichas(RevenueRelationship &modulo)
    {
        QStringList result;
        for (modulo.QRRECDIS.first(); !modulo.QRRECDIS.eof(); modulo.QRRECDIS.next())
            result << modulo.QRRECDIS.fieldByName(QStringLiteral("FICHA")).asString();
        return result;
    }
};
