/*
 * Checks that a PeriodFilter produces a BETWEEN condition and binds its dates so that both end
 * days are included, and that two filters with different parameter names can share one query.
 */
#include "core/data/periodfilter.h"

#include "platform/db/query.h"

#include "testsupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(PeriodFilter, KeepsTheRowsOfEachDayOfThePeriodAndNoOther)
{
    testsupport::TestDatabase database;
    // The dates sit on the edges: rows 2 and 3 are February's first and last day, rows 1 and 4 lie
    // one day outside, and row 5 has no date.
    database.load(u"CREATE TABLE LANCAMENTO (ID INTEGER NOT NULL, DTLAN DATE);\n"
                  "INSERT INTO LANCAMENTO VALUES (1, '2026-01-31');\n"
                  "INSERT INTO LANCAMENTO VALUES (2, '2026-02-01');\n"
                  "INSERT INTO LANCAMENTO VALUES (3, '2026-02-28');\n"
                  "INSERT INTO LANCAMENTO VALUES (4, '2026-03-01');\n"
                  "INSERT INTO LANCAMENTO VALUES (5, NULL);\n"_s);
    platform::db::Connection connection;
    connection.open(database.params());

    const core::PeriodFilter fevereiro(QDate(2026, 2, 1), QDate(2026, 2, 28));
    EXPECT_EQ(fevereiro.between(u"A.DTLAN"_s), u"A.DTLAN BETWEEN :DTINI AND :DTFIM"_s);

    // The same statement filters two periods when each has its own names; binding twice keeps one parameter each.
    const core::PeriodFilter marco(QDate(2026, 3, 1), QDate(2026, 3, 31), u"INI_MARCO"_s, u"FIM_MARCO"_s);
    platform::db::Query query;
    query.setConnection(&connection);
    query.setSql(u"SELECT A.ID FROM LANCAMENTO A WHERE "_s + fevereiro.between(u"A.DTLAN"_s) + u" OR "_s
        + marco.between(u"A.DTLAN"_s) + u" ORDER BY A.ID"_s);
    fevereiro.bind(query.params());
    fevereiro.bind(query.params());
    marco.bind(query.params());
    // Three binds, but two names per period: 2 + 2 = 4.
    EXPECT_EQ(query.params().count(), 4);
    query.open();
    QList<int> ids;
    for (query.first(); !query.eof(); query.next())
        ids.append(query.fieldByName(u"ID"_s).asInteger());
    // February gives 2 and 3, March gives 4; the NULL date satisfies neither BETWEEN.
    EXPECT_EQ(ids, QList<int>({ 2, 3, 4 }));
}

} // namespace
