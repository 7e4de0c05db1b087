/*
 * Drives ClientDataSet through its XML and binary packets and checks that fields, rows and change
 * log come through unchanged. Helpers build datasets or packets with known contents; the tests
 * pass them through saveToXml(), loadFromXml() or a file and compare the outcome as RowImage lists
 * or value by value. Refused input has to raise an error that names its source and leave the
 * loaded rows and the current record alone. One test changes the time zone of the whole process
 * and puts it back.
 */
#include "binarypacketwriter.h"

#include "platform/data/clientdataset.h"
#include "platform/os/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>
#include <random>

#include <gtest/gtest.h>

using namespace platform::data;

namespace {

FieldDef definition(const char16_t *name, FieldType type, int size = 0, int precision = 0, int scale = 0)
{
    FieldDef result;
    result.name = QString::fromUtf16(name);
    result.type = type;
    result.size = size;
    result.precision = precision;
    result.scale = scale;
    return result;
}

// The 256 values include NUL, quotes, line breaks and bytes above 127, so a blob that is cut at a
// zero byte or converted as text on its way does not come back equal.
QByteArray binaryOfEveryByte()
{
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.append(char(byte));
    return bytes;
}

// One field of every type, three committed rows, then a modification, an insertion and a deletion.
void fillEveryType(ClientDataSet &dataset, const QString &firstText = QStringLiteral("Ação €ŀ😀"))
{
    dataset.fieldDefs() = {
        definition(u"S", FieldType::String, 10),
        definition(u"F", FieldType::FixedChar, 3),
        definition(u"M", FieldType::Memo),
        definition(u"B", FieldType::Blob),
        definition(u"I2", FieldType::SmallInt),
        definition(u"I4", FieldType::Integer),
        definition(u"I8", FieldType::LargeInt),
        definition(u"BO", FieldType::Boolean),
        definition(u"R", FieldType::Float),
        definition(u"C", FieldType::Currency),
        definition(u"N", FieldType::Bcd, 0, 15, 2),
        definition(u"D", FieldType::Date),
        definition(u"T", FieldType::Time),
        definition(u"DT", FieldType::DateTime),
    };
    dataset.fieldDefs()[0].required = true;
    dataset.createDataset();
    // Several values sit at the edge of their types: the smallest 16-bit and the largest 32-bit
    // integer, and fifteen nines for the Bcd field of precision 15. The memo holds markup
    // characters, quotes and control characters. Currency counts ten-thousandths, so
    // fromUnits(-12345678) is -1234.5678.
    dataset.appendRecord({ firstText, u"AB ", u"a&b<c>\"d'\r\n\te", binaryOfEveryByte(), -32768, 2147483647,
        qint64(-9223372036854775807), true, 1.5e-7, Currency::fromUnits(-12345678), Decimal { 999999999999999, 2 },
        QDate(1900, 1, 1), QTime(23, 59, 58, 123), QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 16)) });
    // One value for fourteen fields: the list may be shorter than the record. The text is empty
    // and not null, a difference the packet has to keep.
    dataset.appendRecord({ u"" });
    dataset.appendRecord(
        { u"três", Value(), u"", QByteArray(), 7, Value(), Value(), false, 0.1, Currency::fromUnits(10000) });
    // Committing empties the change log, so the rows above are the base state and the log counts
    // only the three changes that follow.
    dataset.commitUpdates();

    // The row "três" changes in both directions: C goes from a value to null and I4 from null to a
    // value, so a modification has to record a cleared field as well as a filled one.
    dataset.last();
    dataset.edit();
    dataset.fieldByName(QStringLiteral("S")).setAsString(QStringLiteral("quatro"));
    dataset.fieldByName(QStringLiteral("C")).clear();
    dataset.fieldByName(QStringLiteral("I4")).setAsInteger(-1);
    dataset.post();
    dataset.appendRecord({ u"novo", u"X", Value(), QByteArray("\x01\x02", 2), 1, 2, 3, false, -2.5,
        Currency::fromUnits(1), Decimal { -1, 2 } });
    dataset.setRecNo(2);
    dataset.remove();
}

struct RowImage
{
    std::vector<Value> values;
    std::vector<Value> original;
    UpdateStatus status;

    friend bool operator==(const RowImage &, const RowImage &) = default;
};

