/*
 * Exercises db::Query against a real table, from opening with parameters to writing changes back.
 * Edits take one of two paths: with cached updates they collect in a log until applyUpdates writes
 * them and commitUpdates clears it, and without them post and remove write at once. The tests look
 * at the stored rows through separate SQL on the same connection, which tells the query's view
 * from the database's. The order of use is connection, SQL, parameters, open.
 */
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"

#include "testsupport.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::data::Decimal;
using platform::data::Value;

namespace {

class QueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is loaded before the connection opens. Row 2 has no COLHEITA, and rows 1 and 3
        // have no NOTA, so nulls are read along with the values.
        database.load(QStringLiteral(
            "CREATE TABLE FRUTA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30) NOT NULL, PRECO NUMERIC(15,2), "
            "COLHEITA DATE, NOTA BLOB SUB_TYPE TEXT);\n"
            "INSERT INTO FRUTA VALUES (1, 'caju', 1.50, '2026-01-10', NULL);\n"
            "INSERT INTO FRUTA VALUES (2, 'banana', 10.00, NULL, 'madura');\n"
            "INSERT INTO FRUTA VALUES (3, 'açaí', 0.05, '2026-03-01', NULL);\n"));
        connection.open(database.params());
    }

    // Gives the first column of the first row, or a null Value when no row matches, so a missing
    // row and a stored NULL look the same.
    Value scalar(const QString &sql)
    {
        const db::Rows rows = connection.select(sql);
        return rows.empty() ? Value() : rows.front().front();
    }

    void openAll(db::Query &query)
    {
        query.setConnection(&connection);
        query.setSql(QStringLiteral(
            "SELECT ID, NOME, PRECO, COLHEITA, NOTA, PRECO * 2 AS DOBRO FROM FRUTA WHERE ID >= :MINIMO ORDER BY ID"));
        // The parameters come from the SQL text, so the SQL has to be set first. Names are found
        // whatever their case, here minimo for :MINIMO.
        query.paramByName(QStringLiteral("minimo")).value = 1;
        query.open();
    }

    testsupport::TestDatabase database;
    db::Connection connection;
};

} // namespace

TEST_F(QueryTest, OpensWithParametersAndDescribesFields)
{
    db::Query query(QStringLiteral("qryFruta"));
    openAll(query);
    EXPECT_EQ(query.recordCount(), 3);
    EXPECT_EQ(query.fieldByName(QStringLiteral("preco")).value(), Value(Decimal { 150, 2 }));
    EXPECT_EQ(query.fieldByName(QStringLiteral("COLHEITA")).asDate(), QDate(2026, 1, 10));
    // These facts come from the table's column: NOT NULL makes the field required, and VARCHAR(30)
    // gives size 30. DOBRO is an expression with no column behind it, hence read-only.
    const data::FieldDef &nome = query.fieldByName(QStringLiteral("NOME")).definition();
    EXPECT_TRUE(nome.required);
    EXPECT_EQ(nome.originTable, QStringLiteral("FRUTA"));
    EXPECT_EQ(nome.size, 30);
    EXPECT_TRUE(query.fieldByName(QStringLiteral("DOBRO")).readOnly());

    query.close();
    query.paramByName(QStringLiteral("MINIMO")).value = 3;
    query.open();
    EXPECT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("NOME")).asString(), QString::fromUtf8("açaí"));
}

TEST_F(QueryTest, CachedUpdatesAreWrittenByKeyAndRolledBackWithTheTransaction)
{
    db::Query query;
    query.setCachedUpdates(true);
    openAll(query);
    query.first();
    query.edit();
    query.fieldByName(QStringLiteral("PRECO")).setAsString(QStringLiteral("2,25"));
    query.post();
    query.next();
    query.remove();
    // Only ID, NOME and PRECO are given; the three remaining fields are left out.
    query.appendRecord({ 4, u"damasco", Decimal { 300, 2 } });
    EXPECT_EQ(query.changeCount(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FRUTA")).toInt(), 3); // nothing written yet

    connection.defaultTransaction().start();
    // Applying writes the log but keeps it until commitUpdates. After the rollback the same three
    // changes are therefore still there to be applied a second time.
    EXPECT_EQ(query.applyUpdates(), 0);
    connection.defaultTransaction().rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT PRECO FROM FRUTA WHERE ID = 1")), Value(Decimal { 150, 2 }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FRUTA")).toInt(), 3);

    EXPECT_EQ(query.applyUpdates(), 0); // automatic transaction per statement
    query.commitUpdates();
    EXPECT_EQ(query.changeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PRECO FROM FRUTA WHERE ID = 1")), Value(Decimal { 225, 2 }));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT COUNT(*) FROM FRUTA WHERE ID = 2")).toInt() == 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM FRUTA WHERE ID = 4")), Value(u"damasco"));
}

