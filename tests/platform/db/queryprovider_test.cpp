/*
 * Follows changes from a client dataset through a query provider into the database while a second
 * user interferes. ClientDataSet fetches its rows through QueryProvider, which runs the Query with
 * the client's parameters and closes it again. Edits stay in the client's log until applyUpdates
 * hands them to the provider, and refused records come back to the reconcile handler, which
 * decides what becomes of them. The second connection plays the other user and also reads the
 * results, so it sees committed data only. Many checks concern the WHERE clause, which has to find
 * the row as it was read.
 */
#include "dbtest.h"

#include "platform/data/clientdataset.h"
#include "platform/db/query.h"
#include "platform/db/queryprovider.h"

using namespace platform::db;
using platform::data::ApplyError;
using platform::data::ClientDataSet;
using platform::data::DatasetError;
using platform::data::ProviderFlag;
using platform::data::ReconcileAction;
using platform::data::UpdateKind;
using platform::data::UpdateMode;
using platform::data::UpdateStatus;
using platform::data::Value;

namespace {

// CONFIG_MIRU rows of database 1 in a client dataset over a query and its provider.
class QueryProviderTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        resetRows();
        other.open(database.params());
        query.setConnection(&connection);
        query.setSql(QStringLiteral("SELECT * FROM CONFIG_MIRU WHERE DB = :DB ORDER BY PK_CONFIG_MIRU"));
        cds.setProvider(&provider);
        cds.params().add(QStringLiteral("DB")).value = 1;
        // Collects the refused records and answers for them: a refused delete is cancelled, so the
        // row returns, and another refused change is skipped, so it stays in the log.
        cds.setReconcileHandler([this](ClientDataSet &, const ApplyError &error) {
            reconciled.push_back(error);
            return error.kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Skip;
        });
    }

    // Rows 1 to 3 belong to database 1 and row 4 to database 2. The sequence restarts at 100 so
    // that generated keys stay clear of the fixed ones. With no transaction open, the statements
    // are committed one by one, which lets the other connection see the rows.
    void resetRows()
    {
        connection.execute(QStringLiteral("DELETE FROM CONFIG_MIRU"));
        connection.execute(QStringLiteral("ALTER SEQUENCE GEN_CONFIG_MIRU RESTART WITH 100"));
        connection.execute(QStringLiteral("INSERT INTO CONFIG_MIRU VALUES (1, 1, 'GERAL', 'A', 'x', 'S')"));
        connection.execute(QStringLiteral("INSERT INTO CONFIG_MIRU VALUES (2, 1, 'GERAL', 'B', 'y', 'S')"));
        connection.execute(QStringLiteral("INSERT INTO CONFIG_MIRU VALUES (3, 1, 'GERAL', 'C', 'z', 'S')"));
        connection.execute(QStringLiteral("INSERT INTO CONFIG_MIRU VALUES (4, 2, 'OUTRO', 'D', 'w', 'N')"));
    }

    // Changes one record in the client only; nothing reaches the database before applyUpdates. A
    // failed locate ends this helper but not the calling test, as ASSERT_TRUE merely returns from
    // the function it stands in.
    void setValue(int key, const QString &field, const Value &value)
    {
        ASSERT_TRUE(cds.locate(QStringLiteral("PK_CONFIG_MIRU"), { key }));
        cds.edit();
        cds.fieldByName(field).setValue(value);
        cds.post();
    }

    // Reads through the other connection, so changes in an open transaction of the first one do
    // not show. The column name is put into the text because SQL takes no parameter there, while
    // the key is bound. A missing row gives a marker text, which keeps it apart from a stored
    // empty value.
    QString stored(int key, const QString &column)
    {
        const Rows rows
            = other.select(QStringLiteral("SELECT %1 FROM CONFIG_MIRU WHERE PK_CONFIG_MIRU = :K").arg(column),
                { { QStringLiteral("K"), key } });
        return rows.empty() ? QStringLiteral("<none>") : rows.at(0).at(0).toString();
    }

    Connection other; // another user of the database
    // Members are built in this order and destroyed in reverse, so the provider outlives the
    // client that uses it, and the query outlives the provider.
    Query query;
    QueryProvider provider { query };
    ClientDataSet cds { QStringLiteral("cdsConfig") };
    std::vector<ApplyError> reconciled;
};

} // namespace

