/*
 * Prepares the database the report tests run on and reads back what a report printed. The
 * constructor loads the schema version, two client records, three entities and the caller's rows
 * as one script, and only then creates the application context and points it at database 1. The
 * static helpers need no instance: one fills a year's parameters, the others flatten the pages
 * into text lists in page order.
 */
#include "entidades285.h"

#include "core/data/basedados.h"

Entidades285::Entidades285(const QString &linhas, int ano, const QByteArray &moreIni)
    : installation(ano, moreIni)
{
    QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(2, QString::number(ano)) + clientRecordSql(1, QString::number(ano));
    // Gives the client record of database 2 the key -2, leaving -1 to database 1. This must come
    // before the other rows are appended: the entity row starting "VALUES (-1, 2," would otherwise
    // become -2 too and collide with PREFEITURA.
    sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
    installation.load(sql + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO, CRC_CONT) VALUES (-1, 2, 1, 'OUTRA BASE', 'T', 1, 'X');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC, MNOME, TIPO, CRC_CONT) VALUES (-2, 1, 1, 'PREFEITURA', 'RUA A', '11.111.111/0001-11', 'T', 1, 'QZ-123');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-3, 1, 2, 'CAMARA', 'N', 2);
)") + linhas
        + QStringLiteral("\nCOMMIT;\n"));
    context.create({ QStringLiteral("kavoqz") });
    core::dm()->CadCli->refreshConnection(1);
}

void Entidades285::parametrosPadrao(reports::infra::ParametrosModelo &p, int codEmp, const QString &ano)
{
    p.CodEmp = codEmp;
    p.DtInicio = QStringLiteral("01/01/") + ano;
    p.DtFim = QStringLiteral("31/12/") + ano;
    p.DtInicioPontos = QStringLiteral("01.01.") + ano;
    p.DtFimPontos = QStringLiteral("31.12.") + ano;
    p.DataRef = QStringLiteral("CIDADE 1/RJ, 31 de dezembro de ") + ano + u'.';
    p.RgAssinaturas = 1;
    p.RegiaoDIR = true;
}

QStringList Entidades285::textos(const platform::report::Document &documento)
{
    QStringList lista;
    for (const platform::report::Page &pagina : documento.pages) {
        for (const platform::report::PageItem &item : pagina.items) {
            if (item.kind == platform::report::PageItem::Kind::Text)
                lista.append(item.component + u'=' + item.text);
        }
    }
    return lista;
}

QStringList Entidades285::textosDe(const platform::report::Document &documento, const QString &componente)
{
    QStringList lista;
    for (const platform::report::Page &pagina : documento.pages)
        lista += pagina.textsOf(componente);
    return lista;
}
