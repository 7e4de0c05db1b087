/*
 * Checks that a report layout survives being written to bytes and read back, and that unusable
 * bytes are refused with a message naming the reason. One sample layout feeds both tests: the
 * first compares it after a round trip, the second damages its written form by text replacement or
 * truncation. The replacements depend on the exact spelling of the writer's output and on values
 * in the sample, so the two must change together.
 */
#include "reportfixture.h"

#include "platform/report/layoutformat.h"

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Builds a layout with nested parts and values that can be told apart. The margins 5, 6, 7 and 8
// all differ, for example, so a reader that swapped two sides would change the bytes of the second
// write.
Layout sampleLayout()
{
    Layout layout;
    layout.name = QStringLiteral("Erros");
    layout.pipeline = QStringLiteral("XMLErros");
    layout.page.size = QSizeF(297, 210);
    layout.page.margins = QMarginsF(5, 6, 7, 8);
    Component memo
        = dataText(QStringLiteral("memoErro"), QStringLiteral("ERRO"), { 1, 2, 3, 4 }, QStringLiteral("#,0.00"));
    memo.type = ComponentType::Memo;
    memo.font = FontSpec { QStringLiteral("Tahoma"), 8, true, true, false, QColor(0x99, 0x33, 0x00) };
    memo.alignment = Qt::AlignJustify | Qt::AlignVCenter;
    memo.stretch = true;
    // The alpha of 128 makes the colour translucent, so a format that kept only red, green and
    // blue would lose it.
    memo.background = QColor(200, 200, 200, 128);
    memo.computed = QStringLiteral("textoErro");
    memo.shiftWithBand = true;
    Component region;
    region.type = ComponentType::Region;
    region.name = QStringLiteral("regiao");
    region.children = { label(QStringLiteral("lbl"), QStringLiteral("Tipo:"), { 0, 0, 10, 4 }) };
    Component line;
    line.type = ComponentType::Line;
    line.name = QStringLiteral("linha");
    line.linePosition = LinePosition::Bottom;
    line.penWidth = 0.5;
    line.stretchWithBand = true;
    Component image;
    image.type = ComponentType::Image;
    image.name = QStringLiteral("img");
    // The length is given because the data starts with a zero byte, where a C string would end: 3
    // control bytes and 6 characters make 9.
    image.image = QByteArray("\x00\x01\x02 bytes", 9);
    image.keepAspect = false;
    auto child = std::make_shared<Layout>();
    child->pipeline = QStringLiteral("Itens");
    Component subreport;
    subreport.type = ComponentType::Subreport;
    subreport.name = QStringLiteral("sub");
    subreport.subreport = child;
    subreport.masterField = QStringLiteral("A");
    subreport.linkField = QStringLiteral("B");
    subreport.keepTogether = true;
    // The height 12.5 is searched for in the written text by the test of damaged layouts; another
    // value here would leave that case undamaged.
    layout.detail = band(BandType::Detail, QStringLiteral("Detalhe"), 12.5, { memo, region, line, image, subreport });
    layout.detail.visible = false;
    layout.detail.beforePrint = QStringLiteral("AntesDetalhe");
    Group group;
    group.name = QStringLiteral("GrupoTipo");
    group.field = QStringLiteral("TIPO");
    group.keepTogether = true;
    group.beforePrint = QStringLiteral("AoQuebrar");
    group.header = band(BandType::GroupHeader, QStringLiteral("CabTipo"), 6);
    group.footer = band(BandType::GroupFooter, QStringLiteral("RodTipo"), 0);
    layout.groups = { group };
    return layout;
}

} // namespace

