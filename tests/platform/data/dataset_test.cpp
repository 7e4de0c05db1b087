/*
 * Exercises an in-memory dataset through GoogleTest: cursor movement, editing and its change log,
 * text conversion, ordering, filtering, cloned cursors, calculated fields, observers and
 * reopening. Each test builds its own dataset, so no state passes between tests. Several start
 * with define() and then fill(), which leave three committed rows with codes 3, 1, 2 in that
 * order, and their expectations are worked out from those rows. Field definitions have to be in
 * place before createDataset(), and records can be appended only after it. The names() helper
 * turns the visible rows into a list, so one comparison checks both which rows show and their
 * order.
 */
#include "platform/data/dataset.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

using namespace platform::data;

namespace {

// CODIGO integer, NOME varchar(20), VALOR numeric(15,2)
void define(Dataset &dataset)
{
    // The order here is the column order that appendRecord() values follow. The 0 in VALOR fills
    // the size slot, so that 15 and 2 land on precision and decimals.
    dataset.fieldDefs() = {
        FieldDef { QStringLiteral("CODIGO"), FieldType::Integer },
        FieldDef { QStringLiteral("NOME"), FieldType::String, 20 },
        FieldDef { QStringLiteral("VALOR"), FieldType::Bcd, 0, 15, 2 },
    };
    // Leaves the dataset open as well as created: callers append right away without calling
    // open().
    dataset.createDataset();
}

// The insertion order 3, 1, 2 differs from the order by code, by name and by value in either
// direction, so a test that sets an index can tell whether it took effect.
void fill(Dataset &dataset)
{
    // A Decimal is an unscaled integer with its number of decimals: { 150, 2 } is 1.50, and { 5, 2
    // } below is 0.05.
    dataset.appendRecord({ 3, u"caju", Decimal { 150, 2 } });
    dataset.appendRecord({ 1, u"Abacaxi", Decimal { 1000, 2 } });
    dataset.appendRecord({ 2, u"banana", Decimal { 5, 2 } });
    // Empties the change log, so tests count changes from 0 and cancelUpdates() comes back to
    // these three rows.
    dataset.commitUpdates();
}

// Walks the rows in their current order and under the current filter. It moves the cursor and
// leaves it at the end, so a caller that needs a given row must position again afterwards.
QStringList names(Dataset &dataset)
{
    QStringList result;
    for (dataset.first(); !dataset.eof(); dataset.next())
        result << dataset.fieldByName(QStringLiteral("nome")).asString();
    return result;
}

QStringList texts(std::initializer_list<const char16_t *> items)
{
    QStringList result;
    for (const char16_t *item : items)
        result << QString::fromUtf16(item);
    return result;
}

// Counts notifications. The dataset is handed a plain pointer to it, so the test that owns it must
// unregister it before it goes out of scope.
struct RecordingObserver : DatasetObserver
{
    int changes = 0;
    void datasetChanged(Dataset &) override { ++changes; }
};

} // namespace

TEST(Dataset, NavigatesWithItsCursorFlagsAndRecordNumbers)
{
    Dataset dataset;
    define(dataset);
    // With no rows both flags hold at once.
    EXPECT_TRUE(dataset.eof());
    EXPECT_TRUE(dataset.bof());
    fill(dataset);
    dataset.first();
    EXPECT_TRUE(dataset.bof());
    EXPECT_FALSE(dataset.eof());
    EXPECT_EQ(dataset.recNo(), 1);
    dataset.last();
    // last() raises eof while the cursor still stands on a readable row. Arriving on the last row
    // with next() does not, otherwise the loop in names() would miss that row.
    EXPECT_TRUE(dataset.eof());
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    dataset.next(); // past the end: stays on the last row
    EXPECT_EQ(dataset.recNo(), 3);
    // Moving back clears eof, and the step counts from row 3, since the extra next() did not move
    // the cursor.
    dataset.prior();
    EXPECT_FALSE(dataset.eof());
    EXPECT_EQ(dataset.recNo(), 2);
    EXPECT_EQ(names(dataset), texts({ u"caju", u"Abacaxi", u"banana" }));
    EXPECT_THROW(dataset.fieldByName(QStringLiteral("NADA")), DatasetError);
}

