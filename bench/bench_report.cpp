// Renders a 50,000-row grouped report (about 1,000 pages) to PDF through the report engine, then draws the same
// strings at the same positions with a bare QPainter on a QPdfWriter. Last line: report_render_ratio=<engine/bare>.
#include "platform/data/clientdataset.h"
#include "platform/report/engine.h"
#include "platform/report/painter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace platform::report;
using namespace platform::data;

namespace {

constexpr int rows = 50000;
constexpr int rowsPerGroup = 250;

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
        result->appendRecord({ QStringLiteral("Grupo %1").arg(i / rowsPerGroup, 4, 10, QLatin1Char('0')), i + 1,
            QStringLiteral("Credor número %1 de teste").arg(i % 977), QDate(2026, 1 + i % 12, 1 + i % 28),
            Decimal { qint64(i) * 137 % 10000000, 2 } });
    }
    result->commitUpdates();
    return result;
}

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
    sum.resetGroup = group.name;
    sum.alignment = Qt::AlignRight | Qt::AlignTop;
    group.footer.components = { sum };
    result.groups = { group };
    Component pages;
    pages.type = ComponentType::SystemVariable;
    pages.name = QStringLiteral("varPagina");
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
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(document.pageSize, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double scale = 1200 / 25.4;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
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
    const qint64 engineMs = timer.elapsed();

    timer.restart();
    drawBare(document, folder.filePath(QStringLiteral("bare.pdf")));
    const qint64 bareMs = timer.elapsed();

    std::printf("rows=%d pages=%d\n", rows, document.pageCount());
    std::printf("engine_ms=%lld (layout %lld) bare_ms=%lld\n", engineMs, layoutMs, bareMs);
    std::printf("peak_memory_mb=%ld\n", peakMegabytes());
    std::printf("report_render_ratio=%.2f\n", bareMs > 0 ? double(engineMs) / double(bareMs) : 0.0);
    return 0;
}
