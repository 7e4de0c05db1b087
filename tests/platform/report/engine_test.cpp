/*
 * Renders small report layouts over account rows and checks the finished pages: which texts they
 * hold, in what order and at what height in millimetres. The tests start from one grouped layout,
 * change the part under test, fill data sets and call renderReport, whose Document holds the
 * placed items page by page. A data set is registered under the pipeline name the layout uses, and
 * rows added afterwards still reach the print. The last test goes through Report instead, to check
 * which stored layouts it accepts. Expected positions follow from the band heights, so changing
 * the shared layout moves numbers in many tests.
 */
#include "reportfixture.h"

#include "platform/report/engine.h"
#include "platform/report/fonts.h"
#include "platform/report/layoutformat.h"
#include "platform/report/report.h"
#include "platform/report/textshaper.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform::report;
using platform::data::Dataset;

namespace {

// A4 with margins of 10 mm: 277 mm for header (10), body and footer (10); detail rows of 10 mm, so 25 per page.
Layout groupedLayout()
{
    // The pipeline name has to equal the one Fixture registers, and the tests find items by
    // component name, so renaming anything here breaks lookups below. Each call returns a fresh
    // layout by value, which a test may change freely.
    Layout layout;
    layout.pipeline = QStringLiteral("Contas");
    layout.page.margins = QMarginsF(10, 10, 10, 10);
    layout.pageHeader = band(BandType::PageHeader, QStringLiteral("Cabecalho"), 10,
        { label(QStringLiteral("lblTitulo"), QStringLiteral("RELATÓRIO"), { 0, 0, 100, 5 }) });
    // Page number and count in one text, as in "Página 1 de 3". The footer starts at 297 - 10 - 10
    // = 277 mm and the text 2 mm below that, hence the 279 mm in the first test.
    Component pages;
    pages.type = ComponentType::SystemVariable;
    pages.name = QStringLiteral("varPagina");
    pages.systemVariable = SystemVariableType::PageNumberOfCount;
    pages.rect = { 150, 2, 40, 5 };
    layout.pageFooter = band(BandType::PageFooter, QStringLiteral("Rodape"), 10, { pages });
    // ID comes before VALOR and the items of a page keep this order, so in texts() an amount
    // stands right after its id. The first subreport test counts on that when it looks two places
    // past an id.
    layout.detail = band(BandType::Detail, QStringLiteral("Detalhe"), 10,
        { dataText(QStringLiteral("dbId"), QStringLiteral("ID"), { 0, 0, 50, 5 }),
            dataText(
                QStringLiteral("dbValor"), QStringLiteral("VALOR"), { 100, 0, 40, 5 }, QStringLiteral("#,0.00")) });
    Group group;
    group.name = QStringLiteral("GrupoTipo");
    group.field = QStringLiteral("TIPO");
    group.header = band(BandType::GroupHeader, QStringLiteral("CabGrupo"), 10,
        { dataText(QStringLiteral("dbTipo"), QStringLiteral("TIPO"), { 0, 0, 50, 5 }) });
    Component sum;
    sum.type = ComponentType::Variable;
    sum.name = QStringLiteral("varSomaGrupo");
    sum.field = QStringLiteral("VALOR");
    // The mask is written with a comma for thousands and a point for decimals, but the text comes
    // out the Brazilian way round: 1234.56 prints as 1.234,56.
    sum.mask = QStringLiteral("#,0.00");
    // Naming the group makes the sum start again with each run of TIPO. With 1.234,56 and 1,00 in
    // A and -0,50 in B, the footers show 1.235,56 and -0,50.
    sum.resetGroup = group.name;
    sum.rect = { 100, 0, 40, 5 };
    group.footer = band(BandType::GroupFooter, QStringLiteral("RodGrupo"), 10, { sum });
    layout.groups = { group };
    // The copy keeps field, mask and place but has no reset group, so it adds up over the whole
    // print: the same three rows give 1.235,06. The sum already stored in the group footer is not
    // affected.
    Component total = sum;
    total.name = QStringLiteral("varTotal");
    total.resetGroup.clear();
    layout.summary = band(BandType::Summary, QStringLiteral("Sumario"), 10, { total });
    return layout;
}

// An account data set registered as "Contas". The order of the members matters: contas is built
// first, so it exists when the constructor registers it, and destroyed last, so it outlives the
// pipelines that refer to it.
struct Fixture
{
    std::unique_ptr<platform::data::ClientDataSet> contas = accountsDataset();
    Pipelines pipelines;

    Fixture() { pipelines.add(QStringLiteral("Contas"), *contas); }

    // count rows of type tipo, ids tipo + number, each worth 1,00
    void rows(const QString &tipo, int count)
    {
        // Amounts are passed in hundredths, so 100 is 1,00 and n rows sum to n,00. The numbers
        // start at 1 in each call: a second call with the same tipo would repeat the ids, and
        // topOf would find only the first of them.
        for (int i = 1; i <= count; ++i)
            addAccount(*contas, tipo, tipo + QString::number(i), 100);
    }
};

// Gives the top edge, in millimetres from the edge of the paper, of the first item with this
// component name and exactly this text. Where a text occurs more than once on a page, the first in
// printing order decides.
double topOf(const Page &page, const QString &component, const QString &text)
{
    for (const PageItem &item : page.items) {
        if (item.component == component && item.text == text)
            return item.rect.top();
    }
    // No item is expected above the paper, so -1 means not found. It fails the exact and the
    // greater-than comparisons the tests make with the result.
    return -1;
}

// A memo of 8 points on the field TEXTO that stretches its band, in `largura` millimetres at 5 mm.
Component memoTexto(double largura)
{
    // From 5 mm with a height of 4 the memo ends at 9 mm. A label placed at 9 mm therefore stands
    // directly below it and has to move as soon as the memo grows. The width decides how many
    // lines there are.
    Component memo;
    memo.type = ComponentType::Memo;
    memo.name = QStringLiteral("memoTexto");
    memo.field = QStringLiteral("TEXTO");
    memo.rect = { 0, 5, largura, 4 };
    memo.stretch = true;
    memo.font.size = 8;
    return memo;
}

} // namespace

TEST(ReportEngine, GroupsWithSumsAndPageCount)
{
    Fixture f;
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A1"), 123456);
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A2"), 100);
    addAccount(*f.contas, QStringLiteral("B"), QStringLiteral("B1"), -50);
    const Document document = renderReport(groupedLayout(), f.pipelines);
    ASSERT_EQ(document.pageCount(), 1);
    // The whole page in printing order, so a missing, extra or misplaced text fails. After the
    // title come the group's value, then id and amount for each row, then the group's sum; the
    // total stands before the page footer.
    EXPECT_EQ(document.pages[0].texts(),
        texts({ u"RELATÓRIO", u"A", u"A1", u"1.234,56", u"A2", u"1,00", u"1.235,56", u"B", u"B1", u"-0,50", u"-0,50",
            u"1.235,06", u"Página 1 de 1" }));
    // Bands follow one another from the top margin.
    EXPECT_DOUBLE_EQ(topOf(document.pages[0], QStringLiteral("dbTipo"), QStringLiteral("A")), 20);
    EXPECT_DOUBLE_EQ(topOf(document.pages[0], QStringLiteral("dbId"), QStringLiteral("A1")), 30);
    EXPECT_DOUBLE_EQ(topOf(document.pages[0], QStringLiteral("varPagina"), QStringLiteral("Página 1 de 1")), 279);
}