TEST_F(QueryProviderTest, FetchesWithTheClientsParametersAndMarksTheKey)
{
    cds.open();
    EXPECT_EQ(cds.recordCount(), 3);
    EXPECT_TRUE(cds.fieldByName(QStringLiteral("PK_CONFIG_MIRU")).providerFlags().testFlag(ProviderFlag::InKey));
    EXPECT_FALSE(cds.fieldByName(QStringLiteral("VALOR")).providerFlags().testFlag(ProviderFlag::InKey));
    // The provider had the query open only for the fetch; the client now holds the rows itself.
    EXPECT_FALSE(query.active());

    cds.close();
    cds.params().byName(QStringLiteral("db")).value = 2;
    cds.open();
    EXPECT_EQ(cds.recordCount(), 1);

    cds.close();
    // A command text from the client replaces the provider's SQL, so it is refused until the
    // provider allows it. This one has no DB condition and therefore brings the rows of both
    // databases, 3 + 1 = 4.
    cds.setCommandText(QStringLiteral("SELECT * FROM CONFIG_MIRU"));
    EXPECT_THROW(cds.open(), DatasetError);
    provider.setAllowCommandText(true);
    cds.open();
    EXPECT_EQ(cds.recordCount(), 4);

    ClientDataSet fresh;
    fresh.setProvider(&provider);
    fresh.fetchParams();
    EXPECT_EQ(fresh.params().count(), 0); // the command text in use has none
}

TEST_F(QueryProviderTest, EachUpdateModeFindsTheRowItsOwnWay)
{
    // Two edits meet two foreign changes: in row 1 a column the client did not touch, in row 2 the
    // same column. Row 2 is refused in all three modes, and row 1 only by WhereAll, which also
    // compares PARAMETROPOR; that gives 1, 1 and 2 errors.
    const struct
    {
        UpdateMode mode;
        QString sql;
        int errors;
        QString valorOfRow2;
    } cases[] = {
        // The key alone would find row 2 and silently overwrite the other user's value.
        { UpdateMode::WhereKeyOnly,
            QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = :P1 WHERE PK_CONFIG_MIRU = :P2 AND VALOR = :P3"), 1,
            QStringLiteral("outro") },
        { UpdateMode::WhereChanged,
            QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = :P1 WHERE PK_CONFIG_MIRU = :P2 AND VALOR = :P3"), 1,
            QStringLiteral("outro") },
        { UpdateMode::WhereAll,
            QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = :P1 WHERE PK_CONFIG_MIRU = :P2 AND DB = :P3 AND MODULO = "
                           ":P4 AND PARAMETRO = :P5 "
                           "AND VALOR = :P6 AND PARAMETROPOR = :P7"),
            2, QStringLiteral("outro") },
    };
    for (const auto &modeCase : cases) {
        SCOPED_TRACE(modeCase.sql.toStdString());
        resetRows();
        reconciled.clear();
        provider.setUpdateMode(modeCase.mode);
        cds.close();
        cds.open();
        setValue(1, QStringLiteral("VALOR"), Value(u"cliente"));
        setValue(2, QStringLiteral("VALOR"), Value(u"cliente"));
        EXPECT_EQ(provider.command(cds.fieldDefs(), *cds.currentRecordPtr()).sql, modeCase.sql);
        // Meanwhile another user changes another column of row 1 and the same column of row 2.
        other.execute(QStringLiteral("UPDATE CONFIG_MIRU SET PARAMETROPOR = 'N' WHERE PK_CONFIG_MIRU = 1"));
        other.execute(QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = 'outro' WHERE PK_CONFIG_MIRU = 2"));

        EXPECT_EQ(cds.applyUpdates(-1), modeCase.errors);
        ASSERT_EQ(int(reconciled.size()), modeCase.errors);
        for (const ApplyError &error : reconciled) {
            EXPECT_EQ(error.kind, UpdateKind::Modify);
            EXPECT_EQ(error.message, QStringLiteral("Registro alterado por outro usuário"));
        }
        EXPECT_EQ(stored(2, QStringLiteral("VALOR")), modeCase.valorOfRow2);
        EXPECT_EQ(
            stored(1, QStringLiteral("VALOR")), modeCase.errors == 2 ? QStringLiteral("x") : QStringLiteral("cliente"));
        EXPECT_EQ(cds.changeCount(), modeCase.errors); // applied rows left the log, refused ones stay for correction
    }
}

