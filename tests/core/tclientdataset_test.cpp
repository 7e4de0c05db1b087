/*
 * Tests the rules TClientDataSet adds to a plain dataset: it finds the key and database-number
 * fields, fills them in new records, reports empty required fields in design mode, and puts the
 * session's database number into the parameters on opening. The session number and the design mode
 * come from static functions shared by all datasets, so the fixture sets them before each test and
 * resets them afterwards. Some tests build the dataset in memory, while others open it through a
 * provider, either a deliberately broken one or a real query on a test database.
 */
#include "core/intercept/tclientdataset.h"
#include "recordingdialogs.h"

#include "platform/db/query.h"
#include "platform/db/queryprovider.h"
#include "platform/ui/dialogs.h"

#include "testsupport.h"

#include <gtest/gtest.h>

using Intercept::Tclientdataset::TClientDataSet;
using namespace platform::data;

namespace {

// The name is given as UTF-16 text, and a field is optional unless the third argument says
// otherwise.
FieldDef definition(const char16_t *name, FieldType type, bool required = false)
{
    FieldDef result { QString::fromUtf16(name), type };
    result.required = required;
    return result;
}

// The key and the database number carry InKey on top of the default flags, so the two constants
// differ in this one flag.
const ProviderFlags keyFlags = ProviderFlags(ProviderFlag::InUpdate) | ProviderFlag::InWhere | ProviderFlag::InKey;
const ProviderFlags defaultFlags = ProviderFlags(ProviderFlag::InUpdate) | ProviderFlag::InWhere;

// Records dialogs for all tests of the class, so a message box never waits for a user.
class TClientDataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The number 7 is what the tests look for in new records and in the DB parameter.
        TClientDataSet::sessionDatabaseNumber = [] { return 7; };
        TClientDataSet::designMode = [] { return false; };
    }
    void TearDown() override
    {
        // The functions are static and would otherwise carry over into tests that run later in the
        // same process.
        TClientDataSet::sessionDatabaseNumber = [] { return -1; };
        TClientDataSet::designMode = [] { return false; };
    }

    testsupport::RecordingDialogs dialogs;
    // Has to follow the recorder it refers to, because members are built in order and destroyed in
    // reverse.
    platform::ui::ScopedDialogs scopedDialogs { dialogs };
};

// A provider whose packet does not match its own fields.
class BrokenProvider : public Provider
{
public:
    // Set by the test before each open, and returned without checks.
    std::vector<std::vector<Value>> rows;
    // Announces two fields whatever the rows hold, so a short row or a value of the wrong type
    // reaches the dataset.
    ProviderData getData(const QString &, const Params &) override
    {
        return { { definition(u"PK_ITEM", FieldType::LargeInt), definition(u"QTD", FieldType::Integer) }, rows };
    }
    ApplyResult applyUpdates(const FieldDefs &, const std::vector<RecordPtr> &, int) override { return {}; }
};

} // namespace

// Names are matched without regard to case. PK_AD_REQ comes first and starts with PK_, yet it is
// passed over and pk_contrato becomes the key.
TEST_F(TClientDataSetTest, FindsAndMarksTheKeyAndDatabaseFields)
{
    TClientDataSet contracts(QStringLiteral("cdsContrato"));
    contracts.fieldDefs()
        = { definition(u"PK_AD_REQ", FieldType::LargeInt), definition(u"pk_contrato", FieldType::LargeInt),
              definition(u"Db", FieldType::Integer), definition(u"NOME", FieldType::String) };
    // The fields are searched and marked during this call, so the definitions have to be complete
    // before it.
    contracts.createDataset();
    EXPECT_EQ(contracts.FPK, QStringLiteral("pk_contrato"));
    EXPECT_EQ(contracts.FDB, QStringLiteral("Db"));
    EXPECT_EQ(contracts.fieldByName(QStringLiteral("PK_CONTRATO")).providerFlags(), keyFlags);
    EXPECT_EQ(contracts.fieldByName(QStringLiteral("DB")).providerFlags(), keyFlags);
    EXPECT_EQ(contracts.fieldByName(QStringLiteral("PK_AD_REQ")).providerFlags(), defaultFlags);
    EXPECT_THROW(contracts.MarcaCampoChave(QStringLiteral("NADA")), DatasetError);

    // Only PK_ORIGEM: no key field, and a new record keeps what the screen gives it.
    TClientDataSet origins;
    origins.fieldDefs() = { definition(u"PK_ORIGEM", FieldType::LargeInt), definition(u"NOME", FieldType::String) };
    // With no key field found, the dataset must not replace this -5 by a generated key.
    origins.events().onNewRecord = [](Dataset &row) { row.fieldByName(QStringLiteral("PK_ORIGEM")).setValue(-5); };
    origins.createDataset();
    EXPECT_TRUE(origins.FPK.isEmpty());
    origins.append();
    EXPECT_EQ(origins.fieldByName(QStringLiteral("PK_ORIGEM")).value(), Value(qint64(-5)));
    EXPECT_EQ(origins.fieldByName(QStringLiteral("PK_ORIGEM")).providerFlags(), defaultFlags);
}