// Padding to the width makes a record that holds fewer values than there are fields equal to one
// that spells out the nulls: at width 3, { "" } becomes { "", null, null }. Lists to be compared
// therefore need the same width.
std::vector<RowImage> image(const std::vector<RecordPtr> &records, std::size_t width)
{
    std::vector<RowImage> result;
    for (const RecordPtr &record : records) {
        RowImage row { record->values, record->original, record->status };
        row.values.resize(width);
        // An empty original stays empty, so a record without one still differs from a record whose
        // original values are all null.
        if (!row.original.empty())
            row.original.resize(width);
        result.push_back(row);
    }
    return result;
}

void expectSameFields(const ClientDataSet &read, const ClientDataSet &written)
{
    // A failed ASSERT returns from this helper and not from the test that called it. Here it keeps
    // the loop from indexing past the end of a shorter list.
    ASSERT_EQ(read.fieldDefs().size(), written.fieldDefs().size());
    for (int index = 0; index < written.fieldDefs().size(); ++index) {
        const FieldDef &expected = written.fieldDefs().at(index);
        const FieldDef &actual = read.fieldDefs().at(index);
        EXPECT_EQ(actual.name, expected.name);
        EXPECT_EQ(actual.type, expected.type) << expected.name.toStdString();
        EXPECT_EQ(actual.size, expected.size) << expected.name.toStdString();
        EXPECT_EQ(actual.precision, expected.precision) << expected.name.toStdString();
        EXPECT_EQ(actual.scale, expected.scale);
        EXPECT_EQ(actual.required, expected.required);
    }
}

// The packet a court-table file of the maker's module holds: no encoding declaration, Windows-1252 texts,
// a UTF-8 string.uni field, field parameters, and line breaks as character references.
QByteArray originalFormPacket()
{
    // Two encodings meet in one document: in DESCRICAO the bytes C7 C3 are ÇÃ and 80 is the euro
    // sign, while C3 89 in NOME is a single É. Seconds and milliseconds run together, so
    // 08:30:15250 means 15 seconds and 250 milliseconds. Attributes left out of the second row
    // make null fields.
    QByteArray packet
        = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
          "<FIELD attrname=\"ANO\" fieldtype=\"string\" WIDTH=\"4\"/>"
          "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"30\"/>"
          "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"255\"/>"
          "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>"
          "<FIELD attrname=\"TIPO\" fieldtype=\"string\" required=\"true\" SUBTYPE=\"FixedChar\" WIDTH=\"1\"/>"
          "<FIELD attrname=\"IMPOSTOS\" fieldtype=\"boolean\"/>"
          "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
          "<FIELD attrname=\"SALDO\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
          "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\" WIDTH=\"1\"/>"
          "<FIELD attrname=\"NOME\" fieldtype=\"string.uni\" WIDTH=\"40\">"
          "<PARAM Name=\"ORIGIN\" Value=\"T.NOME\" Roundtrip=\"True\"/></FIELD>"
          "<FIELD attrname=\"ALTERADO\" fieldtype=\"dateTime\"/>"
          "<FIELD attrname=\"HORA\" fieldtype=\"time\"/>"
          "</FIELDS><PARAMS LCID=\"1046\" DEFAULT_ORDER=\"2\"/></METADATA><ROWDATA>"
          "<ROW ANO=\"2023\" CODIGO=\"1.1.1.1.1.01.02\" DESCRICAO=\"CONSOLIDA\xC7\xC3O &apos;A&apos; \x80\" SEQ=\"1\" "
          "TIPO=\"1\" "
          "IMPOSTOS=\"FALSE\" VALOR=\"1234.5\" SALDO=\"-0.25\" OBS=\"linha&#013;&#010;outra\" NOME=\"JOS\xC3\x89\" "
          "ALTERADO=\"20230215T08:30:15250\" HORA=\"07:05:00000\"/>"
          "<ROW ANO=\"2022\" CODIGO=\"2\" DESCRICAO=\"\" SEQ=\"2\" TIPO=\"0\"/>"
          "</ROWDATA></DATAPACKET>";
    return packet;
}