TEST(ReportEngine, PagesBreakAndCountInTwoPasses)
{
    Fixture f;
    f.rows(QStringLiteral("A"), 60); // header + 60 details + footer + summary: 63 bands of 10 mm, 25 a page
    const Document document = renderReport(groupedLayout(), f.pipelines);
    ASSERT_EQ(document.pageCount(), 3);
    // The first page already has to say "de 3", though the count is known only when the last band
    // has been placed. The title must be there exactly once a page, so the page header is neither
    // forgotten nor doubled.
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(document.pages[std::size_t(page)].textsOf(QStringLiteral("varPagina")),
            QStringList { QStringLiteral("Página %1 de 3").arg(page + 1) });
        EXPECT_EQ(document.pages[std::size_t(page)].textsOf(QStringLiteral("lblTitulo")).size(), 1);
    }
    // The group header takes one of the 25 places on the first page, which leaves 24 rows. The
    // second page holds A25 to A49, the third A50 to A60 with the group footer and the summary.
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("dbId")).last(), u"A24");
    EXPECT_EQ(document.pages[1].textsOf(QStringLiteral("dbId")).first(), u"A25");
    EXPECT_EQ(document.pages[2].textsOf(QStringLiteral("varTotal")), texts({ u"60,00" }));
}

// A group whose header repeats: each further page of a run begins with the run's header, below the page header;
// the next run's pages with its own; the flag survives a stored layout.
TEST(ReportEngine, AGroupHeaderThatRepeatsOpensEachFurtherPageOfItsRun)
{
    for (const bool repete : { false, true }) {
        SCOPED_TRACE(repete);
        Fixture f;
        f.rows(QStringLiteral("A"), 30);
        f.rows(QStringLiteral("B"), 30);
        Layout layout = groupedLayout();
        layout.groups[0].reprintHeader = repete;
        // The print below uses the layout that was read back, so a setting lost in the stored form
        // would show in the pages as well as in the direct comparison.
        const Layout lido = readLayout(writeLayout(layout));
        EXPECT_EQ(lido.groups[0].reprintHeader, repete);
        const Document document = renderReport(lido, f.pipelines);
        ASSERT_EQ(document.pageCount(), 3);
        EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("dbTipo")), texts({ u"A" }));
        // Without the repeat this page holds A25 to A30, A's footer, B's header and B1 to B17.
        // With it A's header takes the first place and the page ends at B16. The third page has
        // room to spare, so both prints have three.
        EXPECT_EQ(
            document.pages[1].textsOf(QStringLiteral("dbTipo")), repete ? texts({ u"A", u"B" }) : texts({ u"B" }));
        // B's header was first printed on the second page, and no group begins on the third, so it
        // appears here only as a repeat.
        EXPECT_EQ(document.pages[2].textsOf(QStringLiteral("dbTipo")), repete ? texts({ u"B" }) : QStringList());
        if (repete) {
            // The repeated header takes the 10 mm below the page header, 20 to 30 mm, and the
            // first row of the page follows at 30.
            EXPECT_DOUBLE_EQ(topOf(document.pages[1], QStringLiteral("dbTipo"), QStringLiteral("A")), 20);
            EXPECT_DOUBLE_EQ(topOf(document.pages[1], QStringLiteral("dbId"), QStringLiteral("A25")), 30);
        }
        // Printing a header again must not count rows again: 60 rows of 1,00 stay 60,00.
        EXPECT_EQ(document.pages[2].textsOf(QStringLiteral("varTotal")), texts({ u"60,00" }));
    }
}

TEST(ReportEngine, KeepTogetherMovesAGroupThatFitsOnANewPage)
{
    for (const bool keepTogether : { false, true }) {
        Fixture f;
        f.rows(QStringLiteral("A"), 20); // 220 mm of 257
        f.rows(QStringLiteral("B"), 3); // needs 50 mm, 37 are left
        Layout layout = groupedLayout();
        layout.groups[0].keepTogether = keepTogether;
        const Document document = renderReport(layout, f.pipelines);
        ASSERT_EQ(document.pageCount(), 2);
        const QStringList firstPageTypes = document.pages[0].textsOf(QStringLiteral("dbTipo"));
        // B needs header, three rows and footer, 10 + 30 + 10 mm, and moves as a whole. Without
        // the flag its header, B1 and B2 still fill 30 of the 37 mm left on the first page, so
        // both types appear there.
        if (keepTogether) {
            EXPECT_EQ(firstPageTypes, texts({ u"A" }));
            EXPECT_EQ(document.pages[1].textsOf(QStringLiteral("dbId")), texts({ u"B1", u"B2", u"B3" }));
        } else {
            EXPECT_EQ(firstPageTypes, texts({ u"A", u"B" }));
        }
    }
}

TEST(ReportEngine, GroupOnNewPageAndVisibilityByName)
{
    Fixture f;
    f.rows(QStringLiteral("A"), 2);
    f.rows(QStringLiteral("B"), 2);
    f.rows(QStringLiteral("C"), 1);
    Layout layout = groupedLayout();
    // Each group starts on a page of its own, but the first one must not leave an empty page
    // before it: three groups give three pages.
    layout.groups[0].newPage = true;
    // Names of bands and components match without regard to case, and the result says whether the
    // name was found. A caller can tell a misspelt name by the false it gets back.
    EXPECT_TRUE(layout.setVisible(QStringLiteral("rodgrupo"), false));
    EXPECT_TRUE(layout.setVisible(QStringLiteral("DBVALOR"), false));
    EXPECT_FALSE(layout.setVisible(QStringLiteral("naoExiste"), false));
    const Document document = renderReport(layout, f.pipelines);
    ASSERT_EQ(document.pageCount(), 3);
    // Hiding the band RodGrupo takes its sum with it, and hiding dbValor takes only the amounts,
    // so the ids remain.
    EXPECT_EQ(document.pages[1].texts(), texts({ u"RELATÓRIO", u"B", u"B1", u"B2", u"Página 2 de 3" }));
    // The summary's total still counts every row, hidden footers or not.
    EXPECT_EQ(document.pages[2].textsOf(QStringLiteral("varTotal")), texts({ u"5,00" }));
}

