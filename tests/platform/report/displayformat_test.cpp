/*
 * Formats numbers, dates and field values with display masks and compares the text with Brazilian
 * conventions: a comma for decimals, dots between thousands, Portuguese month and day names. The
 * last test covers the fonts, from the substitute family name to the face that Qt really picks.
 */
#include "platform/report/displayformat.h"
#include "platform/report/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

using namespace platform::report;
using platform::data::Decimal;
using platform::data::FieldType;
using platform::data::Value;

TEST(DisplayFormat, NumberMasks)
{
    struct Case
    {
        // The number is unscaled divided by ten to the power of scale: 123456789 with scale 2 is
        // 1234567.89.
        qint64 unscaled;
        int scale;
        const char16_t *mask;
        const char16_t *expected;
    };
    const Case cases[] = {
        { 123456789, 2, u"#,0.00;-#,0.00", u"1.234.567,89" },
        { -123456789, 2, u"#,0.00;-#,0.00", u"-1.234.567,89" },
        { 12345, 2, u"#,0.00;-#,0.00", u"123,45" }, // three integer digits take no separator
        { -99999, 2, u"#,0.00;-#,0.00", u"-999,99" },
        { 100000, 2, u"#,0.00;-#,0.00", u"1.000,00" },
        { -5, 1, u"#,0.00;(#,0.00)", u"(0,50)" },
        { 0, 0, u"#,0.00;-#,0.00;-", u"-" },
        { 4, 3, u"#,0.00;-#,0.00;zero", u"zero" }, // rounds to zero
        { 123456, 2, u"$#,0.00", u"R$ 1.234,56" },
        { -123456, 2, u"$#,0.00", u"-R$ 1.234,56" },
        { 7, 0, u"000", u"007" },
        { 12345, 0, u"000", u"12345" },
        { 5, 1, u"#.##", u",5" },
        { 125, 3, u"0.0#", u"0,13" }, // half away from zero
        { -125, 3, u"0.00", u"-0,13" },
        { -1, 3, u"0.00", u"0,00" },
        { 1234567, 0, u"#,##0", u"1.234.567" },
        { 100, 0, u"0 'itens'", u"100 itens" },
        { 12, 1, u"0.0%", u"1,2%" },
    };
    // Rounding comes before the choice of section and sign. 0.004 becomes 0.00 and takes the third
    // section, "zero"; -0.001 becomes "0,00" without a minus. With no section for negatives, the
    // minus goes before the currency sign. The percent sign is only added: 1.2 gives "1,2%", not
    // "120,0%".
    for (const Case &c : cases) {
        EXPECT_EQ(
            formatNumber(Decimal { c.unscaled, c.scale }, QString::fromUtf16(c.mask)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.mask).toStdString();
    }
}

TEST(DisplayFormat, DateMasks)
{
    // Day, month, hour, minute and second are all single digits and all different, so a missing
    // zero or a swapped field shows. In "dd/mm/yyyy hh:mm" the first mm gives month 03 and the
    // second gives minutes 05.
    const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5, 4));
    struct Case
    {
        const char16_t *mask;
        const char16_t *expected;
    };
    const Case cases[] = {
        { u"dd/mm/yyyy", u"07/03/2026" },
        { u"d/m/yy", u"7/3/26" },
        { u"dd 'de' mmmm 'de' yyyy", u"07 de março de 2026" },
        { u"mmm/yyyy", u"mar/2026" },
        { u"MMMM", u"março" },
        { u"dddd", u"sábado" },
        { u"hh:nn:ss", u"09:05:04" },
        { u"hh:mm", u"09:05" }, // minutes after hours
        { u"dd/mm/yyyy hh:mm", u"07/03/2026 09:05" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatDateTime(moment, QString::fromUtf16(c.mask)), QString::fromUtf16(c.expected));
}

TEST(DisplayFormat, ValuesWithoutMaskAreTheColumnText)
{
    // 1234.50 without a mask loses its last zero and has no thousands separator; the same value
    // with a mask below gives "1.234,50".
    EXPECT_EQ(formatValue(Value(Decimal { 123450, 2 }), FieldType::Bcd, {}), u"1234,5");
    EXPECT_EQ(formatValue(Value(QDate(2026, 1, 2)), FieldType::Date, {}), u"02/01/2026");
    EXPECT_EQ(formatValue(Value(Decimal { 123450, 2 }), FieldType::Bcd, QStringLiteral("#,0.00")), u"1.234,50");
    EXPECT_EQ(formatValue(Value(1.5), FieldType::Float, QStringLiteral("0.00")), u"1,50");
    EXPECT_EQ(formatValue(Value(QDate(2026, 1, 2)), FieldType::Date, QStringLiteral("mmmm")), u"janeiro");
    // A null value gives empty text even with a mask, not "0,00".
    EXPECT_EQ(formatValue(Value(), FieldType::Bcd, QStringLiteral("#,0.00")), QString());
}

TEST(Fonts, MissingFamiliesMapToPackagedOnes)
{
    EXPECT_EQ(substituteFamily(QStringLiteral("Arial")), u"Liberation Sans");
    EXPECT_EQ(substituteFamily(QStringLiteral("TAHOMA")), u"DejaVu Sans Condensed");
    EXPECT_EQ(substituteFamily(QStringLiteral("Roman 20cpi")), u"DejaVu Serif Condensed");
    EXPECT_EQ(substituteFamily(QStringLiteral("DejaVu Sans")), u"DejaVu Sans");
    // A serif face the system lacks is drawn with a serif one, not the system's default sans serif.
    for (const char *serif : { "Bookman Old Style", "Book Antiqua", "Georgia", "Garamond" }) {
        FontSpec fonte;
        fonte.family = QString::fromLatin1(serif);
        // The expected family depends on the machine: a face that is installed must be used as it
        // is. QFontInfo reports the font actually matched, so Liberation Serif has to be installed
        // wherever one of these is missing.
        const QString esperada = QFontDatabase::hasFamily(fonte.family) ? fonte.family : u"Liberation Serif"_qs;
        EXPECT_EQ(QFontInfo(resolveFont(fonte)).family(), esperada) << serif;
    }
}