TEST_F(QueryTest, UpdateModesAndRowErrors)
{
    db::Query query;
    query.setCachedUpdates(true);
    openAll(query);
    query.first();
    query.edit();
    query.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("cajú"));
    query.post();
    const data::RecordPtr changed = query.currentRecordPtr();

    // Even the key-only mode compares the old NOME, because that column is being written. For this
    // edit it gives the same SQL as WhereChanged: P1 is the new value, P2 and P3 are the old ones.
    query.setUpdateMode(db::UpdateMode::WhereKeyOnly);
    EXPECT_EQ(query.generatedSql(changed), QStringLiteral("UPDATE FRUTA SET NOME = :P1 WHERE ID = :P2 AND NOME = :P3"));
    query.setUpdateMode(db::UpdateMode::WhereChanged);
    EXPECT_EQ(query.generatedSql(changed), QStringLiteral("UPDATE FRUTA SET NOME = :P1 WHERE ID = :P2 AND NOME = :P3"));
    // WhereAll adds the unchanged PRECO and COLHEITA, but neither the NOTA blob nor the computed
    // DOBRO.
    query.setUpdateMode(db::UpdateMode::WhereAll);
    EXPECT_EQ(query.generatedSql(changed),
        QStringLiteral("UPDATE FRUTA SET NOME = :P1 WHERE ID = :P2 AND NOME = :P3 AND PRECO = :P4 AND COLHEITA = :P5"));

    // Another user changed the row meanwhile: "changed" mode finds no row, and the error stays with the row.
    connection.execute(QStringLiteral("UPDATE FRUTA SET NOME = 'caju!' WHERE ID = 1"));
    query.setUpdateMode(db::UpdateMode::WhereChanged);
    query.appendRecord({ 2, u"duplicada", Decimal { 0, 2 } }); // unique key violation
    // Both records fail: row 1 is no longer named caju, and ID 2 is taken. The failures are
    // counted here, not thrown.
    EXPECT_EQ(query.applyUpdates(), 2);
    query.first();
    EXPECT_FALSE(query.rowError().isEmpty());
    query.last();
    EXPECT_TRUE(query.rowError().contains(QStringLiteral("PRIMARY"), Qt::CaseInsensitive)
        || query.rowError().contains(QStringLiteral("unique"), Qt::CaseInsensitive))
        << query.rowError().toStdString();
    EXPECT_EQ(query.applyUpdates(0), 1); // stops at the first error past the limit
}

TEST_F(QueryTest, WithoutCachedUpdatesEachPostIsWrittenAtOnce)
{
    db::Query query;
    openAll(query);
    query.last();
    query.edit();
    query.fieldByName(QStringLiteral("NOTA")).setAsString(QStringLiteral("doce"));
    query.post();
    // A change count of 0 right after the post shows that no log builds up in this mode.
    EXPECT_EQ(query.changeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOTA FROM FRUTA WHERE ID = 3")), Value(u"doce"));

    query.append();
    query.fieldByName(QStringLiteral("ID")).setAsInteger(1);
    query.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("repetida"));
    try {
        query.post();
        FAIL() << "duplicate key accepted";
    } catch (const db::Error &error) {
        EXPECT_EQ(error.errorCode(), db::errorcodes::uniqueKeyViolation);
    }
    EXPECT_EQ(query.state(), data::DatasetState::Insert); // the user can correct and post again
    query.fieldByName(QStringLiteral("ID")).setAsInteger(9);
    query.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM FRUTA WHERE ID = 9")), Value(u"repetida"));
    // The posted record is still the current one, so this removes ID 9 from the table at once.
    query.remove();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FRUTA WHERE ID = 9")).toInt(), 0);
}

