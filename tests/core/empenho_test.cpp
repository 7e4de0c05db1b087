/*
 * Runs the SQL condition built by core::primeiraLinhaEmpenho against real DESPES rows, to show
 * that it picks the lowest PK_DESPES of a commitment within one database number. One form takes
 * the commitment and the number as SQL texts, the other takes the alias of a row that carries
 * both.
 */
#include "core/data/empenho.h"

#include "platform/db/connection.h"

#include "testsupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FirstRowOfACommitment, IsTheLowestRowOfTheCommitmentInItsOwnDatabaseNumber)
{
    testsupport::TestDatabase database;
    // Commitment 5 of database number 2 comes first; in number 1 it has a first row and a reinforcement.
    database.load(u"INSERT INTO DESPES (PK_DESPES, DB, PKEMP, VADEM) VALUES (1, 2, 5, 900);\n"
                  "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, VADEM) VALUES (2, 1, 5, 100);\n"
                  "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, VADEM) VALUES (3, 1, 5, 20);\n"
                  "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, VADEM) VALUES (4, 1, 6, 30);\n"_s);
    platform::db::Connection connection;
    connection.open(database.params());

    // The condition goes straight after WHERE, so it has to refer to the row by the alias E used
    // here.
    const auto primeiras = [&](const QString &condicao) {
        QStringList linhas;
        for (const platform::db::Row &row :
            connection.select(u"SELECT E.PK_DESPES FROM DESPES E WHERE "_s + condicao + u" ORDER BY 1"_s))
            linhas << row.front().toString();
        return linhas;
    };
    EXPECT_EQ(primeiras(core::primeiraLinhaEmpenho(u"E"_s, u"5"_s, u"1"_s)), QStringList { u"2"_s });
    EXPECT_EQ(primeiras(core::primeiraLinhaEmpenho(u"E"_s, u"5"_s, u"2"_s)), QStringList { u"1"_s });

    // Joined from a source row that carries the commitment and its number.
    QStringList juntas;
    for (const platform::db::Row &row :
        connection.select(u"SELECT S.PK_DESPES, E.PK_DESPES FROM DESPES S JOIN DESPES E ON "_s
            + core::primeiraLinhaEmpenho(u"E"_s, u"S"_s) + u" WHERE S.DB = 1 ORDER BY 1"_s))
        juntas << row.at(0).toString() + u'>' + row.at(1).toString();
    // Each pair reads source>first row: the reinforcement, row 3, leads back to row 2, while rows
    // 2 and 4 are their own first rows.
    EXPECT_EQ(juntas, QStringList({ u"2>2"_s, u"3>2"_s, u"4>4"_s }));
}

} // namespace
