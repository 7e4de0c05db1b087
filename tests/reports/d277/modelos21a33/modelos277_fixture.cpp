/*
 * Seeds two overlapping databases, opens the application context on them and logs a user in before
 * the body of a test runs. The order in the constructor matters: the rows are loaded first, then
 * the context is created, then the client record is refreshed. The helpers turn a rendered
 * document into plain text or into the texts of one component.
 */
#include "modelos277_fixture.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/text/akcriptografa.h"
#include "platform/report/painter.h"

#include <QProcess>
#include <QTemporaryDir>

Modelos277::Modelos277()
    : installation(2024)
{
    QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(2, QStringLiteral("2024")) + clientRecordSql(1, QStringLiteral("2024"));
    // Moves database 2's client record from key -1 to -2, so that the two records built by the
    // same function do not share a key.
    sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
    installation.load(sql + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO, CRC_CONT) VALUES (-1, 2, 1, 'OUTRA BASE', 'T', 1, 'X');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, ENDERECO, CGC, MNOME, TIPO, CRC_CONT) VALUES (-2, 1, 1, 'PREFEITURA', 'RUA A', '11.111.111/0001-11', 'T', 1, 'QZ-123');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-3, 1, 2, 'CAMARA', 'N', 2);
COMMIT;
)"));
    context.create({ QStringLiteral("kavoqz") });
    core::dm()->CadCli->refreshConnection(1);
    usuario.emplace(SessionUser::Fields { .login = QStringLiteral("MASTER") });
}

Modelos277::~Modelos277() = default;

reports::infra::ParametrosModelo Modelos277::parametros(int codEmp, int assinaturas)
{
    reports::infra::ParametrosModelo p;
    p.CodEmp = codEmp;
    p.DtInicio = QStringLiteral("01/01/2024");
    p.DtFim = QStringLiteral("31/12/2024");
    p.DtInicioPontos = QStringLiteral("01.01.2024");
    p.DtFimPontos = QStringLiteral("31.12.2024");
    p.DataRef = QStringLiteral("CIDADE 1/RJ, 31 de dezembro de 2024.");
    p.Delib = QStringLiteral("277_2018");
    p.RgAssinaturas = assinaturas;
    p.RegiaoDIR = true;
    return p;
}

QString Modelos277::texto(const platform::report::Document &documento)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("modelo.pdf"));
    platform::report::writePdf(documento, pdf);
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    // The temporary directory goes away on return, so the output is read here; a pdftotext that
    // cannot start leaves an empty string.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList Modelos277::textos(const platform::report::Document &documento, const QString &componente)
{
    QStringList result;
    for (const platform::report::Page &page : documento.pages)
        result.append(page.textsOf(componente));
    return result;
}

void Modelos277::usuarioComModulos(const QString &modulos)
{
    TAkCriptografa crip;
    const QString cifrado = crip.TextToCriptoBin(QStringLiteral("9"));
    // Both values go into one arg call, which fills the places in a single pass, so a percent sign
    // in the encrypted text is not taken for a place.
    installation.load(QStringLiteral("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, PERMISSAO) VALUES (-9, 1, '%1', "
                                     "'ANA', '%2');\nCOMMIT;\n")
                          .arg(cifrado, crip.TextToCriptoBin(modulos)));
    // The row holds the code encrypted, while the session keeps the plain 9.
    core::UsuarioLogin = QStringLiteral("ANA");
    core::UsuarioCodigo = QStringLiteral("9");
}
