/*
 * Checks the printed error report, once with entries and once with an empty log. gera() has to run
 * first because it creates the log; AdicionaErro() then adds the entries, PreencheCabecalhoErros()
 * sets the header and render() builds the pages that are compared.
 */
#include "geradorteste.h"

#include "platform/report/painter.h"

#include <QProcess>
#include <QTemporaryDir>

using RelatorioErros = GeradorTeste;

namespace {

// Joins the texts of the pages in page order, so the caller need not know where a page breaks.
QStringList textsOf(const platform::report::Document &document)
{
    QStringList texts;
    for (const platform::report::Page &page : document.pages)
        texts += page.texts();
    return texts;
}

} // namespace

TEST_F(RelatorioErros, ListsTheEntriesByFileAndRecordUnderTheEntityHeader)
{
    gera(QStringLiteral("05")); // creates the log
    // The entries added from here on go under this name, which the report prints as their "Tipo:".
    gerador->NomeARQ = QStringLiteral("REMESSAEMPENHO.XML");
    gerador->AdicionaErro(1, QStringLiteral("EMP 12"), QStringLiteral("Empenho sem credor"),
        QStringLiteral("1 - Abra o empenho\n2 - Informe o credor"));
    // Same file and record as the entry before: the report prints "EMP 12" once and puts both
    // errors below it. The empty solution adds no line.
    gerador->AdicionaErro(1, QStringLiteral("EMP 12"), QStringLiteral("Empenho sem data"), QString());
    gerador->NomeARQ = QStringLiteral("REMESSAORGAO.XML");
    gerador->AdicionaErro(1, QStringLiteral("VAZIO"), QStringLiteral("Órgão sem nome"), QStringLiteral("Cadastre"));
    gerador->PreencheCabecalhoErros(QStringLiteral("1"));

    const platform::report::Document document = gerador->Relatorio.render();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].texts(),
        QStringList({ QStringLiteral("1 - PREFEITURA MUNICIPAL"), QStringLiteral("Exercício: 2026"),
            QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIGFIS"), QStringLiteral("Página 1 de 1"),
            QStringLiteral("Tipo:"), QStringLiteral("REMESSAEMPENHO.XML"), QStringLiteral("ID:"),
            QStringLiteral("EMP 12"), QStringLiteral("Empenho sem credor"), QStringLiteral("1 - Abra o empenho"),
            QStringLiteral("2 - Informe o credor"), QStringLiteral("Empenho sem data"), QStringLiteral("Tipo:"),
            QStringLiteral("REMESSAORGAO.XML"), QStringLiteral("ID:"), QStringLiteral("VAZIO"),
            QStringLiteral("Órgão sem nome"), QStringLiteral("Cadastre") }));
    // The solution stands below its error, in blue; the error in dark orange.
    double erroBottom = 0;
    for (const platform::report::PageItem &item : document.pages[0].items) {
        if (item.text == u"Empenho sem credor") {
            EXPECT_EQ(item.color, QColor(0x99, 0x33, 0x00));
            erroBottom = item.rect.bottom();
        }
        if (item.text == u"1 - Abra o empenho") {
            EXPECT_EQ(item.color, QColor(Qt::blue));
            // The small tolerance absorbs rounding in the coordinates. The check relies on the
            // error coming before its solution among the items.
            EXPECT_GE(item.rect.top(), erroBottom - 1e-6);
        }
    }

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("erros.pdf"));
    platform::report::writePdf(document, pdf);
    QProcess process;
    // "-" sends the extracted text to standard output. If the tool cannot be started, the text
    // stays empty and both checks fail.
    process.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    process.waitForFinished(30000);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(u"RELATORIO DE ERROS EXPORTAÇÃO SIGFIS"));
    EXPECT_TRUE(text.contains(u"Órgão sem nome"));
}

TEST_F(RelatorioErros, AnEmptyLogPrintsTheHeaderOnOnePage)
{
    gera(QStringLiteral("05"));
    // With a blank entity code the entity line drops out of the header and the other header lines
    // stay.
    gerador->PreencheCabecalhoErros(QStringLiteral(" "));
    const platform::report::Document document = gerador->Relatorio.render();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(textsOf(document),
        QStringList({ QStringLiteral("Exercício: 2026"), QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIGFIS"),
            QStringLiteral("Página 1 de 1") }));
}