TEST(ReportEngine, SubreportsListTheirOwnRowsLinkedToTheMasterRow)
{
    Fixture f;
    f.rows(QStringLiteral("A"), 2);
    // In this data set TIPO carries the id of a master row and ID the text of the item. The two
    // rows for A2 are not next to each other, so the link has to pick them out of the whole set
    // and keep their order.
    auto itens = accountsDataset();
    addAccount(*itens, QStringLiteral("A2"), QStringLiteral("item x"), 1);
    addAccount(*itens, QStringLiteral("A1"), QStringLiteral("item y"), 1);
    addAccount(*itens, QStringLiteral("A2"), QStringLiteral("item z"), 1);
    f.pipelines.add(QStringLiteral("Itens"), *itens);

    auto child = std::make_shared<Layout>();
    child->pipeline = QStringLiteral("Itens");
    child->detail = band(BandType::Detail, QStringLiteral("DetItem"), 5,
        { dataText(QStringLiteral("dbItem"), QStringLiteral("ID"), { 10, 0, 50, 5 }) });
    Component subreport;
    subreport.type = ComponentType::Subreport;
    subreport.name = QStringLiteral("subItens");
    subreport.subreport = child;
    // masterField names a field of the child's rows and linkField one of the master row being
    // printed: a row of Itens is listed when its TIPO equals the ID of the current account.
    subreport.masterField = QStringLiteral("TIPO");
    subreport.linkField = QStringLiteral("ID");
    // The height is 0 because the listed rows decide how far the band grows. A1 stands at 30 mm
    // and its one row of 5 mm runs from 40 to 45, so A2 starts at 45.
    subreport.rect = { 0, 10, 190, 0 }; // below the band's own line
    Layout layout = groupedLayout();
    layout.detail.components.append(subreport);

    const Document document = renderReport(layout, f.pipelines);
    const QStringList placed = document.pages[0].texts();
    // An id is followed by its amount, so the linked rows begin two places after it: one row for
    // A1, two for A2.
    const qsizetype a1 = placed.indexOf(u"A1");
    const qsizetype a2 = placed.indexOf(u"A2");
    EXPECT_EQ(placed.mid(a1 + 2, 1), texts({ u"item y" }));
    EXPECT_EQ(placed.mid(a2 + 2, 2), texts({ u"item x", u"item z" }));
    // The next detail starts below the subreport's rows.
    EXPECT_DOUBLE_EQ(topOf(document.pages[0], QStringLiteral("dbId"), QStringLiteral("A2")), 45);
}

TEST(ReportEngine, MemosWrapStretchTheirBandAndJustifyAllButTheLastLine)
{
    Fixture f;
    const QString longText = QStringLiteral("palavra ").repeated(60).trimmed();
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A1"), 1, longText);
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A2"), 1, QStringLiteral("curto"));
    Layout layout = groupedLayout();
    Component memo = memoTexto(80);
    memo.alignment = Qt::AlignJustify;
    layout.detail.components.append(memo);
    // Stands below the memo: pushed down as far as the memo grows.
    layout.detail.components.append(label(QStringLiteral("lblAbaixo"), QStringLiteral("abaixo"), { 100, 9, 20, 1 }));

    const Document document = renderReport(layout, f.pipelines);
    // The pointers refer to items inside document and are valid as long as it lives. The items
    // come in printing order, first the lines of the long text and then the single line "curto",
    // so index size() - 2 is the last line of the long text.
    std::vector<const PageItem *> lines;
    for (const PageItem &item : document.pages[0].items) {
        if (item.component == u"memoTexto")
            lines.push_back(&item);
    }
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines.front()->text.split(u' ').first(), u"palavra");
    // Stops before the last line of the long text and before "curto". The bound is written as i +
    // 2 because size() is unsigned and a subtraction would wrap on a list that is too short.
    for (std::size_t i = 0; i + 2 < lines.size(); ++i)
        EXPECT_TRUE(lines[i]->justify);
    EXPECT_FALSE(lines[lines.size() - 2]->justify); // the last line of the long text
    EXPECT_EQ(lines.back()->text, u"curto");
    // The top of A2 shows where the first band ended. Without growth that would be 40 mm. The 1e-6
    // in the comparisons allows for rounding when millimetres are added up.
    const double a2 = topOf(document.pages[0], QStringLiteral("dbId"), QStringLiteral("A2"));
    EXPECT_GT(a2, lines[lines.size() - 2]->rect.bottom() - 1e-6);
    EXPECT_GT(a2, 40.0);
    const double below = topOf(document.pages[0], QStringLiteral("lblAbaixo"), QStringLiteral("abaixo"));
    EXPECT_GE(below, lines[lines.size() - 2]->rect.bottom() - 1e-6);
    EXPECT_DOUBLE_EQ(a2, below + 1); // the band ends with the shifted label
}

// A word longer than its line breaks where the line ends: every character is printed, none beyond the memo's width.
TEST(ReportEngine, AWordLongerThanTheLineBreaksOverSeveralLines)
{
    Fixture f;
    // The letters run through the alphabet, so neighbours differ, and a character lost, doubled or
    // swapped at a line break changes the joined text.
    QString palavra;
    for (int i = 0; i < 1900; ++i) // the field holds 2,000 characters
        palavra.append(QChar(u'a' + i % 26));
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A1"), 1,
        QStringLiteral("início ") + palavra + QStringLiteral(" fim"));
    Layout layout = groupedLayout();
    const Component memo = memoTexto(80);
    layout.detail.components.append(memo);

    const Document document = renderReport(layout, f.pipelines);
    QStringList lines;
    // Lines are gathered from all pages, so the checks do not depend on how many pages the memo
    // takes.
    for (const Page &page : document.pages)
        lines += page.textsOf(QStringLiteral("memoTexto"));
    ASSERT_GT(lines.size(), 20);
    // The long word does not start in the space left after "início". It begins on a line of its
    // own and is cut from there.
    EXPECT_EQ(lines.first(), u"início");
    EXPECT_EQ(lines.mid(1).join(QString()), palavra + QStringLiteral(" fim")); // the word's end shares its line
    TextShaper &shaper = TextShaper::of(resolveFont(memo.font));
    // Converts the memo's 80 mm to the unit of the shaper: an inch is 25.4 mm and holds
    // measuringDpi units. The 1 added or taken off below leaves room for rounding.
    const double width = 80 * measuringDpi / 25.4;
    // The first line holds only the short word and the last one ends the text, so neither is
    // measured. The line before the last is held to the upper limit alone.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_LE(shaper.width(lines[i]), width + 1) << i;
        if (i + 2 < lines.size()) { // full lines: the next character would not fit
            EXPECT_GT(shaper.width(lines[i] + lines[i + 1].left(1)), width - 1) << i;
        }
    }
}

