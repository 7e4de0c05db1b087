/*
 * Runs the data access classes against a Firebird test database: queries that adjust their fields
 * on opening, a save of several queries as one unit, and reconnection after a lost attachment.
 * Each fixture test starts from the same three ITEM rows, reached through a connection that opens
 * on first use. Design mode is global state, set by a test and cleared after it. The last two
 * tests run one shared list of statement kinds, first outside and then inside a transaction,
 * because only outside one may a statement be repeated on a new attachment.
 */
#include "core/intercept/firedac.h"
#include "core/intercept/mirucommit.h"
#include "core/intercept/tfdquery.h"
#include "platform/db/error.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Intercept::FireDAC;
using platform::data::Value;

namespace {

class InterceptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The names are chosen as near misses: DBX only begins with DB, and XPK_ITEM holds PK_ but
        // not at its start. All four number columns are NOT NULL, so a field that is not required
        // was relaxed by the query.
        database.load(QStringLiteral(
            "CREATE TABLE ITEM (PK_ITEM INTEGER NOT NULL PRIMARY KEY, DB INTEGER NOT NULL, DBX INTEGER NOT NULL, "
            "XPK_ITEM INTEGER NOT NULL, VINCODIGO VARCHAR(10), NOME VARCHAR(20));\n"
            "INSERT INTO ITEM VALUES (1, 1, 0, 0, '123456', 'um');\n"
            "INSERT INTO ITEM VALUES (2, 1, 0, 0, '1234', 'dois');\n"
            "INSERT INTO ITEM VALUES (3, 1, 0, 0, '12', 'tres');\n"));
        const platform::db::ConnectionParams params = database.params();
        connection.Params.setValue(QStringLiteral("Database"), params.database);
        connection.Params.setValue(QStringLiteral("User_Name"), params.user);
        connection.Params.setValue(QStringLiteral("Password"), params.password);
    }
    // Design mode outlives the fixture, so it is switched off here to keep one test's arguments
    // from reaching the next.
    void TearDown() override { InicializaModoDesign({}, false); }

    // Which fields of an ITEM query are required, for the program's arguments.
    QStringList requiredFields(const QStringList &arguments)
    {
        // The program name goes in front, as in a real argument list: { x, design } becomes {
        // kavoqz, x, design }.
        InicializaModoDesign(QStringList { QStringLiteral("kavoqz") } + arguments, true);
        TFDQuery query;
        query.setConnection(&connection);
        // The quoted alias keeps the key's name in lower case, which shows that the key prefix is
        // matched without regard to case.
        query.setSql(QStringLiteral("SELECT PK_ITEM AS \"pk_item\", DB, DBX, XPK_ITEM FROM ITEM"));
        query.open();
        QStringList required;
        for (int index = 0; index < query.fieldCount(); ++index) {
            if (query.field(index).required())
                required << query.field(index).fieldName();
        }
        return required;
    }

    Value count(const QString &where)
    {
        // COUNT gives exactly one row with one column, so taking the first cell of the first row
        // holds even when no ITEM matches.
        return connection.select(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE ") + where).front().front();
    }

    // Declared before the connection, so that the connection is destroyed first, while its
    // database still exists.
    testsupport::TestDatabase database;
    TFDConnection connection { QStringLiteral("FDCnx") };
};

} // namespace

TEST_F(InterceptTest, KeyAndDatabaseFieldsAreRelaxedOutsideDesignMode)
{
    const QStringList strict { QStringLiteral("pk_item"), QStringLiteral("DB"), QStringLiteral("DBX"),
        QStringLiteral("XPK_ITEM") };
    const QStringList relaxed { QStringLiteral("DBX"), QStringLiteral("XPK_ITEM") };
    EXPECT_EQ(requiredFields({}), relaxed);
    EXPECT_EQ(requiredFields({ QStringLiteral("x"), QStringLiteral("design") }), strict);
    // ignorapk brings the relaxed fields back although design is given. In the next case the
    // capital D keeps the switch from being recognised.
    EXPECT_EQ(requiredFields({ QStringLiteral("x"), QStringLiteral("design"), QStringLiteral("ignorapk") }), relaxed);
    EXPECT_EQ(requiredFields({ QStringLiteral("x"), QStringLiteral("Design") }), relaxed);
    EXPECT_TRUE(connection.Connected()); // connected on first use
}

TEST_F(InterceptTest, DesignSwitchNeedsMaintenanceMode)
{
    InicializaModoDesign({ QStringLiteral("kavoqz"), QStringLiteral("x"), QStringLiteral("design") }, false);
    EXPECT_FALSE(ModoDesign);
    // The same arguments gave strict fields above; with the second parameter false they have no
    // effect.
    EXPECT_TRUE(RelaxaCamposChave());
}