TEST_F(TClientDataSetTest, NewRecordsGetTheDatabaseNumberAndUniqueNegativeKeys)
{
    TClientDataSet items;
    items.fieldDefs() = { definition(u"PK_ITEM", FieldType::LargeInt), definition(u"DB", FieldType::Integer),
        definition(u"NOME", FieldType::String) };
    items.createDataset();
    // The loop sets just the name; the key and the database number have to come from the dataset
    // itself.
    for (const char16_t *name : { u"um", u"dois" }) {
        items.append();
        items.fieldByName(QStringLiteral("NOME")).setValue(Value(name));
        items.post();
    }
    items.first();
    const qint64 first = items.fieldByName(QStringLiteral("PK_ITEM")).asLargeInt();
    EXPECT_EQ(items.fieldByName(QStringLiteral("DB")).asInteger(), 7);
    items.next();
    const qint64 second = items.fieldByName(QStringLiteral("PK_ITEM")).asLargeInt();
    EXPECT_LT(first, 0);
    EXPECT_LT(second, 0);
    // Generated keys stay within the range of a signed 32-bit integer, although the field is
    // wider.
    EXPECT_GE(first, -2147483648LL);
    EXPECT_NE(first, second);

    // A screen that gives -1 and its own database number: -1 stays while no other row has it.
    items.events().onNewRecord = [](Dataset &row) {
        row.fieldByName(QStringLiteral("PK_ITEM")).setValue(-1);
        row.fieldByName(QStringLiteral("DB")).setValue(3);
    };
    // No other row has -1 yet, so the value from the handler is kept, and so is its database
    // number 3 instead of 7.
    items.append();
    items.post();
    EXPECT_EQ(items.fieldByName(QStringLiteral("PK_ITEM")).asLargeInt(), -1);
    EXPECT_EQ(items.fieldByName(QStringLiteral("DB")).asInteger(), 3);
    // Now -1 is taken by the row before, so the dataset has to choose another key below it.
    items.append();
    items.post();
    EXPECT_LT(items.fieldByName(QStringLiteral("PK_ITEM")).asLargeInt(), -1);
    EXPECT_EQ(items.recordCount(), 4);
}

