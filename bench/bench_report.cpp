// Renders a 50,000-row grouped report (about 1,000 pages) to PDF through the report engine, then draws the same
// strings at the same positions with a bare QPainter on a QPdfWriter: report_render_ratio=<engine/bare>.
// Then prints a report of about 1,000 pages from an embedded Firebird database, with two nested groups whose
// headers sum the rows that follow and a subreport linked to each inner group: report_features_ratio=<its
// queries, render and PDF / its queries alone>. Then the trial balance by fund source over 50,000 bank-account
// details through its data module: modelo1_ratio=<the model's print to PDF / its queries alone>. Last, the
// restos-a-pagar analysis (bench_restos.cpp): restos_ratio=<analysis to PDF / its queries alone>.
#include "bench_modelo1.h"
#include "bench_restos.h"

#include "platform/data/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "platform/report/painter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace platform::report;
using namespace platform::data;

namespace {

// With 250 rows to a group this makes 200 groups. The group number is i / rowsPerGroup, so the
// rows of a group stand together and the break on GRUPO fires once for each.
constexpr int rows = 50000;
constexpr int rowsPerGroup = 250;

// Fills the dataset from the row number alone, so each run prints the same report. Row i = 250
// opens the second group: GRUPO "Grupo 0001", CODIGO 251, NOME "Credor número 250 de teste", DATA
// 27/11/2026 and VALOR 342.50 (250 * 137 = 34250 hundredths).
std::unique_ptr<ClientDataSet> dataset()
{
    auto result = std::make_unique<ClientDataSet>(QStringLiteral("cdsBench"));
    result->fieldDefs() = {
        FieldDef { QStringLiteral("GRUPO"), FieldType::String, 20 },
        FieldDef { QStringLiteral("CODIGO"), FieldType::Integer },
        FieldDef { QStringLiteral("NOME"), FieldType::String, 60 },
        FieldDef { QStringLiteral("DATA"), FieldType::Date },
        FieldDef { QStringLiteral("VALOR"), FieldType::Bcd, 0, 15, 2 },
    };
    result->createDataset();
    for (int i = 0; i < rows; ++i) {
        // The day runs from 1 to 28, so the date is valid in each month. The largest amount is
        // 49,999 * 137 = 6,849,863 hundredths, below the modulus, so amounts rise steadily until
        // there are more than 72,993 rows.
        result->appendRecord({ QStringLiteral("Grupo %1").arg(i / rowsPerGroup, 4, 10, QLatin1Char('0')), i + 1,
            QStringLiteral("Credor número %1 de teste").arg(i % 977), QDate(2026, 1 + i % 12, 1 + i % 28),
            Decimal { qint64(i) * 137 % 10000000, 2 } });
    }
    result->commitUpdates();
    return result;
}

// The `field` argument goes into both field and text: a DataText or Variable names its column with
// it, while a Label passes its caption there, as lblTitulo does.
Component text(ComponentType type, const QString &name, const QString &field, QRectF rect, const QString &mask = {})
{
    Component component;
    component.type = type;
    component.name = name;
    component.field = field;
    component.text = field;
    component.rect = rect;
    component.mask = mask;
    component.font.size = 8;
    return component;
}

// One page header, one detail line and one group with a footer sum. Positions are in millimetres,
// the unit drawBare converts from. featuresLayout starts from a copy and addresses the detail and
// header components by index, so their order matters there too.
Layout layout()
{
    Layout result;
    result.pipeline = QStringLiteral("Bench");
    result.pageHeader.height = 12;
    result.pageHeader.components = { text(
        ComponentType::Label, QStringLiteral("lblTitulo"), QStringLiteral("RELAÇÃO DE PAGAMENTOS"), { 0, 0, 120, 6 }) };
    result.detail.height = 5;
    result.detail.components = {
        text(ComponentType::DataText, QStringLiteral("dbCodigo"), QStringLiteral("CODIGO"), { 0, 0, 20, 4 },
            QStringLiteral("000000")),
        text(ComponentType::DataText, QStringLiteral("dbNome"), QStringLiteral("NOME"), { 22, 0, 90, 4 }),
        text(ComponentType::DataText, QStringLiteral("dbData"), QStringLiteral("DATA"), { 115, 0, 25, 4 },
            QStringLiteral("dd/mm/yyyy")),
        text(ComponentType::DataText, QStringLiteral("dbValor"), QStringLiteral("VALOR"), { 150, 0, 45, 4 },
            QStringLiteral("#,0.00;-#,0.00")),
    };
    result.detail.components.last().alignment = Qt::AlignRight | Qt::AlignTop;
    Group group;
    group.name = QStringLiteral("Grupo");
    group.field = QStringLiteral("GRUPO");
    group.header.type = BandType::GroupHeader;
    group.header.height = 7;
    group.header.components
        = { text(ComponentType::DataText, QStringLiteral("dbGrupo"), QStringLiteral("GRUPO"), { 0, 1, 80, 5 }) };
    group.footer.type = BandType::GroupFooter;
    group.footer.height = 7;
    Component sum = text(ComponentType::Variable, QStringLiteral("varSoma"), QStringLiteral("VALOR"), { 150, 1, 45, 5 },
        QStringLiteral("#,0.00"));
    // Ties the sum to the group, so it starts again at each break. The first group's footer shows
    // 42,641.25: 137 times the sum of 0 to 249 (31,125), in hundredths.
    sum.resetGroup = group.name;
    sum.alignment = Qt::AlignRight | Qt::AlignTop;
    group.footer.components = { sum };
    result.groups = { group };
    Component pages;
    pages.type = ComponentType::SystemVariable;
    pages.name = QStringLiteral("varPagina");
    // The page count is not known until the last row is laid out, so this footer makes the engine
    // settle its text after the pages exist.
    pages.systemVariable = SystemVariableType::PageNumberOfCount;
    pages.rect = { 150, 1, 45, 5 };
    pages.font.size = 7;
    result.pageFooter.height = 8;
    result.pageFooter.components = { pages };
    return result;
}

// Draws the document's texts with nothing but QPainter calls.
void drawBare(const Document &document, const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    // The resolution must agree with `scale` below: at 1200 dots per inch one millimetre is 1200 /
    // 25.4, about 47.24 units. Changing one without the other moves and resizes all the text
    // boxes.
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(document.pageSize, QPageSize::Millimeter));
    // Without margins the painter's origin is the corner of the sheet, which the positions in the
    // document count from.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The painter opens the first page, so size, resolution and margins have to be set before it.
    // Declared last, it is destroyed first and finishes the PDF while the writer and the file
    // still exist.
    QPainter painter(&writer);
    const double scale = 1200 / 25.4;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        // The painter is already on page one; a call for i = 0 would put a blank page in front.
        if (i > 0)
            writer.newPage();
        for (const PageItem &item : document.pages[i].items) {
            painter.setFont(item.font);
            const QRectF &r = item.rect;
            painter.drawText(
                QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale), item.flags, item.text);
        }
    }
}

