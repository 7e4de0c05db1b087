#include "exercisedatabase.h"

#include "reports/infra/gui/imprimerelatorio.h"

#include "platform/data/clientdataset.h"
#include "platform/report/gui/reportpreview.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace reports::infra;
using namespace platform::report;

namespace {

// One creditor's name, the row every print below lists.
void umCredor(platform::data::ClientDataSet &dataset)
{
    dataset.fieldDefs()
        = { platform::data::FieldDef { QStringLiteral("NOME"), platform::data::FieldType::String, 40 } };
    dataset.createDataset();
    dataset.appendRecord({ QStringLiteral("Credor de teste") });
}

Report listReport(platform::data::Dataset &dataset)
{
    Layout layout;
    layout.pipeline = QStringLiteral("Dados");
    Component text;
    text.type = ComponentType::DataText;
    text.name = QStringLiteral("ppNome");
    text.field = QStringLiteral("NOME");
    text.rect = { 0, 0, 80, 5 };
    layout.detail.height = 6;
    layout.detail.components = { text };
    Report report(QStringLiteral("Relatorio"), layout);
    report.pipelines().add(QStringLiteral("Dados"), dataset);
    return report;
}

} // namespace

TEST(ImprimeRelatorio, ThePreviewZoomComesFromTheIndividualSettings)
{
    struct Case
    {
        QByteArray ini;
        int zoom;
    };
    const Case cases[] = {
        { QByteArray(), 100 },
        { QByteArray("[PARAMINDIVIDUAL]\r\nOUTRA=1\r\n"), 120 },
        { QByteArray("[PARAMINDIVIDUAL]\r\nZOOM=90\r\n"), 90 },
    };
    for (const Case &c : cases) {
        ExerciseInstallation installation(2026, c.ini);
        EXPECT_EQ(zoomVisualizacao(100), c.zoom) << c.ini.toStdString();
    }
}

TEST(ImprimeRelatorio, AGivenPdfFileIsWrittenWithoutAskingAndAFailureIsAMessage)
{
    ExerciseInstallation installation;
    platform::data::ClientDataSet dataset;
    umCredor(dataset);
    Report report = listReport(dataset);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("saida.pdf"));
    ImprimeRelatorio(report, pdf, QStringLiteral("Título"), true, QString());
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
    EXPECT_FALSE(dataset.controlsDisabled());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { pdf });
    info.waitForFinished(30000);
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(details.contains(QRegularExpression(QStringLiteral("Title:\\s+Impressão"))));
    EXPECT_TRUE(details.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

    ImprimeRelatorio(report, folder.filePath(QStringLiteral("nao/ha/saida.pdf")), QString(), false, QString());
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts()[0].startsWith(u"Não foi possível gravar o arquivo"));
}

TEST(ImprimeRelatorio, AFontWrittenWithAnotherFaceIsNamedAfterThePdfIsWritten)
{
    ExerciseInstallation installation;
    platform::data::ClientDataSet dataset;
    umCredor(dataset);
    Report report = listReport(dataset);
    // A family offered only as a CFF face.
    const int face = QFontDatabase::addApplicationFont(QStringLiteral(KAVO_FONT_FIXTURES "/Impact-CFF.otf"));
    ASSERT_EQ(QFontDatabase::applicationFontFamilies(face), QStringList { QStringLiteral("Impact") });
    report.layout().detail.components[0].font.family = QStringLiteral("Impact");
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("saida.pdf"));
    ImprimeRelatorio(report, pdf, QStringLiteral("Título"), false, QString());
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages()[0].type, platform::ui::MessageType::Information);
    EXPECT_EQ(installation.dialogs.texts()[0],
        u"O PDF foi gravado, mas estas fontes não podem ser incorporadas a ele e foram substituídas:\n"
        u"- \"Impact\" por \"Liberation Sans\""_qs);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    text.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(u"Credor de teste"));
}

TEST(ImprimeRelatorio, ThePreviewSavesItsPdfWithTheSameTitleAuthorAndArchivalForm)
{
    ExerciseInstallation installation;
    platform::data::ClientDataSet dataset;
    umCredor(dataset);
    Report report = listReport(dataset);
    platform::report::PdfOptions seen;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *preview = qobject_cast<platform::report::ReportPreview *>(window);
                preview && preview->isVisible()) {
                shown = true;
                seen = preview->pdfOptions();
                preview->accept();
            }
        }
    });
    ImprimeRelatorio(report, QString(), QStringLiteral("Título"), false, QString());
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen.title, opcoesPdf().title);
    EXPECT_EQ(seen.author, opcoesPdf().author);
    EXPECT_FALSE(seen.author.isEmpty());
    EXPECT_TRUE(seen.archival);
}