TEST(Dataset, EditPostCancelAndTheChangeLog)
{
    Dataset dataset;
    define(dataset);
    fill(dataset);
    int afterPost = 0;
    dataset.events().afterPost = [&](Dataset &) { ++afterPost; };

    dataset.first();
    dataset.edit();
    dataset.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("cajá"));
    dataset.cancel();
    // The cancelled edit brings back the old text and logs nothing.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("caju"));
    EXPECT_EQ(dataset.changeCount(), 0);

    dataset.edit();
    // The comma is the decimal separator: 2,5 is stored as 250 with two decimals.
    dataset.fieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("2,5"));
    dataset.post();
    EXPECT_EQ(dataset.updateStatus(), UpdateStatus::Modified);
    // The committed value stays readable next to the new one after the post, until the change is
    // committed or undone.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).oldValue(), Value(Decimal { 150, 2 }));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value(), Value(Decimal { 250, 2 }));

    dataset.appendRecord({ 4, u"damasco", Decimal { 0, 2 } });
    // Record 2 is Abacaxi, one of the committed rows, so its removal has to be logged as a change
    // of its own.
    dataset.setRecNo(2);
    dataset.remove();
    EXPECT_EQ(dataset.recordCount(), 3);
    // One modified, one inserted and one deleted row make 3 changes, while the row count is 3 + 1
    // - 1 = 3.
    EXPECT_EQ(dataset.changeCount(), 3);
    EXPECT_EQ(dataset.delta().size(), 3u);
    // The explicit post() and the one within appendRecord() count; the cancel and the delete do
    // not.
    EXPECT_EQ(afterPost, 2);

    EXPECT_TRUE(dataset.undoLastChange()); // the delete
    // The restored row returns to its old second place, not to the end.
    EXPECT_EQ(names(dataset), texts({ u"caju", u"Abacaxi", u"banana", u"damasco" }));
    // Drops what is left in the log, the insert of damasco and the new value of caju.
    dataset.cancelUpdates();
    EXPECT_EQ(names(dataset), texts({ u"caju", u"Abacaxi", u"banana" }));
    dataset.first();
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value(), Value(Decimal { 150, 2 }));
    EXPECT_EQ(dataset.changeCount(), 0);
}

TEST(Dataset, RefusesWhatDoesNotFit)
{
    Dataset dataset;
    define(dataset);
    dataset.fieldByName(QStringLiteral("CODIGO")).setRequired(true);
    dataset.append();
    EXPECT_THROW(dataset.fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("doze")), DatasetError);
    // 2^40 is beyond the 32-bit range of an Integer field, so it is refused instead of being
    // truncated.
    EXPECT_THROW(dataset.fieldByName(QStringLiteral("CODIGO")).setValue(qint64(1) << 40), DatasetError);
    EXPECT_THROW(dataset.post(), DatasetError); // CODIGO still empty
    // A refused post keeps the record in insertion, so it can still be corrected or cancelled.
    EXPECT_EQ(dataset.state(), DatasetState::Insert);
    dataset.cancel();
    EXPECT_TRUE(dataset.isEmpty());
    // The cancel ended the insertion, and a field takes values only while a record is being edited
    // or inserted.
    EXPECT_THROW(dataset.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("x")), DatasetError);
}