// The features report: entity and group breaks, look-ahead sums in both headers, a subreport of the group's items.
constexpr int featureRows = 48000;
// 48,000 rows at 200 to a group give 240 groups, at 20 groups to an entity 12 entities, and at 8
// items to a group 1,920 items.
constexpr int featureRowsPerGroup = 200;
constexpr int featureGroupsPerEntity = 20;
constexpr int itemsPerGroup = 8;

// Each table is filled by one block that runs inside the engine, so no row crosses the client
// interface. The two tables meet only in the text of GRUPO.
void fillFeatures(platform::db::Connection &connection)
{
    connection.execute(QStringLiteral("CREATE TABLE LANC (ID INTEGER NOT NULL PRIMARY KEY, ENTIDADE VARCHAR(20), "
                                      "GRUPO VARCHAR(20), NOME VARCHAR(60), DATA DATE, VALOR NUMERIC(15,2))"));
    connection.execute(QStringLiteral("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, GRUPO VARCHAR(20), "
                                      "DESCRICAO VARCHAR(60), VALOR NUMERIC(15,2))"));
    // Integer division places the row: I = 4000 gives G = 20, so 'Entidade 001' and 'Grupo 00020'.
    // The zero padding makes text order equal numeric order, which the ORDER BY of featureQuery
    // relies on.
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE G INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
        "G = I / %2; INSERT INTO LANC VALUES (:I, 'Entidade ' || LPAD(:G / %3, 3, '0'), 'Grupo ' || LPAD(:G, 5, '0'),"
        " 'Credor número ' || MOD(:I, 977) || ' de teste', DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01'),"
        " MOD(:I * 137, 100000) / 100.0); I = I + 1; END END")
                           .arg(featureRows)
                           .arg(featureRowsPerGroup)
                           .arg(featureGroupsPerEntity));
    // GRUPO must be spelt with the same prefix and padding as in LANC, or the subreports would
    // find no items. Item 160 gives 160 / 8 = 20, hence 'Grupo 00020'.
    connection.execute(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                       "INSERT INTO ITEM VALUES (:I, 'Grupo ' || LPAD(:I / %2, 5, '0'), 'Item ' || MOD(:I, %2) || "
                       "' do grupo', MOD(:I * 71, 50000) / 100.0); I = I + 1; END END")
            .arg(featureRows / featureRowsPerGroup * itemsPerGroup)
            .arg(itemsPerGroup));
}

