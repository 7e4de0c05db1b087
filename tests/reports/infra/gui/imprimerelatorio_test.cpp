#include "exercisedatabase.h"

#include "reports/infra/gui/imprimerelatorio.h"

#include "platform/data/clientdataset.h"
#include "platform/report/gui/reportpreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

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

// The preview is titled after the report's title; "Salvar PDF" proposes the report's document name (title, entity,
// period) as the file name in the documents folder, then in the folder of the last PDF saved, and says where the PDF
// went.
TEST(ImprimeRelatorio, ThePreviewIsTitledAfterTheReportAndSavesItsPdfWhereTheUserSaidLast)
{
    ExerciseInstallation installation;
    platform::data::ClientDataSet dataset;
    umCredor(dataset);
    Report report = listReport(dataset);
    report.setTitle(QStringLiteral("MODELO 23 - ARROLAMENTO DOS BENS MÓVEIS EM 31/12/2024"));
    report.setDocumentName(report.title() + QStringLiteral(" - PREFEITURA"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("arrolamento.pdf"));
    QString title;
    QStringList proposed;
    const auto answer = [&](const QString &path) {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        proposed.append(dialog->selectedFiles().value(0));
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    };
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        ASSERT_TRUE(preview);
        title = preview->windowTitle();
        QTimer::singleShot(0, [&] { answer(pdf); });
        preview->findChild<QToolButton *>(QStringLiteral("btnPdf"))->click();
        QTimer::singleShot(0, [&] { answer({}); });
        preview->findChild<QToolButton *>(QStringLiteral("btnPdf"))->click();
        preview->accept();
    });
    ImprimeRelatorio(report, QString(), QString(), false, QString());
    EXPECT_EQ(title, report.title());
    const QString name = QStringLiteral("MODELO 23 - ARROLAMENTO DOS BENS MÓVEIS EM 31-12-2024 - PREFEITURA.pdf");
    ASSERT_EQ(proposed.size(), 2);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(proposed[0], QDir(QDir(documents).exists() ? documents : QDir::homePath()).filePath(name));
    EXPECT_EQ(proposed[1], QDir(folder.path()).filePath(name));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("O PDF foi salvo em:\n") + pdf });
}