TEST_F(InterceptTest, DesignModeRefusesANewRowWithoutKey)
{
    InicializaModoDesign({ QStringLiteral("kavoqz"), QStringLiteral("x"), QStringLiteral("design") }, true);
    TFDQuery query;
    query.setConnection(&connection);
    // With cached updates the post sends no INSERT, so the refusal comes from the dataset's own
    // check and not from the server.
    query.setCachedUpdates(true);
    query.setSql(QStringLiteral("SELECT * FROM ITEM"));
    query.open();
    query.append();
    // Filling these two leaves PK_ITEM and DB as the required fields without a value.
    query.fieldByName(QStringLiteral("DBX")).setAsInteger(0);
    query.fieldByName(QStringLiteral("XPK_ITEM")).setAsInteger(0);
    EXPECT_THROW(query.post(), platform::data::DatasetError);
}

TEST_F(InterceptTest, SecondQueryClassSizesPersistentApplicationCode)
{
    Intercept::TFDQuery::TFDQuery persistent;
    // A field added before opening is a persistent one. It is declared with size 10 and ends with
    // size 4 once the query is open.
    persistent.addField(
        platform::data::FieldDef { QStringLiteral("VINCODIGO"), platform::data::FieldType::String, 10 });
    persistent.setConnection(&connection);
    persistent.setSql(QStringLiteral("SELECT VINCODIGO FROM ITEM"));
    persistent.open();
    EXPECT_EQ(persistent.fieldByName(QStringLiteral("VINCODIGO")).size(), 4);

    // Without an added field the query creates its own from the result, and the column's width of
    // 10 stays.
    Intercept::TFDQuery::TFDQuery dynamic;
    dynamic.setConnection(&connection);
    dynamic.setSql(QStringLiteral("SELECT VINCODIGO FROM ITEM"));
    dynamic.open();
    EXPECT_EQ(dynamic.fieldByName(QStringLiteral("VINCODIGO")).size(), 10);

    // Closing does not end a transaction that other code started.
    connection.StartTransaction();
    connection.ExecSQL(QStringLiteral("DELETE FROM ITEM WHERE PK_ITEM = 3"));
    dynamic.close();
    EXPECT_TRUE(connection.InTransaction());
    connection.Rollback();
    // Had the close committed, the DELETE would have survived the rollback and this count would be
    // 0.
    EXPECT_EQ(count(QStringLiteral("PK_ITEM = 3")).toInt(), 1);
}

TEST_F(InterceptTest, MultiQueryCommitIsAllOrNothing)
{
    auto makeQuery = [this](const QString &name, int key) {
        // The name matters: a failed save reports it in its message.
        auto query = std::make_unique<TFDQuery>(name);
        query->setConnection(&connection);
        query->setCachedUpdates(true);
        query->setSql(QStringLiteral("SELECT * FROM ITEM WHERE PK_ITEM = :K"));
        query->paramByName(QStringLiteral("K")).value = key;
        query->open();
        return query;
    };
    auto first = makeQuery(QStringLiteral("qryUm"), 1);
    auto second = makeQuery(QStringLiteral("qryDois"), 2);
    auto third = makeQuery(QStringLiteral("qryTres"), 3);
    auto rename = [](TFDQuery &query, const QString &name) {
        query.edit();
        query.fieldByName(QStringLiteral("NOME")).setAsString(name);
        query.post();
    };
    rename(*first, QStringLiteral("UM"));
    rename(*third, QStringLiteral("TRES"));
    // The second query has no pending change and is passed all the same; it must not stop the
    // other two from being saved.
    EXPECT_TRUE(TMIRUCommit::New()->SalvarQuery({ first.get(), second.get(), third.get() }, false));
    EXPECT_EQ(count(QStringLiteral("NOME IN ('UM', 'TRES')")).toInt(), 2);
    EXPECT_EQ(first->changeCount() + second->changeCount() + third->changeCount(), 0);

    rename(*first, QStringLiteral("uno"));
    rename(*second, QStringLiteral("dos"));
    // The two valid renames stand ahead of the failing query in the list, so all-or-nothing has to
    // cover them too. Row 3 takes key 1, which row 1 already holds.
    third->edit();
    third->fieldByName(QStringLiteral("PK_ITEM")).setAsInteger(1); // violates the primary key
    third->post();
    // With true as the last argument a failure is reported by the result; with false, as further
    // down, it is raised as an exception.
    EXPECT_FALSE(TMIRUCommit::New()->SalvarQuery({ first.get(), second.get(), third.get() }, true));
    EXPECT_EQ(count(QStringLiteral("NOME IN ('uno', 'dos')")).toInt(), 0);
    // The failed save also drops the pending edits: the first query shows UM, its last saved name,
    // and not uno.
    EXPECT_EQ(first->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("UM"));
    EXPECT_EQ(first->changeCount() + second->changeCount() + third->changeCount(), 0);

    // The failed save left no changes behind, so the key conflict has to be set up again.
    rename(*third, QStringLiteral("x"));
    third->edit();
    third->fieldByName(QStringLiteral("PK_ITEM")).setAsInteger(1);
    third->post();
    try {
        TMIRUCommit::New()->SalvarQuery({ first.get(), second.get(), third.get() }, false);
        FAIL() << "error not raised";
    } catch (const std::exception &error) {
        // The message starts with the name of the failing query and its position in the list,
        // counted from zero: the third query gives qryTres(2).
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("qryTres(2) - ApplyUpdates: Erro: ")))
            << error.what();
    }
}