TEST_F(QueryTest, ClosingLeavesAnotherTransactionAlone)
{
    // The query joins the transaction the test has open, so closing the query must not end it. The
    // rollback can then still undo the delete, which brings the count back to 3.
    connection.defaultTransaction().start();
    connection.execute(QStringLiteral("DELETE FROM FRUTA WHERE ID = 3"));
    db::Query query;
    openAll(query);
    EXPECT_EQ(query.recordCount(), 2); // reads inside the open transaction
    query.close();
    EXPECT_TRUE(connection.defaultTransaction().isActive());
    connection.defaultTransaction().rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FRUTA")).toInt(), 3);
}

TEST_F(QueryTest, ErrorsAreReported)
{
    db::Query query;
    query.setConnection(&connection);
    query.setSql(QStringLiteral("SELECT * FROM NAO_EXISTE"));
    EXPECT_THROW(query.open(), db::Error);
    EXPECT_FALSE(query.active());
    query.setSql(QStringLiteral("SELECT * FROM FRUTA WHERE ID = :ID"));
    // The parameter is compared with an integer column, and this text cannot become a number.
    query.paramByName(QStringLiteral("ID")).value = Value(u"um");
    EXPECT_THROW(query.open(), db::Error);
    // An unknown parameter name is an error of the dataset layer, not of the database.
    EXPECT_THROW(query.paramByName(QStringLiteral("OUTRO")), data::DatasetError);
    db::Query orphan;
    orphan.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_THROW(orphan.open(), db::Error);
}

// A look-up run once per record keeps its statement prepared and runs it again with the record's values; the
// statements beyond the count kept, and all of them on release, are freed.
TEST_F(QueryTest, KeptStatementsRunAgainWithNewValues)
{
    const QString porId = QStringLiteral("SELECT NOME FROM FRUTA WHERE ID = :ID");
    const QString porNome = QStringLiteral("SELECT ID FROM FRUTA WHERE NOME = :NOME");
    // Counts this connection's prepared statements. The monitoring query leaves itself out, since
    // its own text contains MON$.
    const auto preparados = [&] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
                                     "CURRENT_CONNECTION AND MON$SQL_TEXT NOT CONTAINING 'MON$'"))
            .toInt();
    };
    QStringList vistos;
    // The observer refers to the local list, while the connection belongs to the fixture and
    // outlives it. It is therefore taken off again below, which also keeps later runs out of the
    // list.
    connection.setStatementObserver([&](db::Statement &statement) {
        if (statement.sql().contains(u"FRUTA")) // not the look-ups of the column facts
            vistos << statement.sql() + u'=' + statement.parameter(statement.parameterNames().value(0)).toString();
    });

    db::Query query;
    query.setConnection(&connection);
    query.setPreparedStatements(2);
    // A new SQL text brings its own parameters, so the value is set after it; both texts have a
    // single one, at index 0.
    const auto abre = [&](const QString &sql, const Value &valor) {
        query.setSql(sql);
        query.params().items()[0].value = valor;
        query.open();
        return query.field(0).asString();
    };
    EXPECT_EQ(abre(porId, 1), u"caju");
    EXPECT_EQ(abre(porNome, Value(u"banana")), u"2");
    // The first text returns after the second; with two kept, neither had to make room for the
    // other.
    EXPECT_EQ(abre(porId, 3), u"açaí");
    connection.setStatementObserver({});
    EXPECT_EQ(vistos,
        QStringList(
            { porId + QStringLiteral("=1"), porNome + QStringLiteral("=banana"), porId + QStringLiteral("=3") }));
    EXPECT_EQ(preparados(), 2);

    // Lowering the number frees the surplus statement at once, not on the next open.
    query.setPreparedStatements(1);
    EXPECT_EQ(preparados(), 1);
    query.releasePreparedStatements();
    EXPECT_EQ(preparados(), 0);

    // A statement freed by the connection's close is prepared again.
    EXPECT_EQ(abre(porId, 2), u"banana");
    connection.close();
    connection.open(database.params());
    EXPECT_EQ(abre(porId, 1), u"caju");
}
