/*
 * Sets up a disposable installation folder and a database session for tests of an XML generator,
 * runs the generator and reads back what it left behind. SetUp lays out the files on disk first,
 * then loads the session rows, creates the application context and builds the generator from its
 * data modules. A test adds rows or settings, calls gera, and then checks the files under m_saida
 * or the two datasets the generator exposes. The raw line endings kept by arquivo match the text
 * that linhas builds, so whole files can be compared.
 */
#include "geradorteste.h"

#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/cadcli.h"
#include "core/data/parametroskavo.h"
#include "core/data/xmlforfiles.h"
#include "platform/data/clientdataset.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// An empty set marks every file. Otherwise the name is upper-cased before the lookup, so entries
// in marcados must be upper case: "orgao.xml" is found only through "ORGAO.XML".
bool RecordingView::arquivoMarcado(const QString &nome) const
{
    return marcados.isEmpty() || marcados.contains(nome.toUpper());
}

void GeradorTeste::SetUp()
{
    ASSERT_TRUE(instalacao.isValid());
    const QString raiz = instalacao.path() + u'/';
    // Both folders keep their trailing slash because file names are appended to them directly.
    m_dados = raiz + QStringLiteral("dados/");
    m_saida = raiz + QStringLiteral("saida/");
    QFile ini(raiz + QStringLiteral("MIRU.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[MIRU]\r\nAno=2026\r\nServidor=\r\nCaminho_Base_Dados=%1\r\nSO_Servidor=LINUX\r\n")
                  .arg(m_dados)
                  .toUtf8());
    ini.close();
    // Creates the missing parents too, including dados/. The copy and the link below need their
    // target folders to exist already.
    QDir().mkpath(m_dados + QStringLiteral("ARQ2026"));
    QDir().mkpath(tabdef());
    ASSERT_TRUE(QFile::copy(testsupport::fixturesDir() + QStringLiteral("/demo/TABDEF/PLANO_CONTAS_QZ_2013.XML"),
        tabdef() + QStringLiteral("PLANO_CONTAS_QZ_2013.XML")));
    // A link rather than a copy, so this path and database.path() lead to the same file and rows
    // written through one are seen through the other.
    ASSERT_TRUE(QFile::link(database.path(), m_dados + QStringLiteral("ARQ2026/MIRU2026.FDB")));

    core::HostEnvironment environment;
    environment.programFolder = raiz;
    environment.userConfigFolder = raiz;
    host.emplace(environment);
    dialogsInstalados.emplace(dialogs);
    encerramento.emplace([this](const QString &motivo) { encerramentos << motivo; });

    // The rows are committed before the context exists, so whatever it reads while being created
    // can already find them.
    carregaSessao();
    contexto = std::make_unique<core::ApplicationContext>();
    contexto->create({ QStringLiteral("kavoqz") });
    // Stops here if a data module is absent, before the next lines dereference it. The dialog
    // texts go into the failure message because they may hold the only explanation.
    ASSERT_TRUE(core::dm() && core::dm()->CadCli && core::DmFD()) << dialogs.texts().join(u'\n').toStdString();
    core::dm()->CadCli->refreshConnection(1);
    gerador = criaGerador();
}

// Dereferences both data modules, so the context must already have been created. The caller owns
// the result and must destroy it before the context, as TearDown does for gerador.
std::unique_ptr<sigfis::xml2026::TDmGeraXML_2026> GeradorTeste::criaGerador()
{
    return std::make_unique<sigfis::xml2026::TDmGeraXML_2026>(view, *core::dm(), *core::DmFD());
}

// Scripts run in name order, so one that depends on another's rows must sort after it; by name,
// "10.sql" comes before "2.sql". A failed open ends only this helper, and the calling test carries
// on unless it checks for the failure.
void GeradorTeste::carregaDemonstracao()
{
    const QDir demo(testsupport::fixturesDir() + QStringLiteral("/demo"));
    for (const QString &nome : demo.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name)) {
        QFile script(demo.filePath(nome));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        carrega(QString::fromUtf8(script.readAll()));
    }
}