// Expects the rows of originalFormPacket(), whatever encoding they were loaded from. It moves the
// cursor with first() and next() and so leaves the dataset on record 2, which the loops over
// refused input rely on when they check recNo() in the next round.
void expectStandardFormRows(ClientDataSet &dataset)
{
    ASSERT_EQ(dataset.recordCount(), 2);
    EXPECT_EQ(dataset.fieldCount(), 12);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("TIPO")).dataType(), FieldType::FixedChar);
    EXPECT_TRUE(dataset.fieldByName(QStringLiteral("TIPO")).required());
    // WIDTH of a string.uni field counts bytes, two for each UTF-16 unit, so 40 becomes a size of
    // 20.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOME")).size(), 20);
    dataset.first();
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("CONSOLIDAÇÃO 'A' €"));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("JOSÉ"));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("OBS")).asString(), QStringLiteral("linha\r\noutra"));
    // 1234.5 is read at the two decimals of its field, as the unscaled number 123450. The Money
    // field below counts ten-thousandths, so -0.25 is -2500 units.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value(), Value(Decimal { 123450, 2 }));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("SALDO")).asCurrency(), Currency::fromUnits(-2500));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("IMPOSTOS")).value(), Value(false));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("ALTERADO")).asDateTime(),
        QDateTime(QDate(2023, 2, 15), QTime(8, 30, 15, 250)));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("HORA")).value(), Value(QTime(7, 5)));
    dataset.next();
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("DESCRICAO")).value(), Value(u"")); // empty, not null
    EXPECT_TRUE(dataset.fieldByName(QStringLiteral("VALOR")).isNull());
    EXPECT_EQ(dataset.changeCount(), 0);
}

} // namespace

TEST(DataPacket, EveryFieldTypeAndTheChangeLogSurviveARoundTrip)
{
    // The default first text holds ŀ and an emoji, which Windows-1252 lacks, so the XML form has
    // to carry them in some other way than as bytes of that code page.
    ClientDataSet written;
    fillEveryType(written);
    const std::size_t width = std::size_t(written.fieldDefs().size());
    const QByteArray packet = written.saveToXml();

    ClientDataSet read;
    read.loadFromXml(packet);
    expectSameFields(read, written);
    EXPECT_EQ(image(read.store()->rows, width), image(written.store()->rows, width));
    EXPECT_EQ(image(read.store()->deleted, width), image(written.store()->deleted, width));
    EXPECT_EQ(read.changeCount(), 3);
    EXPECT_EQ(read.saveToXml(), packet); // reading and writing again changes nothing

    // The change log is a log again: undone step by step, newest first.
    ASSERT_TRUE(read.undoLastChange()); // the deletion
    EXPECT_EQ(read.recordCount(), 4);
    ASSERT_TRUE(read.undoLastChange()); // the insertion
    ASSERT_TRUE(read.undoLastChange()); // the modification
    EXPECT_FALSE(read.undoLastChange());
    // With the insertion gone, the last record is the modified one again, now with its old values:
    // "três" in place of "quatro" and 1.0000 in the cleared currency field.
    read.last();
    EXPECT_EQ(read.fieldByName(QStringLiteral("S")).asString(), QStringLiteral("três"));
    EXPECT_EQ(read.fieldByName(QStringLiteral("C")).asCurrency(), Currency::fromUnits(10000));
    EXPECT_EQ(read.changeCount(), 0);
    EXPECT_EQ(read.recordCount(), 3);
}

TEST(DataPacket, WritesTheStandardByteForm)
{
    ClientDataSet dataset;
    dataset.fieldDefs() = { definition(u"CODIGO", FieldType::String, 5), definition(u"VALOR", FieldType::Currency),
        definition(u"DATA", FieldType::Date), definition(u"OBS", FieldType::Memo),
        definition(u"QTD", FieldType::Bcd, 0, 15, 2) };
    dataset.fieldDefs()[0].required = true;
    dataset.createDataset();
    dataset.appendRecord(
        { u"A1", Currency::fromUnits(125000), QDate(2024, 1, 31), u"linha 1\r\nlinha 2", Decimal { 150, 2 } });
    dataset.appendRecord({ u"B&2", Value(), Value(), u"Ação" });
    // Makes the two rows the base state; otherwise they would stand in the log as insertions, as
    // C3 does below.
    dataset.mergeChangeLog();
    dataset.first();
    dataset.edit();
    dataset.fieldByName(QStringLiteral("VALOR")).setAsCurrency(Currency::fromUnits(130000));
    dataset.post();
    dataset.appendRecord({ u"C3", Currency::fromUnits(-1), QDate(2024, 12, 1) });
    dataset.setRecNo(2);
    dataset.remove();

    // CHANGE_LOG holds triples of row, original row and state, oldest change first: 2 1 8 says
    // that row 2 modifies row 1, 4 0 4 that row 4 was inserted, 3 0 2 that row 3 was deleted. A
    // modification takes two rows, state 1 with the old values and state 8 with the changed ones
    // alone. Null fields get no attribute. Line breaks are written as references because an XML
    // parser turns raw ones in attributes into blanks.
    const QByteArray expected
        = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
          "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" required=\"true\" WIDTH=\"5\"/>"
          "<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
          "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
          "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
          "<FIELD attrname=\"QTD\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
          "</FIELDS><PARAMS CHANGE_LOG=\"2 1 8 4 0 4 3 0 2\"/></METADATA><ROWDATA>"
          "<ROW RowState=\"1\" CODIGO=\"A1\" VALOR=\"12.5\" DATA=\"20240131\" OBS=\"linha 1&#013;&#010;linha 2\" "
          "QTD=\"1.5\"/>"
          "<ROW RowState=\"8\" VALOR=\"13\"/>"
          "<ROW RowState=\"2\" CODIGO=\"B&amp;2\" OBS=\"A\xE7\xE3o\"/>"
          "<ROW RowState=\"4\" CODIGO=\"C3\" VALOR=\"-0.0001\" DATA=\"20241201\"/>"
          "</ROWDATA></DATAPACKET>";
    EXPECT_EQ(dataset.saveToXml(), expected);

    dataset.mergeChangeLog();
    EXPECT_TRUE(dataset.saveToXml().contains("<PARAMS/></METADATA><ROWDATA><ROW CODIGO=\"A1\" VALOR=\"13\""));
}