// A refusal names the field by its caption, in Portuguese; a number typed the Brazilian way is taken.
TEST(Dataset, RefusalsNameTheFieldsCaptionInPortuguese)
{
    Dataset dataset;
    dataset.fieldDefs() = {
        FieldDef { QStringLiteral("CODIGO"), FieldType::Integer },
        FieldDef { QStringLiteral("VALOR"), FieldType::Bcd, 0, 15, 2 },
        FieldDef { QStringLiteral("TAXA"), FieldType::Float },
        FieldDef { QStringLiteral("DT_PUBL"), FieldType::Date },
        FieldDef { QStringLiteral("NOME"), FieldType::String, 20 },
    };
    dataset.createDataset();
    // NOME gets no caption on purpose: its refusal below shows the field name instead.
    const std::pair<const char *, QString> captions[] { { "CODIGO", QStringLiteral("Código") },
        { "VALOR", QStringLiteral("Valor Previsto") }, { "TAXA", QStringLiteral("Taxa") },
        { "DT_PUBL", QStringLiteral("Data Public.") } };
    for (const auto &[name, caption] : captions)
        dataset.fieldByName(QString::fromLatin1(name)).setDisplayLabel(caption);
    dataset.fieldByName(QStringLiteral("CODIGO")).setRequired(true);
    dataset.fieldByName(QStringLiteral("NOME")).setReadOnly(true);
    // Turns the outcome into text, either the message of the DatasetError or a marker for
    // acceptance, so both kinds of case fit in one table. An exception of another type still
    // escapes and fails the test.
    const auto refusal = [&dataset](const std::function<void()> &action) {
        try {
            action();
        } catch (const DatasetError &error) {
            return error.message();
        }
        return QStringLiteral("<aceito>");
    };
    Dataset closed;
    EXPECT_EQ(refusal([&] { closed.first(); }), QStringLiteral("Operação impossível com os dados fechados"));
    // All the texts below are typed into this one unposted record, so a value accepted in one case
    // is still there in the next.
    dataset.append();
    const auto typed = [&](const char *name, const QString &text) {
        return refusal([&] { dataset.fieldByName(QString::fromLatin1(name)).setAsString(text); });
    };
    const std::tuple<const char *, QString, QString> cases[] {
        { "VALOR", QStringLiteral("1.234,56"), QStringLiteral("<aceito>") },
        { "TAXA", QStringLiteral("1.234,5"), QStringLiteral("<aceito>") },
        { "VALOR", QStringLiteral("1,2,3"),
            QStringLiteral("Campo \"Valor Previsto\": '1,2,3' não é um número válido") },
        { "TAXA", QStringLiteral("x"), QStringLiteral("Campo \"Taxa\": 'x' não é um número válido") },
        { "DT_PUBL", QStringLiteral("31/02/2026"),
            QStringLiteral("Campo \"Data Public.\": '31/02/2026' não é uma data válida") },
        { "CODIGO", QStringLiteral("doze"), QStringLiteral("Campo \"Código\": 'doze' não é um valor inteiro válido") },
        // A fraction is refused by a field of whole numbers, never rounded; a single dot groups thousands.
        { "CODIGO", QStringLiteral("1,5"), QStringLiteral("Campo \"Código\": '1,5' não é um valor inteiro válido") },
        { "CODIGO", QStringLiteral("1.234,56"),
            QStringLiteral("Campo \"Código\": '1.234,56' não é um valor inteiro válido") },
        { "CODIGO", QStringLiteral("-0,01"),
            QStringLiteral("Campo \"Código\": '-0,01' não é um valor inteiro válido") },
        { "VALOR", QStringLiteral("1.5"), QStringLiteral("Campo \"Valor Previsto\": '1.5' não é um número válido") },
        // A fraction finer than the field's decimals is refused, never rounded.
        { "VALOR", QStringLiteral("1,999"),
            QStringLiteral("Campo \"Valor Previsto\": '1,999' tem mais casas decimais do que as 2 do campo") },
        { "VALOR", QStringLiteral("0,00005"),
            QStringLiteral("Campo \"Valor Previsto\": '0,00005' tem mais casas decimais do que as 2 do campo") },
        { "VALOR", QStringLiteral("12.34,5"),
            QStringLiteral("Campo \"Valor Previsto\": '12.34,5' não é um número válido") },
        { "CODIGO", QStringLiteral("3000000000"),
            QStringLiteral("3000000000 não é um valor válido para o campo \"Código\": a faixa permitida é de "
                           "-2147483648 a 2147483647") },
        { "NOME", QStringLiteral("x"), QStringLiteral("O campo \"NOME\" não pode ser alterado") },
    };
    for (const auto &[name, text, expected] : cases)
        EXPECT_EQ(typed(name, text), expected) << name << " " << text.toStdString();
    // Still the 1.234,56 of the first case: the refused texts that followed left the value alone.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value(), Value(Decimal { 123456, 2 }));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("TAXA")).value(), Value(1234.5));
    // Every text typed into CODIGO so far was refused, so the required field is still empty.
    EXPECT_EQ(refusal([&] { dataset.post(); }),
        QStringLiteral("O campo \"Código\" deve ser preenchido")); // Taken as typed: the value each field then holds.
    // Dots group thousands, so 1.234 is 1234 even in VALOR. Outer spaces are ignored, and zeros at
    // the end of a fraction do not count as decimals: -12,00 fits a whole number and 1,990 fits
    // two decimals as 1.99.
    const std::tuple<const char *, QString, Value> taken[] {
        { "CODIGO", QStringLiteral("1.234"), Value(qint64(1234)) },
        { "CODIGO", QStringLiteral("1.234.567"), Value(qint64(1234567)) },
        { "CODIGO", QStringLiteral(" -12,00 "), Value(qint64(-12)) },
        { "VALOR", QStringLiteral("1.234"), Value(Decimal { 123400, 2 }) },
        { "VALOR", QStringLiteral("-0,01"), Value(Decimal { -1, 2 }) },
        { "VALOR", QStringLiteral(",5"), Value(Decimal { 50, 2 }) },
        { "VALOR", QStringLiteral("1,990"), Value(Decimal { 199, 2 }) },
    };
    for (const auto &[name, text, value] : taken) {
        EXPECT_EQ(typed(name, text), QStringLiteral("<aceito>")) << name << " " << text.toStdString();
        EXPECT_EQ(dataset.fieldByName(QString::fromLatin1(name)).value(), value) << name << " " << text.toStdString();
    }
}