// Entity 1 exists in both databases, so a lookup by EMPRESA alone could return code 1009 where
// 1001 is expected. Entity 2 gives database 1 a second unit, with code 1002.
void GeradorTeste::carregaSessao()
{
    // Database 2's client record and entity 1, which would show in the files in place of this session's, first.
    carrega(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);"
                           "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, CGC, MEXER) VALUES (1, 2, 1, 'OUTRA "
                           "BASE', '98.765.432/0001-10', '2026');"
                           "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, CGC, MEXER) VALUES (2, 1, 1, "
                           "'PREFEITURA', '12.345.678/0001-95', '2026');"
                           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (1, 2, 1, "
                           "'PREFEITURA DA OUTRA BASE', '1009');"
                           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (2, 1, 1, "
                           "'PREFEITURA MUNICIPAL', '1001');"
                           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (3, 1, 2, "
                           "'CAMARA MUNICIPAL', '1002');"
                           "COMMIT;"));
}

// The generator was built on the context's data modules, so it goes first. If SetUp stopped early
// either pointer may be empty, and resetting it then does nothing.
void GeradorTeste::TearDown()
{
    gerador.reset();
    contexto.reset();
}

// Fills the filter fields as the screen would and runs the generation. The period code is followed
// by a label, so "OR" becomes "OR - Período".
void GeradorTeste::gera(const QString &periodo, const QString &unidade)
{
    gerador->_FiltroTela._CboMes = periodo + QStringLiteral(" - Período");
    gerador->_FiltroTela._EdCaminho = m_saida;
    gerador->_FiltroTela._EdUnidade = unidade;
    gerador->GeraArquivosXML();
}

// The fields must be defined before any record is appended. Values are matched by position, so db,
// empresa and usaContaC must follow the order in which defineCampos creates the fields. An empty
// list still saves a dataset, with no rows.
void GeradorTeste::gravaParametros(std::initializer_list<Parametro> linhas)
{
    platform::data::ClientDataSet parametros(QStringLiteral("CdsParametros"));
    core::parametroskavo::defineCampos(parametros);
    for (const Parametro &linha : linhas)
        parametros.appendRecord({ linha.db, linha.empresa, linha.usaContaC });
    core::TdmdXmlForFiles(core::dm()).SaveXmlDb(parametros, core::parametroskavo::documento());
}

// A file that can't be opened yields a marker text instead of an empty string, so a failed
// comparison tells it apart from an empty file.
QString GeradorTeste::arquivo(const QString &nome) const
{
    QFile file(m_saida + nome);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no file %1)").arg(nome);
    return QString::fromUtf8(file.readAll());
}