TEST(MIRUCommit, OneInstanceAndNoDirectConstruction)
{
    EXPECT_EQ(TMIRUCommit::New(), TMIRUCommit::New());
    try {
        TMIRUCommit direct;
        FAIL() << "constructed";
    } catch (const std::logic_error &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
            QStringLiteral(
                "Não use o constructor da classe diretamente, recupere a instância ativa com TMIRUCommit.New"));
    }
}

namespace {

// The statements that run on a program connection, each returning the number of ITEM rows it saw or wrote.
std::vector<std::pair<const char *, std::function<qint64(TFDConnection &)>>> statementKinds()
{
    // Every kind yields 3 on the fixture's rows, the queries by counting and the updates by rows
    // affected. NOME = NOME touches each row without changing it, so the kinds can run one after
    // another on the same data.
    return {
        { "form query",
            [](TFDConnection &connection) {
                TFDQuery query;
                query.setConnection(&connection);
                query.setSql(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM ITEM"));
                query.open();
                return qint64(query.fieldByName(QStringLiteral("TOTAL")).asInteger());
            } },
        { "query made in code",
            [](TFDConnection &connection) {
                // The full name is needed: plain TFDQuery means the class in Intercept::FireDAC,
                // used by the form query above.
                Intercept::TFDQuery::TFDQuery query;
                query.setConnection(&connection);
                query.setSql(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM ITEM"));
                query.open();
                return qint64(query.fieldByName(QStringLiteral("TOTAL")).asInteger());
            } },
        { "statement of a query made in code",
            [](TFDConnection &connection) {
                Intercept::TFDQuery::TFDQuery query;
                query.setConnection(&connection);
                return query.execSql(QStringLiteral("UPDATE ITEM SET NOME = NOME"));
            } },
        { "statement on the connection",
            [](TFDConnection &connection) {
                return connection.ExecSQL(QStringLiteral("UPDATE ITEM SET NOME = NOME"));
            } },
    };
}

TEST_F(InterceptTest, EveryStatementOnAProgramConnectionReconnectsAfterTheAttachmentWasLost)
{
    for (const auto &[name, statement] : statementKinds()) {
        SCOPED_TRACE(name);
        connection.Open();
        // In Firebird, deleting a row of MON$ATTACHMENTS ends that attachment. The temporary
        // connection spares itself and cuts off the fixture's, which still counts as open on the
        // client side.
        platform::db::Connection(database.params())
            .execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        // Getting 3 means that the statement was carried out on a new attachment, without the
        // caller seeing an error.
        EXPECT_EQ(statement(connection), 3);
    }
}

TEST_F(InterceptTest, AStatementInsideAnOpenTransactionIsNotRunAgainOnANewAttachment)
{
    for (const auto &[name, statement] : statementKinds()) {
        SCOPED_TRACE(name);
        connection.Open();
        connection.StartTransaction();
        // This row is lost with the attachment. A statement run again afterwards would work
        // without it, seeing 3 rows where its transaction had 4.
        connection.ExecSQL(QStringLiteral("INSERT INTO ITEM VALUES (4, 1, 0, 0, NULL, 'quatro')"));
        platform::db::Connection(database.params())
            .execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        try {
            statement(connection);
            // Records the failure without leaving the test, so the connection is still closed and
            // the remaining kinds still run.
            ADD_FAILURE() << "the statement ran on a new attachment, outside the transaction it belonged to";
        } catch (const platform::db::Error &error) {
            EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
        }
        // Drops the dead attachment, so that the next round opens a new one and starts its own
        // transaction.
        connection.Close();
        // A separate connection sees committed rows only: 3 proves that the fourth row was not
        // saved.
        EXPECT_EQ(platform::db::Connection(database.params())
                      .select(QStringLiteral("SELECT COUNT(*) FROM ITEM"))
                      .front()
                      .front(),
            Value(3));
    }
}

} // namespace