// The sort follows the nesting of the groups, entity outside and group inside; any other order
// would split a group into several breaks.
const QString featureQuery
    = QStringLiteral("SELECT ENTIDADE, GRUPO, ID, NOME, DATA, VALOR FROM LANC ORDER BY ENTIDADE, GRUPO, ID");
const QString itemQuery = QStringLiteral("SELECT GRUPO, DESCRICAO, VALOR FROM ITEM ORDER BY GRUPO, ID");

// Reuses layout() for the page header, detail, inner group and footer, then wraps an entity group
// around it. LANC has no CODIGO column, so the first detail component is pointed at ID.
Layout featuresLayout()
{
    Layout result = layout();
    result.pipeline = QStringLiteral("Lanc");
    result.detail.components[0].field = QStringLiteral("ID");
    // The sum and the count are built once and copied into both headers. Each copy covers the rows
    // of its own group: the count shows 4,000 under an entity (20 groups of 200) and 200 under a
    // group.
    Component aheadSum = text(ComponentType::Variable, QStringLiteral("varCabSoma"), QStringLiteral("VALOR"),
        { 150, 1, 45, 5 }, QStringLiteral("#,0.00"));
    aheadSum.alignment = Qt::AlignRight | Qt::AlignTop;
    // A count needs no column, so the field stays empty.
    Component aheadCount = text(
        ComponentType::Variable, QStringLiteral("varCabConta"), QString(), { 110, 1, 30, 5 }, QStringLiteral("0"));
    aheadCount.calc = CalcType::Count;
    Group entity;
    entity.name = QStringLiteral("Entidade");
    entity.field = QStringLiteral("ENTIDADE");
    entity.header.type = BandType::GroupHeader;
    entity.header.height = 7;
    entity.header.components
        = { text(ComponentType::DataText, QStringLiteral("dbEntidade"), QStringLiteral("ENTIDADE"), { 0, 1, 80, 5 }),
              aheadCount, aheadSum };
    entity.footer.type = BandType::GroupFooter;
    Group group = result.groups.first();
    group.header.components.append({ aheadCount, aheadSum });
    // The header already held dbGrupo at index 0, so the count is at 1 and the sum at 2. Renaming
    // them keeps their names apart from the entity header's copies.
    group.header.components[1].name = QStringLiteral("varCabContaGrupo");
    group.header.components[2].name = QStringLiteral("varCabSomaGrupo");
    // The group's items below its footer's sum.
    auto items = std::make_shared<Layout>();
    items->pipeline = QStringLiteral("Item");
    items->detail.height = 5;
    items->detail.components
        = { text(ComponentType::DataText, QStringLiteral("dbItem"), QStringLiteral("DESCRICAO"), { 22, 0, 90, 4 }),
              text(ComponentType::DataText, QStringLiteral("dbItemValor"), QStringLiteral("VALOR"), { 150, 0, 45, 4 },
                  QStringLiteral("#,0.00")) };
    // Closes each group's items with their total. The first group's is 19.88: 0.71 times the sum
    // of 0 to 7.
    items->summary.height = 6;
    items->summary.components = { text(ComponentType::Variable, QStringLiteral("varItens"), QStringLiteral("VALOR"),
        { 150, 1, 45, 5 }, QStringLiteral("#,0.00")) };
    Component subreport;
    subreport.type = ComponentType::Subreport;
    subreport.name = QStringLiteral("subItens");
    subreport.subreport = items;
    // The group's GRUPO value picks the rows of the Item pipeline whose GRUPO equals it.
    subreport.masterField = QStringLiteral("GRUPO");
    subreport.linkField = QStringLiteral("GRUPO");
    // The top at 7 mm is the footer's own height, so the items start right under its sum. The
    // height of 0 is only nominal: eight lines of 5 mm and the 6 mm summary take 46 mm.
    subreport.rect = { 0, 7, 190, 0 };
    group.footer.components.append(subreport);
    result.groups = { entity, group };
    return result;
}

