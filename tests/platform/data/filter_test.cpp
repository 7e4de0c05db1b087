/*
 * Runs SQL-like filter texts against a small in-memory dataset and checks which rows stay visible.
 * The fixture builds four rows anew for each test, with nulls, an empty text and a quote placed
 * where the rules differ. A text is set first, then filtering is switched on, and the visible rows
 * are read by walking the dataset.
 */
#include "platform/data/dataset.h"

#include <gtest/gtest.h>

using namespace platform::data;

namespace {

class FilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dataset.fieldDefs() = {
            FieldDef { QStringLiteral("ANO"), FieldType::String, 4 },
            FieldDef { QStringLiteral("CODIGO"), FieldType::String, 30 },
            FieldDef { QStringLiteral("TIPO"), FieldType::String, 1 },
            FieldDef { QStringLiteral("EMPRESA"), FieldType::Integer },
            FieldDef { QStringLiteral("DB"), FieldType::Integer },
            FieldDef { QStringLiteral("ERRO"), FieldType::Boolean },
            FieldDef { QStringLiteral("VALOR"), FieldType::Bcd, 0, 15, 2 },
            FieldDef { QStringLiteral("DATA"), FieldType::Date },
            FieldDef { QStringLiteral("CONTA"), FieldType::String, 10 },
        };
        // The field definitions must be in place before the dataset is created, and the appended
        // records give their values in the same order.
        dataset.createDataset();
        // CONTA is null in row 1 but an empty text in row 2, so a filter can tell IS NULL from =
        // ''.
        dataset.appendRecord(
            { u"2023", u"3.1.1", u"1", 0, 1, false, Decimal { 1050, 2 }, QDate(2023, 1, 31), Value() });
        dataset.appendRecord({ u"2024", u"3.1.2", u"0", 0, 2, true, Decimal { -500, 2 }, QDate(2024, 2, 29), u"" });
        dataset.appendRecord({ u"2024", u"4.1.0", u"1", 1, 1, false, Value(), Value(), u" x " });
        dataset.appendRecord({ u"2024", u"O'Brien", u"1", 0, 1, Value(), Decimal { 0, 2 }, QDate(2024, 3, 1), u"abc" });
    }

    // Returns the CODIGO of the visible rows in dataset order; it differs in all four, so it
    // identifies the row. Filtering is switched off again at the end, so the next text starts from
    // the full set.
    QStringList filtered(const QString &text)
    {
        dataset.setFilterText(text);
        dataset.setFiltered(true);
        QStringList codes;
        for (dataset.first(); !dataset.eof(); dataset.next())
            codes << dataset.fieldByName(QStringLiteral("CODIGO")).asString();
        dataset.setFiltered(false);
        return codes;
    }

    Dataset dataset;
};

} // namespace

TEST_F(FilterTest, SelectsTheRowsOfTheFilterTextsInUse)
{
    const QString row1 = QStringLiteral("3.1.1");
    const QString row2 = QStringLiteral("3.1.2");
    const QString row3 = QStringLiteral("4.1.0");
    const QString row4 = QStringLiteral("O'Brien");
    // Precedence example: EMPRESA = 0 OR EMPRESA = 1 AND DB = 2 takes rows 1, 2 and 4 by their
    // EMPRESA 0, and row 3 fails on its DB 1. If OR bound tighter, only row 2 would remain.
    const struct
    {
        const char16_t *text;
        QStringList expected;
    } cases[] = {
        { u" ANO = '2024'", { row2, row3, row4 } },
        { u" EMPRESA = '0' AND DB = '1' ", { row1, row4 } }, // numbers given as texts
        { u" (ANO = '2024') and (codigo like '3.1%') ", { row2 } },
        { u"codigo like '_.1._'", { row1, row2, row3 } },
        { u"codigo NOT LIKE '3%'", { row3, row4 } },
        { u"codigo like '%brien'", {} }, // LIKE is case-sensitive
        { u"UPPER(codigo) LIKE '%BRIEN'", { row4 } },
        { u"TRIM(CONTA) = '' OR CONTA IS NULL", { row1, row2 } },
        { u"CONTA IS NOT NULL", { row2, row3, row4 } },
        { u"((ERRO = TRUE) AND (TIPO = '0'))", { row2 } },
        { u"ERRO = FALSE OR VALOR > 10", { row1, row3 } },
        { u"VALOR >= 0 AND VALOR <> 0", { row1 } },
        { u"VALOR >= 0", { row1, row4 } }, // the boundary itself: row4's zero
        { u"VALOR <= 0", { row2, row4 } },
        { u"DATA >= '2024-03-01'", { row4 } },
        { u"VALOR < -1", { row2 } }, // null VALOR matches nothing
        { u"DATA > '2024-01-01'", { row2, row4 } },
        { u"DATA = '31/01/2023'", { row1 } },
        { u"CODIGO = 'O''Brien'", { row4 } },
        { u"EMPRESA = 0 OR EMPRESA = 1 AND DB = 2", { row1, row2, row4 } }, // AND binds tighter than OR
        { u"NOT (ANO = '2024')", { row1 } },
        { u"[ano] <> '2024'", { row1 } },
    };
    for (const auto &filterCase : cases)
        EXPECT_EQ(filtered(QString::fromUtf16(filterCase.text)), filterCase.expected)
            << QString::fromUtf16(filterCase.text).toStdString();
}

TEST_F(FilterTest, RefusesTextsItCannotRead)
{
    // Malformed texts are refused as soon as they are set, before filtering is switched on.
    for (const char16_t *text :
        { u"ANO = ", u"ANO = '2024", u"(ANO = '2024'", u"ANO = '1' XOR DB = 1", u"SOMA(VALOR) > 1", u"ANO # 1" })
        EXPECT_THROW(dataset.setFilterText(QString::fromUtf16(text)), DatasetError)
            << QString::fromUtf16(text).toStdString();
    // These two are well formed, but name an unknown field or compare an integer with a text that
    // is no number, so they go through the whole filtering run.
    EXPECT_THROW(filtered(QStringLiteral("NADA = 1")), DatasetError);
    EXPECT_THROW(filtered(QStringLiteral("EMPRESA = 'um'")), DatasetError);
    dataset.setFilterText(QString());
    dataset.setFiltered(true);
    EXPECT_EQ(dataset.recordCount(), 4); // an empty text lets every row through
}