TEST(LayoutFormat, WritesAHeaderAndReadsBackEverything)
{
    const QByteArray bytes = writeLayout(sampleLayout());
    EXPECT_TRUE(bytes.startsWith("KAVOQZ-LAYOUT 1\n"));
    EXPECT_EQ(storedFormat(bytes), StoredFormat::Native);
    const Layout read = readLayout(bytes);
    // Writing the read layout again covers the stored fields without naming them. A field the
    // writer left out would be missing from both results, which is why single values are also
    // checked below.
    EXPECT_EQ(writeLayout(read), bytes);
    EXPECT_EQ(read.page.size, QSizeF(297, 210));
    // The lookup ignores case: the component was named "memoErro".
    const Component *memo = read.component(QStringLiteral("MEMOERRO"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->font, (FontSpec { QStringLiteral("Tahoma"), 8, true, true, false, QColor(0x99, 0x33, 0x00) }));
    EXPECT_EQ(memo->alignment, Qt::AlignJustify | Qt::AlignVCenter);
    EXPECT_EQ(memo->background, QColor(200, 200, 200, 128));
    // The label sits inside the region, so the lookup has to descend into children.
    EXPECT_EQ(read.component(QStringLiteral("lbl"))->text, u"Tipo:");
    EXPECT_EQ(read.component(QStringLiteral("img"))->image, QByteArray("\x00\x01\x02 bytes", 9));
    ASSERT_TRUE(read.component(QStringLiteral("sub"))->subreport);
    EXPECT_EQ(read.component(QStringLiteral("sub"))->subreport->pipeline, u"Itens");
    EXPECT_FALSE(read.detail.visible);
    EXPECT_TRUE(read.groups.at(0).keepTogether);
    // Names come in the order group hook, band hook, computed text of a component, and the list
    // comparison depends on that order.
    EXPECT_EQ(read.hookNames(), (QStringList { u"AoQuebrar"_qs, u"AntesDetalhe"_qs, u"textoErro"_qs }));
    EXPECT_TRUE(read.component(QStringLiteral("linha"))->stretchWithBand);
    EXPECT_TRUE(read.component(QStringLiteral("sub"))->keepTogether);
}

TEST(LayoutFormat, OtherFormatsAndDamagedBlobsAreRefusedWithAMessage)
{
    const QByteArray good = writeLayout(sampleLayout());
    // These copies are altered by plain text replacement. Where the searched text is absent the
    // copy stays readable, no exception comes, and the loop below reports it.
    QByteArray unknownType = good;
    unknownType.replace("\"type\": \"line\"", "\"type\": \"script\"");
    QByteArray hugeBand = good;
    // 1e300 is still a valid number to a parser, so the refusal has to come from a range check,
    // whose message names the field.
    hugeBand.replace("\"height\": 12.5", "\"height\": 1e300");
    QByteArray newer = good;
    newer.replace("KAVOQZ-LAYOUT 1", "KAVOQZ-LAYOUT 7");
    struct Case
    {
        QByteArray bytes;
        const char16_t *message;
    };
    // Half of a good layout keeps its header but cuts the content short. A header without its line
    // end, or with "x" for the version, is a header error, whereas bytes that do not start with
    // the header count as another format. The first entry is used again after the loop.
    const Case cases[] = {
        { QByteArray("\x01\x02\x03\x04 bytes", 10), u"outro formato" },
        { QByteArray("texto qualquer\r\n"), u"outro formato" },
        { good.left(good.size() / 2), u"truncado ou corrompido" },
        { QByteArray("KAVOQZ-LAYOUT 1"), u"cabeçalho" },
        { QByteArray("KAVOQZ-LAYOUT x\n{}"), u"cabeçalho" },
        { unknownType, u"tipo de componente desconhecido \"script\"" },
        { hugeBand, u"(height)" },
        { newer, u"versão mais nova" },
        { QByteArray(), u"Não há layout" },
    };
    for (const Case &c : cases) {
        try {
            readLayout(c.bytes);
            ADD_FAILURE() << c.bytes.left(30).toStdString();
        } catch (const ReportError &error) {
            // Only a fragment of each message is compared, so the wording around it may change.
            EXPECT_TRUE(error.message().contains(QString::fromUtf16(c.message))) << error.message().toStdString();
        }
    }
    EXPECT_EQ(storedFormat(cases[0].bytes), StoredFormat::Foreign);
    // Empty data is a state of its own and not a foreign format, although reading it is refused as
    // well.
    EXPECT_EQ(storedFormat(QByteArray()), StoredFormat::Empty);
}