// A memo taller than a page goes on over the next pages, line after line, and what stands below it follows its
// last line.
TEST(ReportEngine, AStretchingMemoTallerThanAPageGoesOnOverTheNextPages)
{
    Fixture f;
    // Numbered words of equal length, p0001 to p0330. The printed lines are later split and
    // compared with this list, so a word lost, repeated or out of turn at a page break shows at
    // once.
    QStringList words;
    for (int i = 1; i <= 330; ++i)
        words.append(QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0')));
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A1"), 1, words.join(u' '));
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A2"), 1, QStringLiteral("curto"));
    Layout layout = groupedLayout();
    const Component memo = memoTexto(15); // two words a line: three pages
    layout.detail.components.append(memo);
    layout.detail.components.append(label(QStringLiteral("lblAbaixo"), QStringLiteral("abaixo"), { 100, 9, 20, 1 }));

    const Document document = renderReport(layout, f.pipelines);
    ASSERT_GE(document.pages.size(), 3u);
    // 297 - 10 - 10 = 277 mm. Memo lines have to end there, while the footer's own items may reach
    // down to the lower margin at 287 mm, which is why the loop checks two limits.
    const double bottom = layout.page.size.height() - 10 - 10; // above the footer
    QStringList printed;
    std::size_t lastPage = 0;
    double lastLine = 0;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        // A page that holds nothing but a part of the memo still gets its page footer, and only
        // one.
        EXPECT_EQ(document.pages[p].textsOf(QStringLiteral("varPagina")).size(), 1u) << p;
        for (const PageItem &item : document.pages[p].items) {
            EXPECT_LE(item.rect.bottom(), layout.page.size.height() - 10 + 1e-6) << item.component.toStdString();
            // The short text belongs to the second row and would spoil both the word list and the
            // position of the last line.
            if (item.component != u"memoTexto" || item.text == u"curto")
                continue;
            EXPECT_LE(item.rect.bottom(), bottom + 1e-6) << p;
            printed.append(item.text.split(u' ', Qt::SkipEmptyParts));
            // Both values are overwritten line by line, so after the loops they give the page and
            // the bottom edge of the long memo's last line.
            lastPage = p;
            lastLine = item.rect.bottom();
        }
    }
    EXPECT_EQ(printed, words);
    EXPECT_GT(lastPage, 0u);
    const Page &last = document.pages[lastPage];
    const double below = topOf(last, QStringLiteral("lblAbaixo"), QStringLiteral("abaixo"));
    EXPECT_GE(below, lastLine - 1e-6);
    // The next row follows the band's end on the page where it ended.
    EXPECT_DOUBLE_EQ(topOf(last, QStringLiteral("dbId"), QStringLiteral("A2")), below + 1);
    EXPECT_EQ(last.textsOf(QStringLiteral("memoTexto")).count(QStringLiteral("curto")), 1);
}

// The layout has two separate mistakes, a field in the detail and a pipeline in the summary. One
// message has to name both, so the check goes over the whole layout and does not stop at the first
// find.
TEST(ReportEngine, MissingPipelinesAndFieldsAreNamedBeforeAnythingPrints)
{
    Fixture f;
    Layout layout = groupedLayout();
    layout.detail.components.append(dataText(QStringLiteral("dbX"), QStringLiteral("NAOHA"), { 0, 0, 5, 5 }));
    Component other = dataText(QStringLiteral("dbY"), QStringLiteral("NOME"), { 0, 0, 5, 5 });
    other.pipeline = QStringLiteral("Cliente");
    layout.summary.components.append(other);
    try {
        renderReport(layout, f.pipelines);
        // Reached only when renderReport returns normally. An exception of another type is not
        // caught here and fails the test as well, so only a ReportError gets through.
        FAIL() << "no error";
    } catch (const ReportError &error) {
        EXPECT_TRUE(error.message().contains(u"o campo \"NAOHA\" não existe no pipeline \"Contas\""));
        EXPECT_TRUE(error.message().contains(u"o pipeline \"Cliente\" não existe"));
    }
}

// Without rows no group opens, so neither its header nor its footer prints. The page header and
// footer are still there, and the total reads 0,00 instead of staying blank.
TEST(ReportEngine, EmptyDataPrintsHeadersAndSummaryOnOnePage)
{
    Fixture f;
    const Document document = renderReport(groupedLayout(), f.pipelines);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].texts(), texts({ u"RELATÓRIO", u"0,00", u"Página 1 de 1" }));
}

TEST(ReportEngine, PicturesThatCannotBeReadAreLeftOutWithAWarning)
{
    Fixture f;
    f.rows(QStringLiteral("A"), 1);
    Layout layout = groupedLayout();
    Component broken;
    broken.type = ComponentType::Image;
    broken.name = QStringLiteral("imgLogo");
    broken.image = QByteArray("\x89PNG garbage");
    broken.rect = { 0, 0, 20, 10 };
    // A copy, to get the same type and rectangle; its bytes are replaced below. That must be done
    // before band() is called, since the list passed to it holds copies of the components.
    Component good = broken;
    good.name = QStringLiteral("imgBom");
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The buffer writes straight into good.image, so the component holds the encoded picture once
    // save has returned.
    QBuffer buffer(&good.image);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    layout.title = band(BandType::Title, QStringLiteral("Titulo"), 10, { broken, good });

    const Document document = renderReport(layout, f.pipelines);
    // An unreadable picture costs only itself: the print goes on, the warning names the component,
    // and no image item is left on the page for it.
    EXPECT_EQ(document.warnings, texts({ u"Não foi possível ler a imagem do componente \"imgLogo\"." }));
    int images = 0;
    for (const PageItem &item : document.pages[0].items) {
        if (item.kind == PageItem::Kind::Image) {
            ++images;
            EXPECT_EQ(item.component, u"imgBom");
            // The picture has 40 x 10 pixels. The smaller of 20 / 40 and 10 / 10 sets the scale,
            // 0.5, which gives 20 x 5 mm.
            EXPECT_DOUBLE_EQ(item.rect.width(), 20); // 4:1 kept inside 20 x 10
            EXPECT_DOUBLE_EQ(item.rect.height(), 5);
        }
    }
    EXPECT_EQ(images, 1);
}

TEST(ReportEngine, DateAndTimeVariablesUseThePrintMoment)
{
    Fixture f;
    Layout layout = groupedLayout();
    Component date;
    date.type = ComponentType::SystemVariable;
    date.name = QStringLiteral("varData");
    date.systemVariable = SystemVariableType::Date;
    date.rect = { 0, 0, 30, 5 };
    // The time keeps the rectangle of the date. That they overlap does not matter, as the texts
    // are looked up by component name.
    Component time = date;
    time.name = QStringLiteral("varHora");
    time.systemVariable = SystemVariableType::Time;
    Component written = date;
    written.name = QStringLiteral("varExtenso");
    // Quoted text is copied as it stands, so the letters of "de" are not read as day codes. The
    // four letters mmmm give the month's full name, in Portuguese.
    written.mask = QStringLiteral("dd 'de' mmmm 'de' yyyy");
    written.rect = { 40, 0, 60, 5 };
    layout.title = band(BandType::Title, QStringLiteral("Titulo"), 10, { date, time, written });
    // Fixing the moment keeps the expected texts independent of the day the test runs. Without a
    // mask the date prints as 17/12/2026 and the time as 23:04, leaving out the 5 seconds.
    RenderOptions options;
    options.now = QDateTime(QDate(2026, 12, 17), QTime(23, 4, 5));
    const Document document = renderReport(layout, f.pipelines, options);
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("varData")), texts({ u"17/12/2026" }));
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("varHora")), texts({ u"23:04" }));
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("varExtenso")), texts({ u"17 de dezembro de 2026" }));
}