TEST(Dataset, IndexFilterLocateAndClone)
{
    Dataset dataset;
    define(dataset);
    fill(dataset);
    // The first flag asks for descending order, the second for letter case to be ignored.
    dataset.setIndex({ IndexField { QStringLiteral("NOME"), false, true } });
    EXPECT_EQ(names(dataset), texts({ u"Abacaxi", u"banana", u"caju" }));
    dataset.setIndex({ IndexField { QStringLiteral("VALOR"), true, false } });
    EXPECT_EQ(names(dataset), texts({ u"Abacaxi", u"caju", u"banana" }));

    dataset.setFilterPredicate([](Dataset &row) { return row.fieldByName(QStringLiteral("CODIGO")).asInteger() > 1; });
    dataset.setFiltered(true);
    // Abacaxi, with code 1, is filtered out; the other two keep the descending order by value,
    // 1.50 before 0.05.
    EXPECT_EQ(names(dataset), texts({ u"caju", u"banana" }));
    // A row hidden by the filter is not found, though it is still stored.
    EXPECT_FALSE(dataset.locate(QStringLiteral("CODIGO"), { 1 }));
    dataset.setFiltered(false);
    // With both options on, BAN matches banana by its beginning and regardless of case.
    EXPECT_TRUE(dataset.locate(QStringLiteral("NOME"), { u"BAN" }, true, true));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    EXPECT_EQ(dataset.lookup(QStringLiteral("CODIGO"), { 3 }, QStringLiteral("NOME")), Value(u"caju"));

    Dataset clone;
    clone.cloneCursor(dataset);
    // Cloned without the second argument, the cursor does not take the index: rows show in
    // insertion order while the source stays sorted by value.
    EXPECT_EQ(names(clone), texts({ u"caju", u"Abacaxi", u"banana" }));
    clone.first();
    clone.edit();
    clone.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("cajá"));
    clone.post();
    // The clone shares the records, so what it posts is read through the source as well.
    EXPECT_EQ(dataset.lookup(QStringLiteral("CODIGO"), { 3 }, QStringLiteral("NOME")), Value(u"cajá"));
}

