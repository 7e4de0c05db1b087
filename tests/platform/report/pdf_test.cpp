#include "reportfixture.h"

#include "platform/os/atomicfile.h"
#include "platform/report/engine.h"
#include "platform/report/painter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

Layout listLayout()
{
    Layout layout;
    layout.pipeline = QStringLiteral("Contas");
    layout.pageHeader = band(BandType::PageHeader, QStringLiteral("Cabecalho"), 10,
        { label(QStringLiteral("lblTitulo"), QStringLiteral("RELATÓRIO DE CONTAS"), { 0, 0, 120, 6 }) });
    layout.detail = band(BandType::Detail, QStringLiteral("Detalhe"), 8,
        { dataText(QStringLiteral("dbId"), QStringLiteral("ID"), { 0, 0, 60, 5 }),
            dataText(
                QStringLiteral("dbValor"), QStringLiteral("VALOR"), { 120, 0, 40, 5 }, QStringLiteral("$#,0.00")) });
    Component pages;
    pages.type = ComponentType::SystemVariable;
    pages.name = QStringLiteral("varPagina");
    pages.systemVariable = SystemVariableType::PageNumberOfCount;
    pages.rect = { 150, 0, 40, 5 };
    layout.pageFooter = band(BandType::PageFooter, QStringLiteral("Rodape"), 8, { pages });
    return layout;
}

} // namespace

TEST(ReportPdf, TextAndPagesReadBack)
{
    auto contas = accountsDataset();
    for (int i = 1; i <= 40; ++i)
        addAccount(*contas, QStringLiteral("A"), QStringLiteral("Conta %1").arg(i), 123456 * i);
    Pipelines pipelines;
    pipelines.add(QStringLiteral("Contas"), *contas);
    const Document document = renderReport(listLayout(), pipelines);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contas.pdf"));
    writePdf(document, path, PdfOptions { QStringLiteral("Contas"), QStringLiteral("Autor"), true });

    EXPECT_TRUE(
        run(QStringLiteral("pdfinfo"), { path }).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    EXPECT_TRUE(text.contains(u"RELATÓRIO DE CONTAS"));
    EXPECT_TRUE(text.contains(u"Conta 40"));
    EXPECT_TRUE(text.contains(u"R$ 49.382,40"));
    EXPECT_TRUE(text.contains(u"Página 1 de 2"));
    EXPECT_TRUE(text.contains(u"Página 2 de 2"));
}

TEST(ReportPdf, AnUnwritablePathIsAMessageAndLeavesNothing)
{
    auto contas = accountsDataset();
    Pipelines pipelines;
    pipelines.add(QStringLiteral("Contas"), *contas);
    const Document document = renderReport(listLayout(), pipelines);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("nao/existe/contas.pdf"));
    try {
        writePdf(document, path);
        FAIL() << "written";
    } catch (const platform::os::FileWriteError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path)));
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}