namespace {

// A total that prints with two decimals. Its place decides which rows it covers: in a title or
// group header those to come, in a summary those already printed. It names no reset group, and a
// caller that wants another mask changes it afterwards.
Component variable(const QString &name, const QString &field, QRectF rect, CalcType calc = CalcType::Sum)
{
    Component component;
    component.type = ComponentType::Variable;
    component.name = name;
    component.field = field;
    component.calc = calc;
    component.mask = QStringLiteral("#,0.00");
    component.rect = rect;
    return component;
}

// Lists the child's rows whose TIPO equals the ID of the master row. The pointer is moved into the
// component, which shares the child layout instead of copying it. Callers pass a height of 0, as
// the rows decide it.
Component subreportOf(const QString &name, std::shared_ptr<Layout> child, QRectF rect)
{
    Component component;
    component.type = ComponentType::Subreport;
    component.name = name;
    component.subreport = std::move(child);
    component.masterField = QStringLiteral("TIPO");
    component.linkField = QStringLiteral("ID");
    component.rect = rect;
    return component;
}

} // namespace

TEST(ReportEngine, SumsInTitlesAndGroupHeadersAreThoseOfTheRowsThatFollow)
{
    // Two levels: TIPO, then TEXTO; header sums look ahead over their run, the footer sums add up as before.
    Fixture f;
    // The amounts 1, 2, 4 and 8 make each sum tell which rows went into it: 7 can only be A1 to
    // A3, and 3 only A1 and A2.
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A1"), 100, QStringLiteral("x"));
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A2"), 200, QStringLiteral("x"));
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A3"), 400, QStringLiteral("y"));
    addAccount(*f.contas, QStringLiteral("B"), QStringLiteral("B1"), 800, QStringLiteral("x"));
    Layout layout = groupedLayout();
    // Page header, page footer and the detail's amount are taken out, so the expected list holds
    // only group values, ids and totals.
    layout.pageHeader.components.clear();
    layout.pageFooter.components.clear();
    layout.detail.components.removeLast();
    layout.groups[0].header.components.append(
        variable(QStringLiteral("varCabTipo"), QStringLiteral("VALOR"), { 100, 0, 40, 5 }));
    Group inner;
    inner.name = QStringLiteral("GrupoTexto");
    inner.field = QStringLiteral("TEXTO");
    inner.header = band(BandType::GroupHeader, QStringLiteral("CabTexto"), 5,
        { dataText(QStringLiteral("dbTexto"), QStringLiteral("TEXTO"), { 0, 0, 20, 5 }),
            variable(QStringLiteral("varCabTexto"), QStringLiteral("VALOR"), { 100, 0, 40, 5 }),
            variable(QStringLiteral("varCabConta"), {}, { 150, 0, 20, 5 }, CalcType::Count) });
    // The order in the list is the nesting: groups[0] is the outer group on TIPO, groups[1] the
    // inner one on TEXTO.
    layout.groups.append(inner);
    // Under the helper's mask the count would print as 2,00. The change goes to layout.groups
    // because inner has already been copied there.
    layout.groups[1].header.components[2].mask = QStringLiteral("0");
    layout.title = band(BandType::Title, QStringLiteral("Titulo"), 5,
        { variable(QStringLiteral("varTitulo"), QStringLiteral("VALOR"), { 0, 0, 40, 5 }) });

    const Document document = renderReport(layout, f.pipelines);
    ASSERT_EQ(document.pageCount(), 1);
    // Title 15,00 over all rows; A with 7,00; x with 3,00 from 2 rows; y with 4,00 from 1 row; A's
    // footer 7,00; B and its x with 8,00 each; B's footer 8,00; summary 15,00. Totals above and
    // below the rows agree.
    EXPECT_EQ(document.pages[0].texts(),
        texts({ u"15,00", u"A", u"7,00", u"x", u"3,00", u"2", u"A1", u"A2", u"y", u"4,00", u"1", u"A3", u"7,00", u"B",
            u"8,00", u"x", u"8,00", u"1", u"B1", u"8,00", u"15,00" }));
}