// Opens the report's two queries; their rows stay for the print.
void openQueries(platform::db::Query &lanc, platform::db::Query &item)
{
    // Both are closed first so that each round runs the statements again instead of finding them
    // open.
    lanc.close();
    item.close();
    lanc.open();
    item.open();
}

// Milliseconds of the queries alone and of queries, render and PDF together: each the median of three.
QPair<double, double> timeFeatures(const QString &folder)
{
    platform::db::ConnectionParams params;
    params.database = folder + QStringLiteral("/features.fdb");
    params.user = QStringLiteral("SYSDBA");
    platform::db::Connection::createDatabase(params, 8192);
    platform::db::Connection connection(params);
    fillFeatures(connection);
    platform::db::Query lanc;
    lanc.setConnection(&connection);
    lanc.setSql(featureQuery);
    platform::db::Query item;
    item.setConnection(&connection);
    item.setSql(itemQuery);
    openQueries(lanc, item); // warm the page cache
    std::vector<qint64> alone;
    QElapsedTimer timer;
    for (int round = 0; round < 3; ++round) {
        timer.restart();
        openQueries(lanc, item);
        alone.push_back(timer.nsecsElapsed());
    }
    // Sorted, so that alone[1] is the median of the three.
    std::sort(alone.begin(), alone.end());

    // The names must equal the `pipeline` of the layout and of its subreport, which is how each
    // finds its rows.
    Pipelines pipelines;
    pipelines.add(QStringLiteral("Lanc"), lanc);
    pipelines.add(QStringLiteral("Item"), item);
    const Layout report = featuresLayout();
    // The print is timed like the queries alone: the median of three.
    struct Print
    {
        qint64 queried = 0;
        qint64 rendered = 0;
        qint64 whole = 0;
        int pages = 0;
    };
    std::vector<Print> prints;
    for (int round = 0; round < 3; ++round) {
        Print print;
        // One timer runs through the round, so the three readings are cumulative and a phase is
        // the difference of two. Readings of 100, 400 and 900 ms mean 100 for the queries, 300 for
        // layout and 500 for the PDF.
        timer.restart();
        openQueries(lanc, item);
        print.queried = timer.nsecsElapsed();
        const Document document = renderReport(report, pipelines);
        print.rendered = timer.nsecsElapsed();
        writePdf(document, folder + QStringLiteral("/features.pdf"));
        print.whole = timer.nsecsElapsed();
        print.pages = document.pageCount();
        prints.push_back(print);
    }
    // The whole rounds are sorted, not each phase, so the phases printed come from a single print
    // and add up to its total.
    std::sort(prints.begin(), prints.end(), [](const Print &a, const Print &b) { return a.whole < b.whole; });
    const Print &median = prints[1];
    std::printf("features: rows=%d items=%d pages=%d (queries %.0f ms, layout %.0f ms, PDF %.0f ms)\n",
        lanc.recordCount(), item.recordCount(), median.pages, double(median.queried) / 1e6,
        double(median.rendered - median.queried) / 1e6, double(median.whole - median.rendered) / 1e6);
    // Closed only after the line above has read their record counts, and before the connection
    // they use.
    lanc.close();
    item.close();
    connection.close();
    return { double(alone[1]) / 1e6, double(median.whole) / 1e6 };
}