// Records appended to an indexed dataset take their places, those of equal key in the order they came, however the
// appends mix with reads by position, a cancelled edit and a delete; each append leaves the cursor on its record.
TEST(Dataset, AppendsToAnIndexedDatasetKeepItsOrder)
{
    Dataset dataset;
    define(dataset);
    // Set before there are any rows, so each append has to find its place. Names compare without
    // case, and equal names go from the highest value to the lowest.
    dataset.setIndex(
        { IndexField { QStringLiteral("NOME"), false, true }, IndexField { QStringLiteral("VALOR"), true } });
    const auto codigo = [&dataset] { return dataset.fieldByName(QStringLiteral("CODIGO")).asInteger(); };
    const auto codigos = [&dataset, &codigo] {
        std::vector<int> result;
        for (dataset.first(); !dataset.eof(); dataset.next())
            result.push_back(codigo());
        return result;
    };
    const struct
    {
        int codigo;
        const char16_t *nome;
        qint64 centavos;
        int posicao; // its record number once placed; 0: not asked
    } appends[] = {
        { 1, u"caju", 100, 0 },
        { 2, u"Abacaxi", 100, 0 },
        { 3, u"caju", 300, 0 }, // before 1: the value descends
        { 4, u"CAJU", 100, 4 }, // after 1, of equal key
        { 5, u"banana", 50, 2 },
        { 6, u"abacaxi", 100, 0 }, // after 2, of equal key
        { 7, u"zz", 1, 0 },
    };
    for (const auto &append : appends) {
        dataset.appendRecord({ append.codigo, append.nome, Decimal { append.centavos, 2 } });
        EXPECT_EQ(codigo(), append.codigo);
        // Only some appends ask for the record number, so appends also follow one another with no
        // read by position between them. After code 4 the order is 2, 3, 1, 4, which puts it
        // fourth; code 5 then enters second.
        if (append.posicao != 0) {
            EXPECT_EQ(dataset.recNo(), append.posicao) << append.codigo;
        }
        if (append.codigo == 5) {
            dataset.edit();
            // This name would sort ahead of all the others, so the cancel must also leave the
            // record in its place.
            dataset.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("aaa"));
            dataset.cancel();
            EXPECT_EQ(codigo(), 5);
        }
    }
    // The last one goes before it was ever read: the cursor moves to the last record.
    dataset.remove();
    EXPECT_EQ(codigo(), 4);
    EXPECT_EQ(dataset.recordCount(), 6);
    EXPECT_EQ(codigos(), std::vector<int>({ 2, 6, 5, 3, 1, 4 }));
}

TEST(Dataset, NamedIndexesReplaceTheFieldList)
{
    Dataset dataset;
    define(dataset);
    fill(dataset);
    dataset.addIndexDef({ QStringLiteral("idxValorAsc"), QStringLiteral("VALOR"), false });
    dataset.addIndexDef({ QStringLiteral("idxValorDec"), QStringLiteral("VALOR"), true });
    dataset.addIndexDef({ QStringLiteral("idxDuplo"), QStringLiteral("CODIGO; NOME"), false });
    // Parks the cursor on banana, which is also last by descending value. Record number 1 below
    // can therefore only come from the index change moving the cursor to the first row.
    dataset.last();

    dataset.setIndexName(QStringLiteral("IDXVALORDEC"));
    // The name is matched without regard to case, and reads back as spelled in its definition.
    EXPECT_EQ(dataset.indexName(), QStringLiteral("idxValorDec"));
    EXPECT_EQ(dataset.recNo(), 1);
    EXPECT_EQ(names(dataset), texts({ u"Abacaxi", u"caju", u"banana" }));
    dataset.setIndexName(QStringLiteral("idxDuplo"));
    EXPECT_EQ(names(dataset), texts({ u"Abacaxi", u"banana", u"caju" }));
    // An unknown name is refused before anything changes, so the index in use stays.
    EXPECT_THROW(dataset.setIndexName(QStringLiteral("idxNome")), DatasetError);
    EXPECT_EQ(dataset.indexName(), QStringLiteral("idxDuplo"));

    // An index name and a field list exclude each other: setting either one clears the other.
    dataset.setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_TRUE(dataset.indexName().isEmpty());
    dataset.setIndexName(QStringLiteral("idxValorAsc"));
    EXPECT_TRUE(dataset.indexFieldNames().isEmpty());
    EXPECT_EQ(names(dataset), texts({ u"banana", u"caju", u"Abacaxi" }));

    Dataset clone;
    // The second argument makes the clone take the index in use and the definitions. They are its
    // own, as they outlive the clearing of the source's below.
    clone.cloneCursor(dataset, true);
    EXPECT_EQ(clone.indexName(), QStringLiteral("idxValorAsc"));
    EXPECT_EQ(clone.indexDefs().size(), 3);

    // Dropping the definitions drops the order they gave; an order by field list stays.
    dataset.clearIndexDefs();
    EXPECT_TRUE(dataset.indexDefs().isEmpty());
    EXPECT_TRUE(dataset.indexName().isEmpty());
    EXPECT_EQ(names(dataset), texts({ u"caju", u"Abacaxi", u"banana" }));
    EXPECT_EQ(clone.indexName(), QStringLiteral("idxValorAsc"));
    dataset.setIndexFieldNames(QStringLiteral("CODIGO"));
    dataset.clearIndexDefs();
    EXPECT_EQ(dataset.indexFieldNames(), QStringLiteral("CODIGO"));
}