TEST(ReportEngine, HeaderTotalsFollowAHookThatChangesTheirVariableAndStopAtASumBeyondTheDecimalRange)
{
    Fixture f;
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A1"), 100);
    addAccount(*f.contas, QStringLiteral("A"), QStringLiteral("A2"), 200);
    addAccount(*f.contas, QStringLiteral("B"), QStringLiteral("B1"), 800);
    Layout layout = groupedLayout();
    layout.groups[0].beforePrint = QStringLiteral("AoAbrirGrupo");
    layout.groups[0].header.components.append(
        variable(QStringLiteral("varCab"), QStringLiteral("VALOR"), { 100, 0, 40, 5 }, CalcType::Count));
    Hooks hooks;
    hooks.addBeforePrint(QStringLiteral("AoAbrirGrupo"), [](PrintContext &context) {
        const bool sums = context.value(QStringLiteral("Contas"), QStringLiteral("TIPO")).toString() == u"B";
        // Both cases set calc, so the result does not depend on whether the change made for an
        // earlier group is still there. A's header counts two rows and prints 2,00; B's sums its
        // row and prints 8,00. The total is therefore worked out after the hook has run.
        context.component(QStringLiteral("varCab"))->calc = sums ? CalcType::Sum : CalcType::Count;
    });
    RenderOptions options;
    options.hooks = &hooks;
    EXPECT_EQ(renderReport(layout, f.pipelines, options).pages[0].textsOf(QStringLiteral("varCab")),
        texts({ u"2,00", u"8,00" }));

    // Each value fits, their sum does not: the print stops as the sum itself would (only the header sums).
    layout.groups[0].beforePrint.clear();
    layout.groups[0].header.components.last().calc = CalcType::Sum;
    // The sums in the footer and the summary would go beyond the range as well. With both gone,
    // the error can only come from the header looking ahead.
    layout.groups[0].footer.components.clear();
    layout.summary.components.clear();
    addAccount(*f.contas, QStringLiteral("C"), QStringLiteral("C1"), 50'000'000'000'000'000);
    addAccount(*f.contas, QStringLiteral("C"), QStringLiteral("C2"), 50'000'000'000'000'000);
    // No options are passed, so no hooks are known. This works because the hook's name was cleared
    // above; with the name still set the layout would be refused with a ReportError.
    EXPECT_THROW(renderReport(layout, f.pipelines), std::overflow_error);
}

TEST(ReportEngine, SubreportsSideBySideRunForEachMasterRowWithTheirOwnTotals)
{
    Fixture f;
    f.rows(QStringLiteral("A"), 2);
    auto itens = accountsDataset();
    addAccount(*itens, QStringLiteral("A1"), QStringLiteral("i1"), 100);
    addAccount(*itens, QStringLiteral("A2"), QStringLiteral("i2"), 200);
    addAccount(*itens, QStringLiteral("A2"), QStringLiteral("i3"), 300);
    addAccount(*itens, QStringLiteral("A2"), QStringLiteral("i4"), 400);
    auto outros = accountsDataset();
    addAccount(*outros, QStringLiteral("A1"), QStringLiteral("o1"), 1000);
    addAccount(*outros, QStringLiteral("A1"), QStringLiteral("o2"), 1000);
    f.pipelines.add(QStringLiteral("Itens"), *itens);
    f.pipelines.add(QStringLiteral("Outros"), *outros);
    // Builds a child layout with a row band and a total, 5 mm each. The prefix goes into the
    // component names, so the left and the right list can be told apart on the page.
    auto child = [](const QString &pipeline, const QString &prefix) {
        auto layout = std::make_shared<Layout>();
        layout->pipeline = pipeline;
        layout->detail = band(BandType::Detail, prefix + QStringLiteral("Det"), 5,
            { dataText(prefix + QStringLiteral("Id"), QStringLiteral("ID"), { 0, 0, 30, 5 }) });
        layout->summary = band(BandType::Summary, prefix + QStringLiteral("Sum"), 5,
            { variable(prefix + QStringLiteral("Total"), QStringLiteral("VALOR"), { 0, 0, 30, 5 }) });
        return layout;
    };
    Layout layout = groupedLayout();
    layout.detail.components.append(
        subreportOf(QStringLiteral("subEsq"), child(QStringLiteral("Itens"), QStringLiteral("esq")), { 0, 10, 90, 0 }));
    layout.detail.components.append(subreportOf(
        QStringLiteral("subDir"), child(QStringLiteral("Outros"), QStringLiteral("dir")), { 100, 10, 90, 0 }));

    // For A1 the left list has one row and a total, 40 to 50 mm, and the right one two rows and a
    // total, 40 to 55 mm. The longer one decides where the next row starts.
    const Document document = renderReport(layout, f.pipelines);
    const Page &page = document.pages[0];
    // A1 at 30: its band to 40, then the lists beside each other.
    EXPECT_DOUBLE_EQ(topOf(page, QStringLiteral("esqId"), QStringLiteral("i1")), 40);
    EXPECT_DOUBLE_EQ(topOf(page, QStringLiteral("dirId"), QStringLiteral("o1")), 40);
    EXPECT_DOUBLE_EQ(topOf(page, QStringLiteral("dirId"), QStringLiteral("o2")), 45);
    for (const PageItem &item : page.items) {
        if (item.component == u"dirId") {
            EXPECT_DOUBLE_EQ(item.rect.left(), 110); // margin + its place in the band
        }
    }
    // The next master row starts below the longer list: A1's right one, 2 rows and its total.
    EXPECT_DOUBLE_EQ(topOf(page, QStringLiteral("dbId"), QStringLiteral("A2")), 55);
    // Each run totals its own rows only; A2 has nothing on the right.
    EXPECT_EQ(page.textsOf(QStringLiteral("esqTotal")), texts({ u"1,00", u"9,00" }));
    // A run without rows still prints its summary band, so A2 gets a total of 0,00 and not a gap.
    EXPECT_EQ(page.textsOf(QStringLiteral("dirTotal")), texts({ u"20,00", u"0,00" }));
    // The right list starts higher than the left one ended. Going back up the page for it must not
    // disturb the page header at the top margin.
    EXPECT_DOUBLE_EQ(topOf(page, QStringLiteral("lblTitulo"), QStringLiteral("RELATÓRIO")), 10);
}

TEST(ReportEngine, SideBySideSubreportsGoOnOverPagesAndTheBandKeepsItsRowsTogether)
{
    Fixture f;
    f.rows(QStringLiteral("A"), 1);
    auto itens = accountsDataset();
    for (int i = 1; i <= 60; ++i)
        addAccount(*itens, QStringLiteral("A1"), QStringLiteral("i%1").arg(i), 1);
    auto outros = accountsDataset();
    addAccount(*outros, QStringLiteral("A1"), QStringLiteral("o1"), 1);
    f.pipelines.add(QStringLiteral("Itens"), *itens);
    f.pipelines.add(QStringLiteral("Outros"), *outros);
    auto child = [](const QString &pipeline, const QString &prefix) {
        auto layout = std::make_shared<Layout>();
        layout->pipeline = pipeline;
        layout->detail = band(BandType::Detail, prefix + QStringLiteral("Det"), 5,
            { dataText(prefix + QStringLiteral("Id"), QStringLiteral("ID"), { 0, 0, 30, 5 }) });
        return layout;
    };
    Layout layout = groupedLayout();
    layout.detail.components.append(
        subreportOf(QStringLiteral("subEsq"), child(QStringLiteral("Itens"), QStringLiteral("esq")), { 0, 10, 90, 0 }));
    layout.detail.components.append(subreportOf(
        QStringLiteral("subDir"), child(QStringLiteral("Outros"), QStringLiteral("dir")), { 100, 10, 90, 0 }));
    const Document document = renderReport(layout, f.pipelines);
    // 60 rows of 5 mm from 40 mm: 47 on the first page (to 275), 13 on the second, then footer, summary.
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("esqId")).size(), 47);
    // The right list begins beside the first rows of the left one, so its single row belongs on
    // the first page even though the left list runs on to the second.
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("dirId")), texts({ u"o1" }));
    EXPECT_DOUBLE_EQ(topOf(document.pages[1], QStringLiteral("esqId"), QStringLiteral("i48")), 20);
    // The 13 remaining rows take 65 mm from 20 mm on, so the group footer follows at 85. The 1,00
    // is the one master row; the rows of the subreport do not enter the group's sum.
    EXPECT_DOUBLE_EQ(topOf(document.pages[1], QStringLiteral("varSomaGrupo"), QStringLiteral("1,00")), 85);
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("varPagina")), texts({ u"Página 1 de 2" }));
    EXPECT_EQ(document.pages[1].textsOf(QStringLiteral("varPagina")), texts({ u"Página 2 de 2" }));

    // Kept together, a master row whose list does not fit below starts a page when it fits on one.
    Fixture g;
    g.rows(QStringLiteral("A"), 2);
    auto poucos = accountsDataset();
    for (int i = 1; i <= 20; ++i)
        addAccount(*poucos, QStringLiteral("A2"), QStringLiteral("p%1").arg(i), 1);
    g.pipelines.add(QStringLiteral("Itens"), *poucos);
    Layout kept = groupedLayout();
    // With bands of 120 mm A1 takes 30 to 150 mm and A2 150 to 270, just above the limit of 277.
    // A2's list of 20 x 5 = 100 mm does not fit below it, but the 220 mm together fit into the 257
    // mm of an empty page.
    kept.detail.height = 120;
    Component sub = subreportOf(
        QStringLiteral("subEsq"), child(QStringLiteral("Itens"), QStringLiteral("esq")), { 0, 120, 90, 0 });
    for (const bool together : { false, true }) {
        sub.keepTogether = together;
        // The list is built anew from the two original components in each round. Appending would
        // keep the subreport of the round before.
        kept.detail.components = { kept.detail.components.first(), kept.detail.components[1], sub };
        const Document result = renderReport(kept, g.pipelines);
        EXPECT_EQ(
            result.pages[0].textsOf(QStringLiteral("dbId")), together ? texts({ u"A1" }) : texts({ u"A1", u"A2" }));
    }
}