TEST(DataPacket, ReadsPacketsInTheStandardForm)
{
    ClientDataSet ansi;
    ansi.loadFromXml(originalFormPacket(), QStringLiteral("PLANO_CONTAS_QZ.XML"));
    expectStandardFormRows(ansi);

    // The same packet declared and written in UTF-8.
    QString unicode = QString::fromLatin1(originalFormPacket());
    unicode.replace(QStringLiteral("CONSOLIDA\u00C7\u00C3O"), QStringLiteral("CONSOLIDAÇÃO"));
    // fromLatin1() maps each byte to the code point of the same number, so 80 arrives as a control
    // character and the two bytes of É as two characters. Without these replacements toUtf8()
    // would encode the wrong characters.
    unicode.replace(QChar(0x80), QStringLiteral("€"));
    unicode.replace(QStringLiteral("JOS\u00C3\u0089"), QStringLiteral("JOSÉ"));
    // XML fixes the order inside the declaration: encoding has to stand before standalone.
    unicode.replace(QStringLiteral("standalone=\"yes\""), QStringLiteral("encoding=\"UTF-8\" standalone=\"yes\""));
    ClientDataSet utf8;
    utf8.loadFromXml(unicode.toUtf8(), QStringLiteral("PLANO_CONTAS_QZ.XML"));
    expectStandardFormRows(utf8);

    utf8.setFilterText(QStringLiteral(" ANO = '2023'"));
    utf8.setFiltered(true);
    EXPECT_EQ(utf8.recordCount(), 1);
}

TEST(DataPacket, BadInputLeavesTheDatasetAsItWas)
{
    const QByteArray header
        = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    // Wraps the given fields and rows in a complete packet, so that the one fault a case puts
    // there is what gets refused.
    const auto packet = [&](const QByteArray &fields, const QByteArray &rows) {
        return header + fields + "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
    };
    const QByteArray good = originalFormPacket();
    // Each problem is a part of the expected message. Some cases miss by little: 40000 is beyond
    // the 32767 of a 16-bit integer, 123.45 needs five digits where WIDTH allows four, and X and x
    // count as the same name. In the last case mid() cuts off the header's own XML declaration,
    // since a document can have only one, and E7 followed by E3 is not valid UTF-8.
    const struct
    {
        QByteArray document;
        QString problem;
    } cases[] = {
        { good.left(good.size() / 2), QStringLiteral("malformed document") },
        { QByteArray(), QStringLiteral("malformed document") },
        { "<?xml version=\"1.0\"?><LISTA/>", QStringLiteral("not a data packet") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"nested\"/>", ""), QStringLiteral("unknown field type \"nested\"") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"i2\"/>", "<ROW X=\"40000\"/>"), QStringLiteral("does not fit") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"i4\"/>", "<ROW X=\"1,5\"/>"), QStringLiteral("is not an integer") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"string\" WIDTH=\"2\"/>", "<ROW X=\"ABC\"/>"),
            QStringLiteral("longer than") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"4\"/>", "<ROW X=\"123.45\"/>"),
            QStringLiteral("does not fit 4 digits") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"date\"/>", "<ROW X=\"20230231\"/>"),
            QStringLiteral("is not a date") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"boolean\"/>", "<ROW X=\"SIM\"/>"),
            QStringLiteral("TRUE or FALSE") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>", "<ROW X=\"@@\"/>"),
            QStringLiteral("Base64") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"i4\"/>", "<ROW Y=\"1\"/>"),
            QStringLiteral("attribute Y is not a field") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"i4\"/>", "<ROW RowState=\"8\" X=\"1\"/>"),
            QStringLiteral("without its original row") },
        { packet("<FIELD attrname=\"X\" fieldtype=\"i4\"/><FIELD attrname=\"x\" fieldtype=\"i4\"/>", ""),
            QStringLiteral("defined twice") },
        { QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                + packet("<FIELD attrname=\"X\" fieldtype=\"string\" WIDTH=\"9\"/>", "<ROW X=\"a\xE7\xE3o\"/>")
                      .mid(header.indexOf("<DATAPACKET")),
            QStringLiteral("not UTF-8") },
    };
    ClientDataSet dataset;
    dataset.loadFromXml(good, QStringLiteral("PLANO_CONTAS_QZ.XML"));
    // Leaves the first record, so that a failed load that resets the cursor shows up in the
    // recNo() check.
    dataset.last();
    for (const auto &badCase : cases) {
        try {
            dataset.loadFromXml(badCase.document, QStringLiteral("TABELA.XML"));
            ADD_FAILURE() << "accepted: " << badCase.document.toStdString();
        } catch (const DatasetError &error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("TABELA.XML: "))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(badCase.problem)) << error.message().toStdString();
        }
        // These checks run after each case on the same dataset, so damage from one failed load
        // would show at once. recNo() is read before expectStandardFormRows(), which moves the
        // cursor and ends on record 2 again.
        EXPECT_TRUE(dataset.active());
        EXPECT_EQ(dataset.recNo(), 2);
        expectStandardFormRows(dataset);
    }
}