TEST(Dataset, CalculatedFieldsAndObservers)
{
    Dataset dataset;
    dataset.fieldDefs() = { FieldDef { QStringLiteral("VALOR"), FieldType::Bcd, 0, 15, 2 } };
    FieldDef doubled { QStringLiteral("DOBRO"), FieldType::Bcd, 0, 15, 2 };
    doubled.kind = FieldKind::Calculated;
    // Fields are added explicitly because DOBRO is calculated: it has no entry in fieldDefs(), and
    // appendRecord() below passes a value for VALOR alone.
    dataset.addField(FieldDef { QStringLiteral("VALOR"), FieldType::Bcd, 0, 15, 2 });
    dataset.addField(doubled);
    // Computes DOBRO from the row it is given: 1.25 + 1.25 gives 2.50. The handler may write to
    // the calculated field although the row is not being edited.
    dataset.events().onCalcFields = [](Dataset &row) {
        const Decimal value = row.fieldByName(QStringLiteral("VALOR")).value().toDecimal(2);
        row.fieldByName(QStringLiteral("DOBRO")).setValue(value + value);
    };
    dataset.createDataset();
    RecordingObserver observer;
    dataset.addObserver(&observer);
    dataset.appendRecord({ Decimal { 125, 2 } });
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("DOBRO")).value(), Value(Decimal { 250, 2 }));
    EXPECT_GT(observer.changes, 0);

    observer.changes = 0;
    // Notifications are held back until enableControls(), which sends a single one for the append
    // and the move together.
    dataset.disableControls();
    dataset.appendRecord({ Decimal { 1, 2 } });
    dataset.first();
    EXPECT_EQ(observer.changes, 0);
    dataset.enableControls();
    EXPECT_EQ(observer.changes, 1);
    // The observer is declared after the dataset and so is destroyed first; without this the
    // dataset would be left holding a dangling pointer.
    dataset.removeObserver(&observer);
}

namespace {

// Rows that come with the open, as a query's do.
class LoadedDataset : public Dataset
{
public:
    // Read during doOpen(), so a new value shows only after the dataset is closed and opened
    // again.
    int rows = 0;

protected:
    void doOpen() override
    {
        // The definitions come before the rows, since each loaded row carries one value per field.
        fieldDefs() = { FieldDef { QStringLiteral("CODIGO"), FieldType::Integer } };
        std::vector<std::vector<Value>> loaded;
        for (int row = 0; row < rows; ++row)
            loaded.push_back({ Value(row) });
        loadRows(std::move(loaded));
    }
};

} // namespace

TEST(Dataset, ReopenedShowsTheRowsOfTheNewOpen)
{
    LoadedDataset dataset;
    dataset.open();
    EXPECT_EQ(dataset.recordCount(), 0);
    dataset.close();
    dataset.rows = 2;
    dataset.open();
    EXPECT_EQ(dataset.recordCount(), 2);
    // The first open had no rows and so stood at the end; the second must not inherit that flag.
    EXPECT_FALSE(dataset.eof());
}

TEST(Dataset, FieldsFoundByNameAreThoseOfTheCurrentOpen)
{
    Dataset dataset(QStringLiteral("cds"));
    define(dataset);
    fill(dataset);
    dataset.first();
    // Columns count from 0, so the third definition is column 2.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).column(), 2);
    // Compares addresses: lookup by name, in any case, yields the same field object as access by
    // position.
    EXPECT_EQ(&dataset.fieldByName(QStringLiteral("valor")), &dataset.field(2));
    // Only a whole name matches, and findField() answers a miss with null where fieldByName()
    // throws.
    EXPECT_EQ(dataset.findField(QStringLiteral("VALORES")), nullptr);

    // Reopened over other definitions: the same names find the new fields, a name that went finds none.
    dataset.close();
    dataset.fieldDefs() = {
        FieldDef { QStringLiteral("CODIGO"), FieldType::Integer },
        FieldDef { QStringLiteral("VALOR"), FieldType::Integer },
    };
    dataset.createDataset();
    dataset.appendRecord({ 8, 7 });
    dataset.first();
    // VALOR moved from column 2 to column 1 and became an Integer, so a lookup remembered from the
    // earlier open would miss it.
    EXPECT_EQ(&dataset.fieldByName(QStringLiteral("VALOR")), &dataset.field(1));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("valor")).asInteger(), 7);
    EXPECT_EQ(dataset.findField(QStringLiteral("NOME")), nullptr);
}
