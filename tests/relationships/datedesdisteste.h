/*
 * Sets up a test database in which two databases (DB 1 and DB 2) hold allocations and
 * supplementations with overlapping FICHA numbers, so that a query that forgets DB gives a visibly
 * different result. SetUp loads the rows, creates the data module, selects database 2 and then
 * creates the session user. A test compares two views: listadas reads what the module under test
 * holds in cdsConta, and gravadas reads what DESDIS stores, through the owner's connection.
 */
#pragma once

#include "exercisedatabase.h"
#include "sessionuser.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "relationships/udmdatedesdis.h"

#include <gtest/gtest.h>

#include <optional>

using relationships::TDmDateDesdis;

// Database 1's allocation 1 and its earlier supplementation come first: they would change the date of 1.
const char *const fichas = R"SQL(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CATEC, DT_INSERIR) VALUES (1, 1, 1, 'N', 0, '3.3.90.30.00', '2026-01-01');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, FK_DESDIS, DTLAN) VALUES (1, 1, 1, 1, '2026-02-01');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CATEC, FUNCAO, DT_INSERIR) VALUES (10, 2, 1, 'N', 0, '3.3.90.30.00', '04', '2026-01-01');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CATEC, FUNCAO, DT_INSERIR) VALUES (11, 2, 2, 'N', 100, '3.3.90.39.00', '04', '2026-01-01');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CATEC, FUNCAO, DT_INSERIR) VALUES (12, 2, 3, 'N', 0, '4.4.90.51.00', '10', '2026-01-01');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CATEC, DT_INSERIR) VALUES (13, 2, 4, 'S', 0, '3.3.90.30.00', '2026-01-01');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, FK_DESDIS, DTLAN) VALUES (10, 2, 1, 10, '2026-05-01');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, FK_DESDIS, DTLAN) VALUES (11, 2, 1, 10, '2026-03-15');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, FK_DESDIS, DTLAN) VALUES (12, 2, 2, 11, '2026-04-01');
)SQL";

class DateDesdisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The client records of both databases and the allocations go in as one script, before the
        // data module is created, so database 2 already has its record when it is selected below.
        installation.load(clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
            + QString::fromUtf8(fichas));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
        usuario.emplace(SessionUser::Fields { .login = QStringLiteral("ADM"), .nivel = QStringLiteral("1") });
    }

    // Walks cdsConta from first to last and leaves its cursor at the end, so a test that needs a
    // current row must position it again. The year is dropped: FICHA 1 dated 2026-03-15 reads
    // "1|15/03".
    QStringList listadas(TDmDateDesdis &modulo)
    {
        QStringList result;
        for (modulo.cdsConta.first(); !modulo.cdsConta.eof(); modulo.cdsConta.next())
            result << modulo.cdsConta.fieldByName(QStringLiteral("FICHA")).asString() + u'|'
                    + modulo.cdsConta.fieldByName(QStringLiteral("DT_INSERIR")).asDate().toString(u"dd/MM");
        return result;
    }

    // Covers both databases, so a change that strays into database 1 shows up too. Its allocation
    // as loaded reads "1|1|01/01", DB first.
    QStringList gravadas() const
    {
        QStringList result;
        for (const platform::db::Row &linha : installation.ownerConnection()->select(
                 QStringLiteral("SELECT DB, FICHA, DT_INSERIR FROM DESDIS ORDER BY DB, FICHA")))
            result << linha.at(0).toString() + u'|' + linha.at(1).toString() + u'|'
                    + linha.at(2).toDate().toString(u"dd/MM");
        return result;
    }

    ExerciseInstallation installation;
    core::Tdm dm;
    // Optional because the user is created only at the end of SetUp. Members are destroyed in
    // reverse order, so the user goes before dm, and dm before the installation it works on.
    std::optional<SessionUser> usuario;
};