TEST(DataPacket, APacketThatIsReadIsWrittenBackInAFormThatReadsAgain)
{
    const auto packet = [](const QByteArray &fields, const QByteArray &rows) {
        return "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields
            + "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
    };
    // The first two values have 19 digits, one of them in a field without WIDTH, and 1.5 at 18
    // decimals needs 19 as well. In the last packet VALOR TOTAL and 1A cannot be XML attribute
    // names, because of the blank and the leading digit, so the written form needs substitutes
    // that do not clash with the neighbouring F_VALOR_TOTAL.
    const QByteArray cases[] = {
        packet("<FIELD attrname=\"X\" fieldtype=\"fixed\" DECIMALS=\"2\"/>", "<ROW X=\"12345678901234567.89\"/>"),
        packet("<FIELD attrname=\"X\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"19\"/>",
            "<ROW X=\"-12345678901234567.89\"/>"),
        packet("<FIELD attrname=\"X\" fieldtype=\"fixedFMT\" DECIMALS=\"18\"/>", "<ROW X=\"1.5\"/>"),
        packet("<FIELD attrname=\"VALOR_TOTAL\" fieldname=\"VALOR TOTAL\" fieldtype=\"i4\"/>"
               "<FIELD attrname=\"F_VALOR_TOTAL\" fieldtype=\"i4\"/><FIELD attrname=\"A1\" fieldname=\"1A\" "
               "fieldtype=\"string\" WIDTH=\"3\"/>",
            "<ROW VALOR_TOTAL=\"1\" F_VALOR_TOTAL=\"2\" A1=\"abc\"/>"),
    };
    for (const QByteArray &document : cases) {
        ClientDataSet read;
        read.loadFromXml(document, QStringLiteral("TABELA.XML"));
        // This text need not equal the document; it only has to give the same names and values
        // when read again.
        const QByteArray written = read.saveToXml();
        ClientDataSet again;
        try {
            again.loadFromXml(written, QStringLiteral("TABELA.XML"));
        } catch (const DatasetError &error) {
            ADD_FAILURE() << error.message().toStdString() << "\n" << written.toStdString();
            continue;
        }
        EXPECT_EQ(again.fieldDefs().size(), read.fieldDefs().size());
        for (int index = 0; index < read.fieldDefs().size(); ++index)
            EXPECT_EQ(again.fieldDefs().at(index).name, read.fieldDefs().at(index).name);
        const std::size_t width = std::size_t(read.fieldDefs().size());
        EXPECT_EQ(image(again.store()->rows, width), image(read.store()->rows, width)) << written.toStdString();
    }
}

