/*
 * Fills the exercise database before the application context is created and refreshed for database
 * 1, so each test body starts on loaded data. Its helpers read a report back as text, either
 * through a real PDF or straight from the rendered pages.
 */
#include "balancetesfixture.h"

#include "core/data/basedados.h"
#include "platform/report/painter.h"

#include <QProcess>
#include <QTemporaryDir>

BalancetesFixture::BalancetesFixture(int ano, const QString &linhas)
    : installation(ano)
{
    const QString exercicio = QString::number(ano);
    QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);") + clientRecordSql(2, exercicio)
        + clientRecordSql(1, exercicio);
    // Gives database 2's client row key -2, apart from database 1's -1. This must precede the
    // TABEMPRESA rows: their first also starts "VALUES (-1, 2," and would take the second's key.
    sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
    installation.load(sql + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO, CRC_CONT) VALUES (-1, 2, 1, 'OUTRA BASE', 'T', 1, 'X');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC, MNOME, TIPO, CRC_CONT) VALUES (-2, 1, 1, 'PREFEITURA', 'RUA A', '11.111.111/0001-11', 'T', 1, 'QZ-123');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-3, 1, 2, 'FUNDO DE SAUDE', 'N', 2);
)") + linhas);
    context.create({ QStringLiteral("kavoqz") });
    core::dm()->CadCli->refreshConnection(1);
}

QString BalancetesFixture::textoPdf(const platform::report::Report &relatorio)
{
    const platform::report::Document documento = relatorio.render();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("modelo.pdf"));
    platform::report::writePdf(documento, pdf);
    QProcess processo;
    // The final "-" sends the text to standard output; if pdftotext cannot start, the result is
    // empty.
    processo.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    processo.waitForFinished(30000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

QStringList BalancetesFixture::textos(const platform::report::Document &documento, const QString &componente)
{
    QStringList result;
    // Page boundaries are lost in the flat list.
    for (const platform::report::Page &pagina : documento.pages)
        result += pagina.textsOf(componente);
    return result;
}