TEST(ReportEngine, HooksSetCaptionsAndComputeTextsFromTheRowBeingPrinted)
{
    Fixture f;
    f.rows(QStringLiteral("A"), 2);
    f.rows(QStringLiteral("B"), 1);
    Layout layout = groupedLayout();
    layout.groups[0].beforePrint = QStringLiteral("AoAbrirGrupo");
    layout.groups[0].header.components.append(label(QStringLiteral("lblLegenda"), {}, { 60, 0, 40, 5 }));
    Component orgao = label(QStringLiteral("lblOrgao"), {}, { 100, 0, 60, 5 });
    orgao.computed = QStringLiteral("textoOrgao");
    layout.detail.components.append(orgao);
    layout.detail.beforePrint = QStringLiteral("AntesDetalhe");
    Hooks hooks;
    // Written in another case than in the layout on purpose: hook names match without regard to
    // case. The computed text textoOrgao and its hook TextoOrgao check the same below.
    hooks.addBeforePrint(QStringLiteral("aoabrirgrupo"), [](PrintContext &context) {
        const QString tipo = context.value(QStringLiteral("Contas"), QStringLiteral("TIPO")).toString();
        context.setText(QStringLiteral("lblLegenda"), tipo == u"A" ? QStringLiteral("Ativo") : QStringLiteral("Bens"));
    });
    hooks.addBeforePrint(QStringLiteral("AntesDetalhe"), [](PrintContext &context) {
        // Sets the visibility both ways for each row, so hiding the amount of A2 cannot carry over
        // to B1. The two amounts that remain are those of A1 and B1.
        context.setVisible(QStringLiteral("dbValor"),
            context.value(QStringLiteral("Contas"), QStringLiteral("ID")).toString() != u"A2");
    });
    // A text hook returns the text of the component that names it, while the hooks above change
    // components. It sees the current row and page, so one label reads differently on each row.
    hooks.addText(QStringLiteral("TextoOrgao"), [](PrintContext &context) {
        return QStringLiteral("Órgão: ") + context.value(QStringLiteral("Contas"), QStringLiteral("ID")).toString()
            + QStringLiteral(" p.%1").arg(context.pageNumber());
    });
    RenderOptions options;
    options.hooks = &hooks;
    const Document document = renderReport(layout, f.pipelines, options);
    const Page &page = document.pages[0];
    EXPECT_EQ(page.textsOf(QStringLiteral("lblLegenda")), texts({ u"Ativo", u"Bens" }));
    EXPECT_EQ(
        page.textsOf(QStringLiteral("lblOrgao")), texts({ u"Órgão: A1 p.1", u"Órgão: A2 p.1", u"Órgão: B1 p.1" }));
    EXPECT_EQ(page.textsOf(QStringLiteral("dbValor")), texts({ u"1,00", u"1,00" }));
    // The hooks changed the print's copy only.
    EXPECT_TRUE(layout.text(QStringLiteral("lblLegenda")).isEmpty());

    // A layout naming a hook the report does not give is refused with the names, before anything prints.
    try {
        // Without options none of the three names is known. The message gives them in the layout's
        // spelling, the group's hook first, then the detail's and its computed text.
        renderReport(layout, f.pipelines);
        FAIL() << "no error";
    } catch (const ReportError &error) {
        EXPECT_EQ(error.message(),
            u"O layout usa eventos que este relatório não tem: \"AoAbrirGrupo\", \"AntesDetalhe\", \"textoOrgao\".");
    }
}

TEST(ReportEngine, PageNumberAndDateVariablesFollowTheirMasks)
{
    Fixture f;
    // Group header, 30 rows, group footer and summary are 33 bands: 25 on the first page and 8 on
    // the second.
    f.rows(QStringLiteral("A"), 30);
    Layout layout = groupedLayout();
    Component pagina;
    pagina.type = ComponentType::SystemVariable;
    pagina.name = QStringLiteral("varPag");
    pagina.systemVariable = SystemVariableType::PageNumber;
    // Quoted text is literal and each 0 asks for a digit, filled up with zeros: page 2 prints as
    // "pag 02", and the count of 2 under "000" as 002.
    pagina.mask = QStringLiteral("'pag' 00");
    pagina.rect = { 0, 5, 30, 5 };
    Component paginas = pagina;
    paginas.name = QStringLiteral("varPags");
    paginas.systemVariable = SystemVariableType::PageCount;
    paginas.mask = QStringLiteral("000");
    paginas.rect = { 30, 5, 30, 5 };
    Component data = pagina;
    data.name = QStringLiteral("varData");
    data.systemVariable = SystemVariableType::Date;
    // Capital MM is the month here, just as the small mmmm is in the other date test.
    data.mask = QStringLiteral("dd/MM/yyyy");
    data.rect = { 60, 5, 30, 5 };
    layout.pageHeader.components.append({ pagina, paginas, data });
    RenderOptions options;
    options.now = QDateTime(QDate(2026, 3, 7), QTime(8, 0));
    const Document document = renderReport(layout, f.pipelines, options);
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pages[1].textsOf(QStringLiteral("varPag")), texts({ u"pag 02" }));
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("varPags")), texts({ u"002" }));
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("varData")), texts({ u"07/03/2026" }));
}

// A wrapped label keeps the blanks between the words of a line as typed (a title's gap before its period); the
// blanks where a line breaks go.
TEST(ReportEngine, AWrappedTextKeepsTheBlanksWithinALine)
{
    Fixture f;
    Layout layout = groupedLayout();
    // The same text is set twice: in 150 mm it fits on one line and keeps its six blanks, in 15 mm
    // it has to break at that gap.
    Component largo = label(QStringLiteral("lblLargo"),
        QStringLiteral("TITULO") + QString(6, u' ') + QStringLiteral("PERIODO: 03"), { 0, 0, 150, 10 });
    largo.wordWrap = true;
    Component estreito = largo;
    estreito.name = QStringLiteral("lblEstreito");
    estreito.rect = { 0, 0, 15, 10 };
    layout.title = band(BandType::Title, QStringLiteral("Titulo"), 10, { largo, estreito });
    const Document document = renderReport(layout, f.pipelines);
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("lblLargo")), texts({ u"TITULO      PERIODO: 03" }));
    // Only the first line is compared. Blanks left over at the break would make it differ from the
    // bare word.
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("lblEstreito")).value(0), QStringLiteral("TITULO"));
}