TEST(DataPacket, FilesAreNamedInTheirErrors)
{
    QTemporaryDir folder;
    ClientDataSet dataset;
    dataset.fieldDefs() = { definition(u"SEQ", FieldType::Integer), definition(u"STATUS", FieldType::FixedChar, 1) };
    dataset.createDataset();
    const QString fileName = folder.filePath(QStringLiteral("LOG_ERROS.XML"));
    dataset.saveToFile(fileName);

    ClientDataSet read;
    // Loaded first so that reading the file has something to replace: two rows and twelve fields
    // give way to no rows and two fields.
    read.loadFromXml(originalFormPacket());
    read.loadFromFile(fileName);
    EXPECT_EQ(read.fieldCount(), 2);
    EXPECT_TRUE(read.isEmpty());
    read.loadFromXml(originalFormPacket()); // a dataset loaded again shows the new rows
    EXPECT_EQ(read.recordCount(), 2);
    read.loadFromFile(fileName);

    const QString missing = folder.filePath(QStringLiteral("NAO_EXISTE.XML"));
    try {
        read.loadFromFile(missing);
        ADD_FAILURE();
    } catch (const DatasetError &error) {
        // The user reads the reason in Portuguese too.
        EXPECT_EQ(error.message(),
            QStringLiteral("Não foi possível ler o arquivo %1: arquivo ou pasta inexistente").arg(missing));
    }
    EXPECT_TRUE(read.active());
    // The folder in this path does not exist. Writing reports the failure as FileWriteError while
    // reading reports DatasetError, so callers of saveToFile() and loadFromFile() have different
    // types to catch.
    const QString semPasta = folder.filePath(QStringLiteral("sem_pasta/LOG_ERROS.XML"));
    try {
        dataset.saveToFile(semPasta);
        ADD_FAILURE();
    } catch (const platform::os::FileWriteError &error) {
        EXPECT_EQ(error.message(),
            QStringLiteral("Não foi possível gravar o arquivo %1: arquivo ou pasta inexistente").arg(semPasta));
    }
}

TEST(DataPacket, DateTimesAreLocalMomentsAlsoOnDaysTheClockChanges)
{
    // Brazil's summer time began at midnight on 4 November 2018 and ended at midnight on 17 February 2019.
    const QByteArray previousZone = qgetenv("TZ");
    // tzset() makes the C library read TZ again, which affects the whole process, so the old value
    // is put back at the end. A null previousZone means that TZ was not set, which differs from an
    // empty value. The checks here are EXPECTs, since a failed ASSERT would return before the zone
    // is restored.
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    // On 4 November the clock jumped from 00:00 to 01:00, so that day had 23 hours; on 16 February
    // the hour from 23:00 came twice. Adding the time of day as a duration to the start of the day
    // would turn 01:30 into 02:30.
    const QByteArray packet
        = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
          "<FIELD attrname=\"QUANDO\" fieldtype=\"dateTime\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
          "<ROW QUANDO=\"20181103T23:30:00000\"/><ROW QUANDO=\"20181104T01:30:00000\"/><ROW "
          "QUANDO=\"20181104T12:00:00000\"/>"
          "<ROW QUANDO=\"20181105T12:00:00000\"/><ROW QUANDO=\"20190216T23:30:00000\"/><ROW "
          "QUANDO=\"20190216T12:00:00000\"/>"
          "</ROWDATA></DATAPACKET>";
    ClientDataSet dataset;
    dataset.loadFromXml(packet);
    // Built after the zone is set, because a QDateTime made from a date and a time is a moment in
    // local time.
    const QList<QDateTime> expected = {
        QDateTime(QDate(2018, 11, 3), QTime(23, 30)),
        QDateTime(QDate(2018, 11, 4), QTime(1, 30)),
        QDateTime(QDate(2018, 11, 4), QTime(12, 0)),
        QDateTime(QDate(2018, 11, 5), QTime(12, 0)),
        QDateTime(QDate(2019, 2, 16), QTime(23, 30)),
        QDateTime(QDate(2019, 2, 16), QTime(12, 0)),
    };
    QList<QDateTime> loaded;
    for (dataset.first(); !dataset.eof(); dataset.next())
        loaded << dataset.fieldByName(QStringLiteral("QUANDO")).asDateTime();
    EXPECT_EQ(loaded, expected);
    // Noon on the 4th and noon on the 5th are both in summer time, so they lie a full day of 86400
    // seconds apart; the result is negative because the earlier moment comes first.
    EXPECT_EQ(loaded.at(2).toSecsSinceEpoch() - loaded.at(3).toSecsSinceEpoch(), -86400);
    EXPECT_TRUE(dataset.saveToXml().contains("<ROW QUANDO=\"20181104T01:30:00000\"/>"));
    if (previousZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previousZone);
    tzset();
}

// Binary packets ------------------------------------------------------------------------------------------------

using testsupport::BinaryField;
using testsupport::BinaryPacketWriter;