TEST_F(QueryProviderTest, AWrittenFieldIsComparedWhateverItsFlags)
{
    // VALOR is only written, never flagged for the WHERE: another user's change to it is still not overwritten
    // (update) nor removed unseen (delete), in every mode.
    for (const UpdateMode mode : { UpdateMode::WhereKeyOnly, UpdateMode::WhereChanged, UpdateMode::WhereAll }) {
        SCOPED_TRACE(int(mode));
        resetRows();
        reconciled.clear();
        provider.setUpdateMode(mode);
        cds.close();
        cds.open();
        // InUpdate alone takes VALOR out of the WHERE flags, so its old value gets into the
        // comparison only because the column is a written one.
        cds.fieldByName(QStringLiteral("VALOR")).setProviderFlags(ProviderFlag::InUpdate);
        setValue(1, QStringLiteral("VALOR"), Value(u"cliente"));
        ASSERT_TRUE(cds.locate(QStringLiteral("PK_CONFIG_MIRU"), { 2 }));
        cds.remove();
        other.execute(QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = 'outro' WHERE PK_CONFIG_MIRU IN (1, 2)"));

        EXPECT_EQ(cds.applyUpdates(-1), 2);
        ASSERT_EQ(reconciled.size(), 2u);
        for (const ApplyError &error : reconciled)
            EXPECT_EQ(error.message, QStringLiteral("Registro alterado por outro usuário"));
        EXPECT_EQ(stored(1, QStringLiteral("VALOR")), QStringLiteral("outro"));
        EXPECT_EQ(stored(2, QStringLiteral("VALOR")), QStringLiteral("outro"));
    }
}

TEST_F(QueryProviderTest, ARowHeldByAnotherUsersOpenSaveSaysSoWithTheDatabasesText)
{
    ConnectionParams params = database.params();
    // A short lock timeout keeps the test from waiting long on the held row. It is a connection
    // parameter, so the connection is opened again with it.
    params.lockTimeoutSeconds = 1;
    connection.open(params);
    cds.open();
    Transaction open(other);
    open.start();
    Statement holding(other);
    holding.setTransaction(&open);
    holding.prepare(QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = 'outro' WHERE PK_CONFIG_MIRU = 2"));
    // The update stays uncommitted, which keeps row 2 locked against the client's save until the
    // rollback below.
    holding.execute();

    setValue(2, QStringLiteral("VALOR"), Value(u"cliente"));
    EXPECT_EQ(cds.applyUpdates(-1), 1);
    ASSERT_EQ(reconciled.size(), 1u);
    // The first line is meant for the user and the rest comes from the database, so the two are
    // checked apart.
    const QStringList lines = reconciled[0].message.split(u'\n');
    EXPECT_EQ(lines.front(),
        QStringLiteral(
            "Registro em uso por outro usuário: outro usuário está gravando este registro. Tente novamente."));
    // The database's own text follows.
    EXPECT_TRUE(lines.contains(QStringLiteral("-update conflicts with concurrent update")))
        << reconciled[0].message.toStdString();
    open.rollback();
    EXPECT_EQ(stored(2, QStringLiteral("VALOR")), QStringLiteral("y"));
}

TEST_F(QueryProviderTest, ARowHoldingANullIsFoundInTheModesThatCompareValues)
{
    for (const UpdateMode mode : { UpdateMode::WhereChanged, UpdateMode::WhereAll }) {
        resetRows();
        reconciled.clear();
        // The null is stored before the client opens, so it is the old value to be compared. In
        // SQL, VALOR = NULL is not true even for a row holding a null, so a plain comparison would
        // find nothing and refuse this edit.
        other.execute(QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = NULL WHERE PK_CONFIG_MIRU = 3"));
        provider.setUpdateMode(mode);
        cds.close();
        cds.open();
        setValue(3, QStringLiteral("VALOR"), Value(u"novo"));
        EXPECT_EQ(cds.applyUpdates(-1), 0);
        EXPECT_TRUE(reconciled.empty());
        EXPECT_EQ(stored(3, QStringLiteral("VALOR")), QStringLiteral("novo"));
        EXPECT_EQ(cds.changeCount(), 0);
    }
}

TEST_F(QueryProviderTest, InsertsDeletesAndReconcilesRefusedRows)
{
    cds.open();
    cds.appendRecord({ -1, 1, u"GERAL", u"NOVO", u"n", u"S" }); // the database gives the key
    // The client fetched only database 1, so it cannot notice that key 4 is taken; the clash
    // appears when the insert is written.
    cds.appendRecord({ 4, 1, u"GERAL", u"DUPLO", u"d", u"S" }); // the key of database 2's row
    setValue(3, QStringLiteral("VALOR"), Value(u"três"));
    ASSERT_TRUE(cds.locate(QStringLiteral("PK_CONFIG_MIRU"), { 1 }));
    cds.remove();
    ASSERT_TRUE(cds.locate(QStringLiteral("PK_CONFIG_MIRU"), { 2 }));
    cds.remove();
    other.execute(QStringLiteral("DELETE FROM CONFIG_MIRU WHERE PK_CONFIG_MIRU = 2")); // deleted by another user first

    // Five changes are sent and two refused: the duplicate key and the delete of a row that is
    // already gone. With -1 the errors do not stop the save, so the other three are written.
    EXPECT_EQ(cds.applyUpdates(-1), 2);
    ASSERT_EQ(reconciled.size(), 2u);
    EXPECT_EQ(reconciled[0].kind, UpdateKind::Insert);
    EXPECT_EQ(reconciled[0].errorCode, errorcodes::uniqueKeyViolation);
    EXPECT_EQ(reconciled[1].kind, UpdateKind::Delete);

    // The record was sent with key -1 and must have been stored with a positive one from the
    // database.
    EXPECT_EQ(
        other.select(QStringLiteral("SELECT COUNT(*) FROM CONFIG_MIRU WHERE PARAMETRO = 'NOVO' AND PK_CONFIG_MIRU > 0"))
            .at(0)
            .at(0),
        Value(1));
    EXPECT_EQ(stored(3, QStringLiteral("VALOR")), QStringLiteral("três"));
    EXPECT_EQ(stored(1, QStringLiteral("VALOR")), QStringLiteral("<none>"));
    // The refused insert waits for correction; the refused delete was cancelled and its row is back.
    EXPECT_EQ(cds.changeCount(), 1);
    ASSERT_TRUE(cds.locate(QStringLiteral("PARAMETRO"), { u"DUPLO" }));
    EXPECT_EQ(cds.updateStatus(), UpdateStatus::Inserted);
    ASSERT_TRUE(cds.locate(QStringLiteral("PK_CONFIG_MIRU"), { 2 }));
    EXPECT_EQ(cds.updateStatus(), UpdateStatus::Unmodified);
}

TEST_F(QueryProviderTest, TooManyErrorsRollBackItsOwnTransaction)
{
    cds.open();
    setValue(1, QStringLiteral("VALOR"), Value(u"um"));
    cds.appendRecord({ 4, 1, u"GERAL", u"DUPLO", u"d", u"S" });
    setValue(3, QStringLiteral("VALOR"), Value(u"três"));

    // A limit of 0 tolerates no error, so the duplicate insert makes the provider undo the whole
    // save, the valid update of row 1 included. With -1, as in the test above, accepted records
    // are kept beside refused ones.
    EXPECT_EQ(cds.applyUpdates(0), 1);
    EXPECT_EQ(stored(1, QStringLiteral("VALOR")), QStringLiteral("x"));
    EXPECT_EQ(stored(3, QStringLiteral("VALOR")), QStringLiteral("z"));
    EXPECT_EQ(cds.changeCount(), 3); // nothing reached the database, so nothing left the log
}

TEST_F(QueryProviderTest, AppliesInsideTheCallersTransactionWithoutEndingIt)
{
    cds.open();
    setValue(1, QStringLiteral("VALOR"), Value(u"um"));
    cds.appendRecord({ 4, 1, u"GERAL", u"DUPLO", u"d", u"S" });
    // With a transaction already open, the provider writes inside it and leaves commit or rollback
    // to the caller. The refused insert does not end it either.
    connection.defaultTransaction().start();

    EXPECT_EQ(cds.applyUpdates(-1), 1);
    EXPECT_TRUE(connection.defaultTransaction().isActive());
    EXPECT_EQ(stored(1, QStringLiteral("VALOR")), QStringLiteral("x")); // not committed yet
    connection.defaultTransaction().rollback();
    EXPECT_EQ(stored(1, QStringLiteral("VALOR")), QStringLiteral("x"));
}

TEST_F(QueryProviderTest, AfterUpdateRecordSeesEachWrittenRecordAndCanRefuseIt)
{
    QStringList seen;
    // The callback is called for both edited records, and an exception from it turns the record
    // into a refused one that carries the exception's text. Index 3 is PARAMETRO, the fourth
    // column of CONFIG_MIRU. The lambda refers to the local list, so the provider must not save
    // again once this test's scope has ended.
    provider.afterUpdateRecord
        = [&](const platform::data::FieldDefs &, const platform::data::Record &record, UpdateKind kind) {
              const QString parameter = record.values.at(3).toString();
              seen << QStringLiteral("%1:%2").arg(int(kind)).arg(parameter);
              if (parameter == u"B")
                  throw Error(QStringLiteral("LOG_DB missing"));
          };
    cds.open();
    setValue(1, QStringLiteral("VALOR"), Value(u"um"));
    setValue(2, QStringLiteral("VALOR"), Value(u"dois"));
    EXPECT_EQ(cds.applyUpdates(-1), 1);
    EXPECT_EQ(seen,
        QStringList({ QStringLiteral("%1:A").arg(int(UpdateKind::Modify)),
            QStringLiteral("%1:B").arg(int(UpdateKind::Modify)) }));
    EXPECT_EQ(reconciled.size(), 1u);
    EXPECT_EQ(reconciled[0].message, QStringLiteral("LOG_DB missing"));
}

TEST_F(QueryProviderTest, AWrittenMemoOrBlobIsComparedToo)
{
    // XMLFORFILES keeps its document in a blob: another user's document is not overwritten, whichever mode.
    connection.execute(QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) VALUES (1, "
                                      "'A.XML', CAST('lido' AS BLOB SUB_TYPE 0), 1)"));
    // This table gets its own query, provider, client and handler, because the fixture's own are
    // set up for CONFIG_MIRU. The handler skips every refusal, so a refused edit is not written
    // over the other user's document.
    Query documentos;
    documentos.setConnection(&connection);
    documentos.setSql(QStringLiteral("SELECT PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO FROM XMLFORFILES"));
    QueryProvider escrita(documentos);
    ClientDataSet lista;
    lista.setProvider(&escrita);
    std::vector<ApplyError> recusas;
    lista.setReconcileHandler([&](ClientDataSet &, const ApplyError &error) {
        recusas.push_back(error);
        return ReconcileAction::Skip;
    });
    for (const UpdateMode mode : { UpdateMode::WhereKeyOnly, UpdateMode::WhereChanged, UpdateMode::WhereAll }) {
        SCOPED_TRACE(int(mode));
        recusas.clear();
        connection.execute(QStringLiteral("UPDATE XMLFORFILES SET ARQUIVO = CAST('lido' AS BLOB SUB_TYPE 0)"));
        escrita.setUpdateMode(mode);
        lista.close();
        lista.open();
        lista.edit();
        lista.fieldByName(QStringLiteral("ARQUIVO")).setValue(Value(QByteArray("deste usuário")));
        lista.post();
        other.execute(QStringLiteral("UPDATE XMLFORFILES SET ARQUIVO = CAST('do outro' AS BLOB SUB_TYPE 0)"));
        EXPECT_EQ(lista.applyUpdates(-1), 1);
        ASSERT_EQ(recusas.size(), 1u);
        EXPECT_EQ(recusas.front().message, QStringLiteral("Registro alterado por outro usuário"));
        EXPECT_EQ(
            other.select(QStringLiteral("SELECT CAST(ARQUIVO AS VARCHAR(20)) FROM XMLFORFILES")).at(0).at(0).toString(),
            QStringLiteral("do outro"));
    }
    // Unchanged meanwhile, it is written.
    recusas.clear();
    // The counter-check without a foreign change: the table still holds the other user's document
    // from the last pass, the client reads it afresh as the old value, and the same edit now goes
    // through.
    lista.close();
    lista.open();
    lista.edit();
    lista.fieldByName(QStringLiteral("ARQUIVO")).setValue(Value(QByteArray("deste usuário")));
    lista.post();
    EXPECT_EQ(lista.applyUpdates(-1), 0);
    EXPECT_TRUE(recusas.empty());
}

// A key that names a group of rows (DB and PARAMETROPOR here, as a commitment's rows): the record is written to every
// row of the group or to none, also in the provider's own transaction, which commits what the other records wrote.
TEST_F(QueryProviderTest, AGroupingKeyWritesEveryRowOfItsGroupOrNone)
{
    provider.setUpdateMode(UpdateMode::WhereKeyOnly);
    // Lets the write of one record touch several rows, which is refused without this setting, as
    // the next test shows.
    provider.setKeyGroupsRows(true);
    for (const bool difere : { true, false }) {
        SCOPED_TRACE(difere ? "one row of the group differs" : "every row as read");
        resetRows();
        reconciled.clear();
        // All three rows get the same VALOR, so the group of DB 1 and PARAMETROPOR S holds three
        // equal rows. In the first pass row 3 is then set to z: the old value x matches only 2 of
        // the 3 rows, and the write has to be refused as a whole.
        connection.execute(QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = 'x' WHERE DB = 1"));
        if (difere)
            connection.execute(QStringLiteral("UPDATE CONFIG_MIRU SET VALOR = 'z' WHERE PK_CONFIG_MIRU = 3"));
        cds.close();
        cds.open();
        // The two group columns are the key, VALOR is only written, and the remaining columns, the
        // real primary key among them, get no flags. With PK_CONFIG_MIRU in the WHERE, the write
        // would reach a single row.
        for (int campo = 0; campo < cds.fieldCount(); ++campo) {
            const QString nome = cds.field(campo).fieldName();
            cds.field(campo).setProviderFlags(nome == u"DB" || nome == u"PARAMETROPOR"
                    ? platform::data::ProviderFlags(ProviderFlag::InKey) | ProviderFlag::InWhere
                    : nome == u"VALOR" ? platform::data::ProviderFlags(ProviderFlag::InUpdate)
                                       : platform::data::ProviderFlags());
        }
        setValue(1, QStringLiteral("VALOR"), Value(u"novo"));

        EXPECT_EQ(cds.applyUpdates(-1), difere ? 1 : 0);
        ASSERT_EQ(reconciled.size(), difere ? 1u : 0u);
        if (difere) {
            EXPECT_EQ(reconciled.front().message, QStringLiteral("Registro alterado por outro usuário"));
        }
        const QString esperado = difere ? QStringLiteral("x") : QStringLiteral("novo");
        EXPECT_EQ(stored(1, QStringLiteral("VALOR")), esperado);
        EXPECT_EQ(stored(2, QStringLiteral("VALOR")), esperado);
        EXPECT_EQ(stored(3, QStringLiteral("VALOR")), difere ? QStringLiteral("z") : QStringLiteral("novo"));
        EXPECT_EQ(stored(4, QStringLiteral("VALOR")), QStringLiteral("w"));
    }
}

// A read of database 1 without the key nor the database number, written by a key that lost that number (MODULO
// and PARAMETRO), meets database 2's look-alike of row 1, stored first: the write would touch both rows. It is refused
// and rolled back, whichever transaction it ran in, and the other record of the same save is written.
TEST_F(QueryProviderTest, AWriteThatWouldTouchTwoRowsIsRefusedAndChangesNothing)
{
    // The ways a write can run: the provider uses a transaction of its own, the caller already has
    // one open, or a Query without cached updates writes directly on post or remove.
    enum class Path { ProvidersOwnTransaction, CallersTransaction, QueryPostedAtOnce };
    const struct
    {
        Path path;
        bool remove;
    } cases[] = {
        { Path::ProvidersOwnTransaction, false },
        { Path::ProvidersOwnTransaction, true },
        { Path::CallersTransaction, false },
        { Path::CallersTransaction, true },
        { Path::QueryPostedAtOnce, false },
        { Path::QueryPostedAtOnce, true },
    };
    // Turns MODULO and PARAMETRO into the key and leaves the other columns only writable. Neither
    // the primary key nor DB is in the SELECT below, so nothing in the WHERE can tell the two
    // databases apart.
    const auto keyWithoutDatabase = [](platform::data::Field &field) {
        const QString name = field.fieldName();
        field.setProviderFlags(name == u"MODULO" || name == u"PARAMETRO"
                ? platform::data::ProviderFlags(ProviderFlag::InKey) | ProviderFlag::InWhere
                : platform::data::ProviderFlags(ProviderFlag::InUpdate));
    };
    const QString sql = QStringLiteral(
        "SELECT MODULO, PARAMETRO, VALOR, PARAMETROPOR FROM CONFIG_MIRU WHERE DB = :DB ORDER BY PARAMETRO");
    query.setSql(sql);
    for (const auto &writeCase : cases) {
        SCOPED_TRACE(
            testing::Message() << "path " << int(writeCase.path) << (writeCase.remove ? " delete" : " update"));
        resetRows();
        reconciled.clear();
        // The old VALOR is compared as well, so the look-alike must hold x too. The WHERE then
        // asks for GERAL, A and x and matches rows 0 and 1, two rows where one is allowed.
        connection.execute(QStringLiteral("INSERT INTO CONFIG_MIRU VALUES (0, 2, 'GERAL', 'A', 'x', 'S')"));
        QString message;
        if (writeCase.path == Path::QueryPostedAtOnce) {
            Query direct;
            direct.setConnection(&connection);
            direct.setSql(sql);
            direct.paramByName(QStringLiteral("DB")).value = 1;
            // The query opens on its first record, which ORDER BY PARAMETRO makes A, so no locate
            // is needed before the write.
            direct.open();
            for (int column = 0; column < direct.fieldCount(); ++column)
                keyWithoutDatabase(direct.field(column));
            try {
                if (writeCase.remove) {
                    direct.remove();
                } else {
                    direct.edit();
                    direct.fieldByName(QStringLiteral("VALOR")).setValue(Value(u"novo"));
                    direct.post();
                }
                ADD_FAILURE() << "the write was accepted";
            } catch (const Error &error) {
                message = error.message();
            }
        } else {
            cds.close();
            cds.open();
            for (int column = 0; column < cds.fieldCount(); ++column)
                keyWithoutDatabase(cds.field(column));
            if (writeCase.remove) {
                ASSERT_TRUE(cds.locate(QStringLiteral("PARAMETRO"), { u"A" }));
                cds.remove();
            } else {
                ASSERT_TRUE(cds.locate(QStringLiteral("PARAMETRO"), { u"A" }));
                cds.edit();
                cds.fieldByName(QStringLiteral("VALOR")).setValue(Value(u"novo"));
                cds.post();
            }
            // Record B has no look-alike. It goes into the same save to show that the refusal of A
            // does not take it down.
            ASSERT_TRUE(cds.locate(QStringLiteral("PARAMETRO"), { u"B" }));
            cds.edit();
            cds.fieldByName(QStringLiteral("VALOR")).setValue(Value(u"dois"));
            cds.post();
            if (writeCase.path == Path::CallersTransaction)
                connection.defaultTransaction().start();
            EXPECT_EQ(cds.applyUpdates(-1), 1);
            // The commit puts the undo to the test: had the refused write stayed in the caller's
            // transaction, it would be stored now.
            if (writeCase.path == Path::CallersTransaction)
                connection.defaultTransaction().commit();
            ASSERT_EQ(reconciled.size(), 1u);
            message = reconciled.front().message;
            EXPECT_EQ(stored(2, QStringLiteral("VALOR")), QStringLiteral("dois"));
        }
        EXPECT_EQ(message, QStringLiteral("Registro alterado por outro usuário"));
        // For the delete cases this also shows that both rows still exist, since a missing row
        // would give the marker text instead of x.
        EXPECT_EQ(stored(0, QStringLiteral("VALOR")), QStringLiteral("x"));
        EXPECT_EQ(stored(1, QStringLiteral("VALOR")), QStringLiteral("x"));
    }
}