// VmHWM is the peak resident memory that Linux reports in kB: "VmHWM: 204800 kB" loses its
// six-character label, keeps 204800 and returns 200. Where the line can't be read the result is
// -1.
long peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt reads the platform when the application object is built, so this has to come first. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    auto data = dataset();
    Pipelines pipelines;
    pipelines.add(QStringLiteral("Bench"), *data);
    const Layout report = layout();

    QElapsedTimer timer;
    timer.start();
    const Document document = renderReport(report, pipelines);
    const qint64 layoutMs = timer.elapsed();
    writePdf(document, folder.filePath(QStringLiteral("engine.pdf")));
    // Not restarted after the layout, so engineMs holds layout and PDF together.
    const qint64 engineMs = timer.elapsed();

    timer.restart();
    // Draws the document the engine has just laid out, so the bare time has no layout in it, while
    // the ratio's numerator does.
    drawBare(document, folder.filePath(QStringLiteral("bare.pdf")));
    const qint64 bareMs = timer.elapsed();

    std::printf("rows=%d pages=%d\n", rows, document.pageCount());
    std::printf("engine_ms=%lld (layout %lld) bare_ms=%lld\n", engineMs, layoutMs, bareMs);
    // The peak covers the process up to here, so it is read before the database benchmarks can
    // raise it.
    std::printf("peak_memory_mb=%ld\n", peakMegabytes());
    // Engine time of 3000 ms over 1500 bare prints 2.00. A bare time of 0 ms prints 0.00 instead
    // of dividing by zero.
    std::printf("report_render_ratio=%.2f\n", bareMs > 0 ? double(engineMs) / double(bareMs) : 0.0);

    const auto [queriesMs, printMs] = timeFeatures(folder.path());
    std::printf("features: queries_ms=%.0f print_ms=%.0f\n", queriesMs, printMs);
    std::printf("report_features_ratio=%.2f\n", queriesMs > 0 ? printMs / queriesMs : 0.0);

    QTemporaryDir instalacao;
    const TemposModelo1 modelo1 = medeModelo1(instalacao.path(), 50000);
    std::printf("modelo1: accounts=%d pages=%d queries_ms=%.0f print_ms=%.0f (preparation %.0f ms, layout %.0f ms, "
                "PDF %.0f ms)\n",
        modelo1.contas, modelo1.paginas, modelo1.consultas, modelo1.impressao(), modelo1.preparacao, modelo1.layout,
        modelo1.pdf);
    std::printf("modelo1_ratio=%.2f\n", modelo1.consultas > 0 ? modelo1.impressao() / modelo1.consultas : 0.0);
    benchRestos(folder.path());
    return 0;
}