// Call after SetUp, which opens the ini for writing from scratch and would discard this section.
// The number is the CGC that carregaSessao gives to the client of database 1.
void GeradorTeste::usaEmpenhoComposto()
{
    QFile ini(instalacao.path() + QStringLiteral("/MIRU.INI"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[KAVOQZ]\r\nCNPJ_EMPENHO_COMPOSTO=12.345.678/0001-95\r\n");
}

// Returns the texts in file order. Only elements without attributes or children match, since the
// text may not contain "<", and entities such as &amp; stay encoded. A missing file gives an empty
// list, because arquivo's marker holds no tags.
QStringList GeradorTeste::elementos(const QString &nome, const QString &elemento) const
{
    QStringList textos;
    const QRegularExpression padrao(QStringLiteral("<%1>([^<]*)</%1>").arg(elemento));
    for (auto encontrado = padrao.globalMatch(arquivo(nome)); encontrado.hasNext();)
        textos << encontrado.next().captured(1);
    return textos;
}

bool GeradorTeste::existe(const QString &nome) const
{
    return QFile::exists(m_saida + nome);
}

// One "Nome Icon Linhas" text per grid row, in the grid's current order. The walk moves the
// generator's own cursor and leaves it at the end.
QStringList GeradorTeste::statusArquivos()
{
    QStringList rows;
    platform::data::Dataset &grid = gerador->mtbGerando();
    for (grid.first(); !grid.eof(); grid.next()) {
        rows << QStringLiteral("%1 %2 %3")
                    .arg(grid.fieldByName(QStringLiteral("Nome")).asString(),
                        grid.fieldByName(QStringLiteral("Icon")).asString(),
                        grid.fieldByName(QStringLiteral("Linhas")).asString());
    }
    return rows;
}

QStringList GeradorTeste::erros()
{
    QStringList rows;
    platform::data::Dataset &log = gerador->cdsXMLErros();
    for (log.first(); !log.eof(); log.next()) {
        // The three values are filled in by a single arg call, so an error text that itself
        // contains "%2" is kept as it is.
        rows << QStringLiteral("%1 | %2 | %3")
                    .arg(log.fieldByName(QStringLiteral("TIPO")).asString(),
                        log.fieldByName(QStringLiteral("ID")).asString(),
                        log.fieldByName(QStringLiteral("ERRO")).asString());
    }
    return rows;
}

// The last line gets its CRLF as well: "a", "b" gives "a\r\nb\r\n", and an empty list gives an
// empty string.
QString linhas(std::initializer_list<const char *> texto)
{
    QString result;
    for (const char *linha : texto)
        result.append(QString::fromUtf8(linha)).append(u"\r\n"_qs);
    return result;
}

// Budget rows of entity 1 whose period "OR" writes six files.
const char *const orcamentoMinimo = R"(
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 1, '02', '01', 'ADMINISTRAÇÃO');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, NOME) VALUES (1, 1, '020100', '02001', 'GABINETE');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (1, 1, '0001', 'GESTÃO');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (1, 1, '2001', 'MANUTENÇÃO', '2');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (2, 1, '2002', 'LIMPEZA', '2');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO) VALUES (1, 1, '04');
INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO) VALUES (1, 1, '122');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, COD_KAVO) VALUES (1, 1, '3.3.90.30.00', '33903001');
INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (1, 1, 1);
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, DESCRICAO, SIGLA_KAVO) VALUES (1, 1, 'UNIDADE', '05');
INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, DB, DESCRICAO, SIGLA_KAVO) VALUES (2, 1, 'SEM CÓDIGO', 'XX');
INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (1, 1, 'META', 1);
INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, DB, DESCRICAO, FK_PPA_CADUNIMEDIDA) VALUES (2, 1, 'META RUIM', 2);
INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR) VALUES (1, 1, 1, 1, 1, 1, 1, 1);
INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR) VALUES (2, 1, 1, 2, 1, 1, 1, 2);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FK_TABCATEC, FONTE_STN, DOTAC, DT_INSERIR, EXTRA)
VALUES (1, 1, 1, 1, '02', '01', '020100', '04', '122', '0001', '2001', '3.3.90.30.00', 1, '1.500.0000', 1000, '15.12.2025', 'N');
COMMIT;
)";

// Lists the open read-only transactions of other user connections as "attachment:transaction", for
// example "12:345". Comparing the lists from two calls shows whether a read was left open or
// replaced by a new one.
QStringList GeradorTeste::leiturasAbertas() const
{
    // Firebird keeps its monitoring tables stable within a transaction, so a new connection on
    // each call gives a current picture. The query leaves this connection out through
    // CURRENT_CONNECTION.
    platform::db::Connection monitor(database.params());
    QStringList abertas;
    for (const platform::db::Row &linha :
        monitor.select(QStringLiteral("SELECT T.MON$ATTACHMENT_ID, T.MON$TRANSACTION_ID FROM MON$TRANSACTIONS T"
                                      " INNER JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID"
                                      " WHERE T.MON$READ_ONLY = 1 AND A.MON$SYSTEM_FLAG = 0"
                                      " AND T.MON$ATTACHMENT_ID <> CURRENT_CONNECTION ORDER BY 1")))
        abertas << QStringLiteral("%1:%2").arg(linha.at(0).toInt64()).arg(linha.at(1).toInt64());
    return abertas;
}

// The difference between two calls tells how many transactions began in between. The query needs a
// transaction of its own, so the count grows even when nothing else runs.
qint64 GeradorTeste::proximaTransacao() const
{
    return platform::db::Connection(database.params())
        .select(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE"))
        .at(0)
        .at(0)
        .toInt64();
}
