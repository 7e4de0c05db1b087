#include "reportfixture.h"

#include "platform/report/engine.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace platform::report;
using platform::data::Dataset;

namespace {

// A4 with margins of 10 mm: 277 mm for header (10), body and footer (10); detail rows of 10 mm, so 25 per page.
Layout groupedLayout()
{
    Layout layout;
    layout.pipeline = QStringLiteral("Contas");
    layout.page.margins = QMarginsF(10, 10, 10, 10);
    layout.pageHeader = band(BandType::PageHeader, QStringLiteral("Cabecalho"), 10,
        { label(QStringLiteral("lblTitulo"), QStringLiteral("RELATÓRIO"), { 0, 0, 100, 5 }) });
    Component pages;
    pages.type = ComponentType::SystemVariable;
    pages.name = QStringLiteral("varPagina");
    pages.systemVariable = SystemVariableType::PageNumberOfCount;
    pages.rect = { 150, 2, 40, 5 };
    layout.pageFooter = band(BandType::PageFooter, QStringLiteral("Rodape"), 10, { pages });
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
    sum.mask = QStringLiteral("#,0.00");
    sum.resetGroup = group.name;
    sum.rect = { 100, 0, 40, 5 };
    group.footer = band(BandType::GroupFooter, QStringLiteral("RodGrupo"), 10, { sum });
    layout.groups = { group };
    Component total = sum;
    total.name = QStringLiteral("varTotal");
    total.resetGroup.clear();
    layout.summary = band(BandType::Summary, QStringLiteral("Sumario"), 10, { total });
    return layout;
}

struct Fixture
{
    std::unique_ptr<platform::data::ClientDataSet> contas = accountsDataset();
    Pipelines pipelines;

    Fixture() { pipelines.add(QStringLiteral("Contas"), *contas); }

    // count rows of type tipo, ids tipo + number, each worth 1,00
    void rows(const QString &tipo, int count)
    {
        for (int i = 1; i <= count; ++i)
            addAccount(*contas, tipo, tipo + QString::number(i), 100);
    }
};

double topOf(const Page &page, const QString &component, const QString &text)
{
    for (const PageItem &item : page.items) {
        if (item.component == component && item.text == text)
            return item.rect.top();
    }
    return -1;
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
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(document.pages[std::size_t(page)].textsOf(QStringLiteral("varPagina")),
            QStringList { QStringLiteral("Página %1 de 3").arg(page + 1) });
        EXPECT_EQ(document.pages[std::size_t(page)].textsOf(QStringLiteral("lblTitulo")).size(), 1);
    }
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("dbId")).last(), u"A24");
    EXPECT_EQ(document.pages[1].textsOf(QStringLiteral("dbId")).first(), u"A25");
    EXPECT_EQ(document.pages[2].textsOf(QStringLiteral("varTotal")), texts({ u"60,00" }));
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
    layout.groups[0].newPage = true;
    EXPECT_TRUE(layout.setVisible(QStringLiteral("rodgrupo"), false));
    EXPECT_TRUE(layout.setVisible(QStringLiteral("DBVALOR"), false));
    EXPECT_FALSE(layout.setVisible(QStringLiteral("naoExiste"), false));
    const Document document = renderReport(layout, f.pipelines);
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(document.pages[1].texts(), texts({ u"RELATÓRIO", u"B", u"B1", u"B2", u"Página 2 de 3" }));
    // The summary's total still counts every row, hidden footers or not.
    EXPECT_EQ(document.pages[2].textsOf(QStringLiteral("varTotal")), texts({ u"5,00" }));
}

TEST(ReportEngine, SubreportsListTheirOwnRowsLinkedToTheMasterRow)
{
    Fixture f;
    f.rows(QStringLiteral("A"), 2);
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
    subreport.masterField = QStringLiteral("TIPO");
    subreport.linkField = QStringLiteral("ID");
    Layout layout = groupedLayout();
    layout.detail.components.append(subreport);

    const Document document = renderReport(layout, f.pipelines);
    const QStringList placed = document.pages[0].texts();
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
    Component memo;
    memo.type = ComponentType::Memo;
    memo.name = QStringLiteral("memoTexto");
    memo.field = QStringLiteral("TEXTO");
    memo.rect = { 0, 5, 80, 4 };
    memo.stretch = true;
    memo.alignment = Qt::AlignJustify;
    memo.font.size = 8;
    layout.detail.components.append(memo);
    // Stands below the memo: pushed down as far as the memo grows.
    layout.detail.components.append(label(QStringLiteral("lblAbaixo"), QStringLiteral("abaixo"), { 100, 9, 20, 1 }));

    const Document document = renderReport(layout, f.pipelines);
    std::vector<const PageItem *> lines;
    for (const PageItem &item : document.pages[0].items) {
        if (item.component == u"memoTexto")
            lines.push_back(&item);
    }
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines.front()->text.split(u' ').first(), u"palavra");
    for (std::size_t i = 0; i + 2 < lines.size(); ++i)
        EXPECT_TRUE(lines[i]->justify);
    EXPECT_FALSE(lines[lines.size() - 2]->justify); // the last line of the long text
    EXPECT_EQ(lines.back()->text, u"curto");
    const double a2 = topOf(document.pages[0], QStringLiteral("dbId"), QStringLiteral("A2"));
    EXPECT_GT(a2, lines[lines.size() - 2]->rect.bottom() - 1e-6);
    EXPECT_GT(a2, 40.0);
    const double below = topOf(document.pages[0], QStringLiteral("lblAbaixo"), QStringLiteral("abaixo"));
    EXPECT_GE(below, lines[lines.size() - 2]->rect.bottom() - 1e-6);
    EXPECT_DOUBLE_EQ(a2, below + 1); // the band ends with the shifted label
}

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
        FAIL() << "no error";
    } catch (const ReportError &error) {
        EXPECT_TRUE(error.message().contains(u"o campo \"NAOHA\" não existe no pipeline \"Contas\""));
        EXPECT_TRUE(error.message().contains(u"o pipeline \"Cliente\" não existe"));
    }
}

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
    Component good = broken;
    good.name = QStringLiteral("imgBom");
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QBuffer buffer(&good.image);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    layout.title = band(BandType::Title, QStringLiteral("Titulo"), 10, { broken, good });

    const Document document = renderReport(layout, f.pipelines);
    EXPECT_EQ(document.warnings, texts({ u"Não foi possível ler a imagem do componente \"imgLogo\"." }));
    int images = 0;
    for (const PageItem &item : document.pages[0].items) {
        if (item.kind == PageItem::Kind::Image) {
            ++images;
            EXPECT_EQ(item.component, u"imgBom");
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
    Component time = date;
    time.name = QStringLiteral("varHora");
    time.systemVariable = SystemVariableType::Time;
    Component written = date;
    written.name = QStringLiteral("varExtenso");
    written.mask = QStringLiteral("dd 'de' mmmm 'de' yyyy");
    layout.title = band(BandType::Title, QStringLiteral("Titulo"), 10, { date, time, written });
    RenderOptions options;
    options.now = QDateTime(QDate(2026, 12, 17), QTime(23, 4, 5));
    const Document document = renderReport(layout, f.pipelines, options);
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("varData")), texts({ u"17/12/2026" }));
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("varHora")), texts({ u"23:04" }));
    EXPECT_EQ(document.pages[0].textsOf(QStringLiteral("varExtenso")), texts({ u"17 de dezembro de 2026" }));
}