TEST_F(TClientDataSetTest, DesignModeReportsEmptyRequiredFieldsOnPost)
{
    TClientDataSet items(QStringLiteral("cdsItem"));
    items.fieldDefs() = { definition(u"NOME", FieldType::String, true), definition(u"VALOR", FieldType::Integer, true),
        definition(u"OBS", FieldType::String) };
    items.createDataset();
    items.setCheckRequired(false); // lets the post go through, so that the report is seen to change nothing

    // Both required fields are empty here, but the report belongs to design mode.
    items.appendRecord({ Value(), Value(), u"x" });
    EXPECT_TRUE(dialogs.messages().isEmpty()); // outside design mode nothing is said

    TClientDataSet::designMode = [] { return true; };
    // NOME is empty and VALOR is 1. OBS gets no value either but is not required, so the report
    // lists NOME alone.
    items.appendRecord({ Value(), 1 });
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0).text,
        QStringLiteral("** ANALISE APENAS EM DESIGN        **\r"
                       "** CAMPOS REQUERIDOS SEM PREENCHER **\r"
                       "**cdsItem**\r"
                       "NOME()\r"));
    // Both incomplete records were stored: the report informs and does not block the post.
    EXPECT_EQ(items.recordCount(), 2);
    items.appendRecord({ u"pronto", 2 });
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(TClientDataSetTest, APacketThatCannotBeAppendedRaisesAnError)
{
    BrokenProvider provider;
    // The second row has one value for two fields.
    provider.rows = { { 1, 10 }, { 2 } };
    TClientDataSet items(QStringLiteral("cdsItem"));
    items.setProvider(&provider);
    EXPECT_THROW(items.open(), DatasetError);
    // A failed open must not leave the dataset active with part of the rows.
    EXPECT_FALSE(items.active());

    // This time the number of values is right, but "dez" is no integer. The error has to name the
    // row, counted from 1.
    provider.rows = { { 1, 10 }, { 2, u"dez" } };
    try {
        items.open();
        // Reached just when open() returns normally, which would mean that the bad row was
        // accepted or lost.
        ADD_FAILURE() << "a row was dropped without a word";
    } catch (const DatasetError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("row 2"))) << error.message().toStdString();
    }
    // The same dataset must open normally after two failed attempts.
    provider.rows = { { 1, 10 }, { 2, 20 } };
    items.open();
    EXPECT_EQ(items.recordCount(), 2);
}

TEST_F(TClientDataSetTest, OpensWithTheSessionsDatabaseNumberAndSavesNewRowsThroughTheProvider)
{
    testsupport::TestDatabase database;
    // One row for the session's database 7 and one for database 8, so the file name shows which
    // number was used.
    database.load(QStringLiteral("INSERT INTO XMLFORFILES VALUES (101, 'A.XML', NULL, 7);\n"
                                 "INSERT INTO XMLFORFILES VALUES (102, 'B.XML', NULL, 8);\n"));
    platform::db::Connection connection(database.params());
    platform::db::Query query;
    query.setConnection(&connection);
    query.setSql(QStringLiteral("SELECT * FROM XMLFORFILES WHERE DB = :DB"));
    platform::db::QueryProvider provider(query);
    provider.setUpdateMode(UpdateMode::WhereKeyOnly);

    TClientDataSet files(QStringLiteral("cdsXML_DB"));
    files.setProvider(&provider);
    // Deliberately wrong in value, type and case: opening has to turn the text "8" into the
    // integer 7 as an input parameter.
    files.params().add(QStringLiteral("db")).value = u"8";
    files.open();
    const Param &parameter = files.params().byName(QStringLiteral("DB"));
    EXPECT_EQ(parameter.value, Value(7));
    EXPECT_EQ(parameter.type, FieldType::Integer);
    EXPECT_EQ(parameter.direction, Param::Direction::Input);
    ASSERT_EQ(files.recordCount(), 1);
    EXPECT_EQ(files.fieldByName(QStringLiteral("NOMEARQUIVO")).asString(), QStringLiteral("A.XML"));

    // The new record starts with the temporary key -1, which the save has to replace.
    files.events().onNewRecord = [](Dataset &row) { row.fieldByName(QStringLiteral("PK_XMLFORFILES")).setValue(-1); };
    files.append();
    files.fieldByName(QStringLiteral("NOMEARQUIVO")).setAsString(QStringLiteral("C.XML"));
    files.post();
    EXPECT_EQ(files.fieldByName(QStringLiteral("DB")).asInteger(), 7);
    EXPECT_EQ(files.applyUpdates(-1), 0);
    // Reads the table past the dataset. The condition on a positive key proves that -1 was not
    // stored, and at(0) needs the row to exist.
    EXPECT_EQ(
        connection
            .select(QStringLiteral("SELECT DB FROM XMLFORFILES WHERE NOMEARQUIVO = 'C.XML' AND PK_XMLFORFILES > 0"))
            .at(0)
            .at(0),
        Value(7));

    // Without a DB parameter the parameters stay as they are.
    query.setSql(QStringLiteral("SELECT * FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME"));
    TClientDataSet byName;
    byName.setProvider(&provider);
    byName.params().add(QStringLiteral("NOME")).value = u"B.XML";
    byName.open();
    // Opening must not add a DB parameter that the statement does not use.
    EXPECT_EQ(byName.params().count(), 1);
    EXPECT_EQ(byName.recordCount(), 1);
}