TEST(BinaryDataPacket, LoadsLikeTheXmlFormAndIsWrittenBackAsXml)
{
    ClientDataSet written;
    fillEveryType(written, QStringLiteral("Ação €")); // the binary form holds these texts in the code page
    const std::size_t width = std::size_t(written.fieldDefs().size());
    const QByteArray binary = BinaryPacketWriter::of(written);

    ClientDataSet read;
    // In spite of its name loadFromXml() takes the binary form too. It has to tell the two apart
    // by their bytes: the test with damaged bytes passes both under the same source name.
    read.loadFromXml(binary, QStringLiteral("GRAFICO.CDS"));
    expectSameFields(read, written);
    EXPECT_EQ(image(read.store()->rows, width), image(written.store()->rows, width));
    EXPECT_EQ(image(read.store()->deleted, width), image(written.store()->deleted, width));

    // Saved in the XML form, which reads again to the same rows and change log.
    EXPECT_EQ(read.saveToXml(), written.saveToXml());
    ClientDataSet again;
    again.loadFromXml(read.saveToXml());
    EXPECT_EQ(image(again.store()->rows, width), image(written.store()->rows, width));
    EXPECT_EQ(image(again.store()->deleted, width), image(written.store()->deleted, width));

    // Undoing changes the datasets, so this comes after the comparisons. Both are walked through,
    // as one log came from the binary form and the other from the XML written out of it.
    for (ClientDataSet *dataset : { &read, &again }) {
        EXPECT_EQ(dataset->changeCount(), 3);
        ASSERT_TRUE(dataset->undoLastChange()); // the deletion
        EXPECT_EQ(dataset->recordCount(), 4);
        ASSERT_TRUE(dataset->undoLastChange()); // the insertion
        ASSERT_TRUE(dataset->undoLastChange()); // the modification
        EXPECT_FALSE(dataset->undoLastChange());
        dataset->last();
        EXPECT_EQ(dataset->fieldByName(QStringLiteral("S")).asString(), QStringLiteral("três"));
        EXPECT_EQ(dataset->fieldByName(QStringLiteral("C")).asCurrency(), Currency::fromUnits(10000));
        EXPECT_EQ(dataset->recordCount(), 3);
    }
}

TEST(BinaryDataPacket, ReadsTheOtherLayoutsOfTextsNumbersAndRows)
{
    BinaryPacketWriter writer;
    // Takes the type before the size, while BinaryField takes the size first. Both parameters are
    // int, so a call with the two swapped still compiles.
    const auto field = [&](const char *name, int type, int size, QList<testsupport::BinaryProperty> properties = {}) {
        writer.addField(BinaryField { name, size, type, 0, properties });
    };
    // The 2 is not the length of the text. WIDTH gives that in bytes, and 20 bytes at two for each
    // UTF-16 unit make the size of 10 checked below.
    field("NOME", BinaryPacketWriter::WideText | BinaryPacketWriter::Varying, 2,
        { BinaryPacketWriter::numberProperty("WIDTH", 20) });
    field("UF", BinaryPacketWriter::Text, 4); // fixed width, padded with NULs
    // An unsigned 16-bit number can reach 65535, beyond the 32767 of a SmallInt, so the field is
    // expected as an Integer.
    field("QTD", BinaryPacketWriter::Unsigned, 2);
    field("VALOR", BinaryPacketWriter::Bcd, 10, { BinaryPacketWriter::numberProperty("DECIMALS", 2) });
    field("MEMO", BinaryPacketWriter::Bytes | BinaryPacketWriter::Varying, 4,
        { BinaryPacketWriter::textProperty("SUBTYPE", "WideText") });
    writer.addRow({ 0, { u"ŀ😀 José", u"SP", 65535, Decimal { -12345, 2 }, u"linha\r\n€" }, {} });
    writer.addRow({ 0x20, { u"apagado" }, {} }); // a hole: no row
    // The value 0.5 is given with one decimal and is expected at the two that DECIMALS sets for
    // the field, as { 50, 2 }.
    writer.addRow({ 0, { Value(), u"RJ", 0, Decimal { 5, 1 } }, {} });

    ClientDataSet dataset;
    dataset.loadFromXml(writer.packet(), QStringLiteral("GRAFICO.CDS"));
    ASSERT_EQ(dataset.recordCount(), 2);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOME")).size(), 10);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("UF")).size(), 4);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("QTD")).dataType(), FieldType::Integer);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).dataType(), FieldType::Bcd);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("MEMO")).dataType(), FieldType::Memo);
    dataset.first();
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ŀ😀 José"));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("UF")).value(), Value(u"SP"));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("QTD")).value(), Value(65535));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value(), Value(Decimal { -12345, 2 }));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("MEMO")).asString(), QStringLiteral("linha\r\n€"));
    dataset.next();
    EXPECT_TRUE(dataset.fieldByName(QStringLiteral("NOME")).isNull());
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value(), Value(Decimal { 50, 2 }));
    EXPECT_EQ(dataset.changeCount(), 0);
}