TEST(ReportEngine, TextsAreClippedOrWrappedAndLinesFollowTheirBand)
{
    Fixture f;
    const QString nome = QStringLiteral("SECRETARIA MUNICIPAL DE EDUCACAO CULTURA ESPORTE LAZER E JUVENTUDE DE TESTE");
    addAccount(*f.contas, QStringLiteral("A"), nome, 123456789, QStringLiteral("palavra ").repeated(20));
    Layout layout = groupedLayout();
    layout.detail.components[0].rect = { 0, 0, 40, 5 }; // the name in 40 mm, the amount from 100 mm
    Component direita
        = dataText(QStringLiteral("dbValorCurto"), QStringLiteral("VALOR"), { 150, 0, 8, 5 }, QStringLiteral("#,0.00"));
    direita.alignment = Qt::AlignRight | Qt::AlignVCenter;
    Component memo;
    memo.type = ComponentType::Memo;
    memo.name = QStringLiteral("memoTexto");
    memo.field = QStringLiteral("TEXTO");
    memo.rect = { 0, 5, 30, 4 };
    memo.stretch = true;
    Component grade;
    grade.type = ComponentType::Line;
    grade.name = QStringLiteral("linhaColuna");
    grade.linePosition = LinePosition::Left;
    grade.rect = { 95, 0, 1, 10 };
    // Stretching keeps the top of the line at 30 mm and lets its bottom follow the end of the
    // band.
    grade.stretchWithBand = true;
    Component base = grade;
    base.name = QStringLiteral("linhaBase");
    base.linePosition = LinePosition::Top;
    base.rect = { 0, 9.8, 190, 1 };
    base.stretchWithBand = false;
    // Shifting moves the line down by as much as the band grows and leaves its size alone, so it
    // stays at the foot of the row.
    base.shiftWithBand = true;
    // This text neither stretches nor shifts, so aligning it to the bottom means the bottom of its
    // own 10 mm, not that of the grown band.
    Component fundo = label(QStringLiteral("lblFundo"), QStringLiteral("fim"), { 160, 0, 20, 10 });
    fundo.type = ComponentType::Memo;
    fundo.alignment = Qt::AlignLeft | Qt::AlignBottom;
    layout.detail.components.append({ direita, memo, grade, base, fundo });

    const Document document = renderReport(layout, f.pipelines);
    const Page &page = document.pages[0];
    // A left-aligned text loses its end. What is shown must be a beginning of the name, shorter
    // than the whole, and longer than 10 characters so that a nearly empty text does not pass.
    const QString shown = page.textsOf(QStringLiteral("dbId")).value(0);
    EXPECT_TRUE(nome.startsWith(shown));
    EXPECT_LT(shown.size(), nome.size());
    EXPECT_GT(shown.size(), 10);
    EXPECT_EQ(page.textsOf(QStringLiteral("dbValor")), texts({ u"1.234.567,89" }));
    // A right-aligned text loses its beginning instead: 8 mm do not hold the 12 characters of
    // 1.234.567,89, and the part that is left must be its end.
    const QString cut = page.textsOf(QStringLiteral("dbValorCurto")).value(0);
    EXPECT_TRUE(QStringLiteral("1.234.567,89").endsWith(cut));
    EXPECT_LT(cut.size(), 12);

    double memoBottom = 0;
    int memoLines = 0;
    for (const PageItem &item : page.items) {
        if (item.component == u"memoTexto") {
            memoBottom = qMax(memoBottom, item.rect.bottom());
            ++memoLines;
        }
    }
    ASSERT_GT(memoLines, 2);
    // Growth counts from the band's old end at 40 mm, not from the memo's old bottom at 39; the
    // spare 1 mm below the memo is used up first. If the memo ended at 52 mm, the band would grow
    // by 12 and the base line would move from 39.8 to 51.8.
    const double grown = memoBottom - 40; // the band of 10 mm at 30 mm now ends with the memo
    for (const PageItem &item : page.items) {
        if (item.component == u"linhaColuna") {
            EXPECT_DOUBLE_EQ(item.rect.top(), 30);
            EXPECT_NEAR(item.rect.bottom(), memoBottom, 1e-6);
        } else if (item.component == u"linhaBase") {
            EXPECT_NEAR(item.rect.top(), 39.8 + grown, 1e-6);
        } else if (item.component == u"lblFundo") {
            EXPECT_GT(item.rect.top(), 35); // at the bottom of its 10 mm
            EXPECT_LT(item.rect.bottom(), 40 + 1e-6);
        }
    }
}

TEST(ReportEngine, ClosedPipelinesPreviewEmptyButStopARealPrint)
{
    Fixture f;
    f.rows(QStringLiteral("A"), 2);
    // The data set is closed after it was registered, and the print still notices, since the
    // pipelines refer to the data set itself.
    f.contas->close();
    Layout layout = groupedLayout();
    try {
        renderReport(layout, f.pipelines);
        FAIL() << "no error";
    } catch (const ReportError &error) {
        EXPECT_TRUE(error.message().contains(u"o pipeline \"Contas\" não está aberto"));
    }
    RenderOptions options;
    // Reads a closed pipeline as one without rows, so the page equals that of an open but empty
    // data set.
    options.closedPipelinesEmpty = true;
    const Document document = renderReport(layout, f.pipelines, options);
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].texts(), texts({ u"RELATÓRIO", u"0,00", u"Página 1 de 1" }));
    // A subreport over a closed pipeline stops a real print with its name.
    Fixture g;
    g.rows(QStringLiteral("A"), 1);
    auto itens = accountsDataset();
    itens->close();
    g.pipelines.add(QStringLiteral("Itens"), *itens);
    auto child = std::make_shared<Layout>();
    child->pipeline = QStringLiteral("Itens");
    child->detail = band(BandType::Detail, QStringLiteral("DetItem"), 5,
        { dataText(QStringLiteral("dbItem"), QStringLiteral("ID"), { 0, 0, 30, 5 }) });
    Layout master = groupedLayout();
    // Contas is open here and only Itens is closed, so the check has to go into the child layouts
    // as well.
    master.detail.components.append(subreportOf(QStringLiteral("subItens"), child, { 0, 10, 190, 0 }));
    try {
        renderReport(master, g.pipelines);
        FAIL() << "no error";
    } catch (const ReportError &error) {
        EXPECT_EQ(error.message(), u"O relatório não pode ser impresso: o pipeline \"Itens\" não está aberto.");
    }
    // With the option only the closed child stays empty; the master's open pipeline prints its row
    // as usual.
    EXPECT_EQ(renderReport(master, g.pipelines, options).pages[0].textsOf(QStringLiteral("dbId")), texts({ u"A1" }));
    // A pipeline the layout names and nobody gives is still an error.
    layout.summary.components.append(dataText(QStringLiteral("dbNada"), QStringLiteral("X"), { 0, 0, 5, 5 }));
    layout.summary.components.last().pipeline = QStringLiteral("Ninguem");
    EXPECT_THROW(renderReport(layout, f.pipelines, options), ReportError);
}

TEST(ReportEngine, AStoredLayoutNamingAnUnknownHookIsRefusedAndTheReportKeepsItsLayout)
{
    Layout builtIn = groupedLayout();
    Report report(QStringLiteral("Relatorio"), builtIn);
    // The hook does nothing because only its name counts here: loading a layout compares names,
    // and nothing is printed.
    report.hooks().addBeforePrint(QStringLiteral("AntesDetalhe"), [](PrintContext &) {});
    Layout stored = builtIn;
    stored.detail.beforePrint = QStringLiteral("antesdetalhe");
    // The stored name differs in case from the registered one and is accepted. The report keeps
    // the spelling of the stored layout.
    report.loadLayout(writeLayout(stored));
    EXPECT_EQ(report.layout().detail.beforePrint, u"antesdetalhe");
    // stored still holds the accepted name in its detail, so the message must give "Sumiu" alone.
    stored.groups[0].header.beforePrint = QStringLiteral("Sumiu");
    try {
        report.loadLayout(writeLayout(stored));
        FAIL() << "no error";
    } catch (const ReportError &error) {
        EXPECT_EQ(error.message(), u"O layout usa eventos que este relatório não tem: \"Sumiu\".");
    }
    // A refused layout must leave no trace, so the names have to be checked before the report's
    // own layout is replaced.
    EXPECT_TRUE(report.layout().groups[0].header.beforePrint.isEmpty());
}