TEST(BinaryDataPacket, TruncatedPacketsAndUnknownFieldTypesAreRefusedAndTheFileIsKept)
{
    ClientDataSet source;
    fillEveryType(source, QStringLiteral("Ação"));
    const QByteArray good = BinaryPacketWriter::of(source);

    const auto withField = [](int type, int size) {
        BinaryPacketWriter writer;
        writer.addField(BinaryField { "ID", 4, BinaryPacketWriter::Integer });
        writer.addField(BinaryField { "X", size, type });
        writer.addRow({ 0, { 1 }, {} });
        return writer.packet();
    };
    struct Case
    {
        QByteArray packet;
        QString problem;
    };
    // A type is accepted only together with a size and flags that suit it: Integer is known, but
    // not at 3 bytes or as an array.
    std::vector<Case> cases = {
        { withField(BinaryPacketWriter::Nested, 4), QStringLiteral("field 'X': unknown field type 14 of 4 bytes") },
        { withField(BinaryPacketWriter::Integer | BinaryPacketWriter::Array, 4), QStringLiteral("unknown field type") },
        { withField(BinaryPacketWriter::Integer, 3), QStringLiteral("unknown field type 1 of 3 bytes") },
        { withField(BinaryPacketWriter::Text | BinaryPacketWriter::Varying, 3), QStringLiteral("unknown field type") },
        { withField(63, 4), QStringLiteral("unknown field type 63") },
    };
    // Every cut of a good packet past its signature.
    for (qsizetype length = 4; length < good.size(); ++length)
        cases.push_back({ good.left(length), QStringLiteral("truncated binary data packet") });

    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("ASSINATURA.CDS"));
    ClientDataSet dataset;
    dataset.loadFromXml(originalFormPacket());
    dataset.last();
    for (const Case &badCase : cases) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(badCase.packet);
        // Closed before loading, so that buffered bytes are in the file when loadFromFile() opens
        // it by name.
        file.close();
        try {
            dataset.loadFromFile(fileName);
            ADD_FAILURE() << "accepted " << badCase.packet.size() << " bytes";
        } catch (const DatasetError &error) {
            EXPECT_TRUE(error.message().startsWith(fileName + QStringLiteral(": "))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(badCase.problem)) << error.message().toStdString();
        }
        EXPECT_EQ(dataset.recNo(), 2);
        expectStandardFormRows(dataset);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), badCase.packet);
    }
}

// Packets of either form with a few bytes changed: refused with an error naming the source, or read and then
// written in a form that reads again.
TEST(DataPacket, DamagedBytesAreRefusedOrReadAndWrittenBackReadable)
{
    ClientDataSet source;
    fillEveryType(source, QStringLiteral("Ação"));
    // The fixed seed makes a failure repeatable: the C++ standard prescribes the sequence of
    // mt19937, so a round damages the same bytes on each run.
    std::mt19937 random(20261217);
    for (const QByteArray &good : { BinaryPacketWriter::of(source), source.saveToXml() }) {
        for (int round = 0; round < 3000; ++round) {
            QByteArray damaged = good;
            // Replaces one to four bytes. The position is a remainder of size - 4, moved up by 4:
            // with 100 bytes it runs from 4 to 99, which spares the first four and stays inside
            // the array. A new byte may equal the old one, so a packet can also stay as it was.
            for (int change = 0; change < 1 + round % 4; ++change)
                damaged[qsizetype(random() % quint32(damaged.size() - 4)) + 4] = char(random());
            ClientDataSet dataset;
            try {
                // Only DatasetError counts as a refusal; another exception leaves the loop and
                // fails the test.
                dataset.loadFromXml(damaged, QStringLiteral("GRAFICO.CDS"));
            } catch (const DatasetError &error) {
                EXPECT_TRUE(error.message().startsWith(QStringLiteral("GRAFICO.CDS: ")))
                    << error.message().toStdString();
                continue;
            }
            ClientDataSet again;
            // Damage that still reads, such as a changed letter in a text, gives a dataset like
            // any other, and what it writes must load again. Only the loading is checked here, not
            // the values.
            EXPECT_NO_THROW(again.loadFromXml(dataset.saveToXml())) << round;
        }
    }
}
