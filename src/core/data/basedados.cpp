/*
 * Sets up the central data module: three Firebird connections, the queries and client datasets
 * over them, and the session's client record and exercise. The constructor wires the objects;
 * DataModuleCreate then opens QrCliente, which connects Conexao, and afterwards creates the
 * session context. Datasets filtered by database number get their statement in a beforeOpen
 * handler, so an open uses the number current at that moment. The before-connect handlers fill in
 * the connection parameters, and those of the exercise and reference databases end the program
 * when the database test fails before it has ever passed.
 */
#include "basedados.h"

#include "rotinas.h"

#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "core/data/databasenumber.h"
#include "core/errors/termination.h"
#include "core/helpers/conversion.h"
#include "platform/data/clientdataset.h"
#include "platform/os/errormessage.h"
#include "platform/os/pathlookup.h"
#include "platform/ui/dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace core {

QString UsuarioCodigo;
QString UsuarioCodigoCripto;
QString UsuarioLogin;
QString UsuarioNome;
QString UsuarioNivel;
QString EmpresaSelecionada;
bool MultiEntidade = false;
QString DataInicialRel;
QString DataFinalRel;
QString DataInicialSQL;
QString DataFinalSQL;
// DMExercicio as a number, written by leExercicio; 0 until that has run, and when the exercise is
// blank.
int ExercicioAtual = 0;

using platform::ui::Dialogs;
using platform::ui::MessageType;

namespace {

const QString captionErroBase = QStringLiteral("Erro na Base de Dados");
const QChar CR = u'\r';

// The year comes from the INI file and not from the session context, because Conexao needs the
// file name before the client record can be read.
QString anoDoIni()
{
    return openMiruIni().readString(QStringLiteral("MIRU"), QStringLiteral("Ano"));
}

// The connection handlers rely on this not returning: the code after their checks goes on as if
// the database were there. The detail goes to the dialog only.
[[noreturn]] void encerraComMensagem(const QString &texto, const QString &detalhe = {})
{
    Dialogs::current().error(captionErroBase, texto, detalhe);
    EncerraPrograma(texto);
}

} // namespace

void aplicaParametrosConexao(Intercept::FireDAC::TFDConnection &connection, const QString &database)
{
    Intercept::FireDAC::TFDConnectionParams &params = connection.Params;
    params.setValue(QStringLiteral("DriverID"), QStringLiteral("FB"));
    params.setValue(QStringLiteral("CharacterSet"), QStringLiteral("WIN1252"));
    params.setValue(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    params.setValue(QStringLiteral("RoleName"), QStringLiteral("RoleName"));
    params.setValue(QStringLiteral("User_Name"), databaseUser());
    params.setValue(QStringLiteral("Password"), databasePassword());
    params.setValue(QStringLiteral("Database"), database);
}

QString bibliotecaClienteFirebird()
{
    // A library beside the program is named by its full path; otherwise the bare name leaves the
    // search to the system's loader.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/libfbclient.so.2");
    return QFileInfo::exists(beside) ? beside : QStringLiteral("libfbclient.so.2");
}

bool bibliotecaClienteDisponivel(const QString &biblioteca)
{
    // The library stays loaded after this local object is gone, since QLibrary releases it only
    // through unload.
    QLibrary library(biblioteca);
    return library.load();
}

// The handlers capture this and the datasets keep pointers to member connections, so the module
// has to stay at one address while it lives.
Tdm::Tdm()
    : BibliotecaCliente(bibliotecaClienteFirebird())
{
    Conexao.BeforeConnect = [this](Intercept::FireDAC::TFDConnection &connection) { ConexaoBeforeConnect(connection); };
    ConexaoAnt.BeforeConnect
        = [this](Intercept::FireDAC::TFDConnection &connection) { ConexaoAntBeforeConnect(connection); };
    ConexaoAnt.AfterConnect
        = [this](Intercept::FireDAC::TFDConnection &connection) { ConexaoAntAfterConnect(connection); };
    ConexaoPCASP.BeforeConnect
        = [this](Intercept::FireDAC::TFDConnection &connection) { ConexaoPCASPBeforeConnect(connection); };

    for (Intercept::FireDAC::TFDQuery *query :
        { &QrCliente, &QrCliente2, &QrEntidade, &SQL, &SQLConfig_MIRU, &QrAtualiza, &CdsAux, &qrAUXTEMP, &QRAUX4,
            &CdsAuxiliar, &CdsAuxiliar1, &CdsAuxiliar2, &CdsAuxiliar3, &CdsAuxiliar4, &QRLOG })
        query->setConnection(&Conexao);
    CdsPCasp.setConnection(&ConexaoPCASP);
    // Rows posted to these queries are held in memory until the caller applies the updates.
    for (Intercept::FireDAC::TFDQuery *query :
        { &QrCliente2, &QrEntidade, &SQL, &QrAtualiza, &CdsAux, &qrAUXTEMP, &QRAUX4, &QRLOG, &CdsPCasp })
        query->setCachedUpdates(true);

    // In the multi-database layout CADCLI holds one client record per database number: the session's is read.
    QrCliente.events().beforeOpen = [this](platform::data::Dataset &) {
        QrCliente.setSql(
            QStringLiteral("SELECT * FROM CADCLI") + databaseFilter(*this, QString(), QStringLiteral("WHERE")));
    };
    QrCliente2.setSql(QStringLiteral("select * from cadcli"));
    QrEntidade.setSql(QStringLiteral("select EMPRESA, NOME from TABEMPRESA WHERE EMPRESA =:EMPRESA"));
    SQL.setSql(QStringLiteral("select EMPRESA, NOME from TABEMPRESA WHERE EMPRESA =:EMPRESA"));
    SQLConfig_MIRU.setSql(QStringLiteral("SELECT * FROM CONFIG_MIRU"));
    QRLOG.setSql(QStringLiteral("insert into LOG (USUARIO, DATA, HORA, ACAO, TIPO, CODIGO) "
                                "values (:USUARIO, :DATA, :HORA, :ACAO, :TIPO, :CODIGO)"));

    // The last argument joins the session's clause to the statement: WHERE when the statement has
    // no condition of its own, AND when it already has one. A changed statement may need the other
    // word.
    filtraPorBase(CdsCli, SqlCli, DspCli, QStringLiteral("select * from CADCLI"), QString(), QStringLiteral("WHERE"));
    // %1 puts the clause for E into the join's ON condition. In a final WHERE it would drop the
    // client records that have no matching entity, which the LEFT JOIN is there to keep.
    filtraPorBase(cdscliente, SQLDataSet1, dspcliente,
        QStringLiteral("SELECT C.*, E.NOME AS ENTIDADENOME, E.ENDERECO, E.BAIRRO FROM CADCLI C "
                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA%1"),
        QStringLiteral("C"), QStringLiteral("WHERE"));
    filtraPorBase(CdsEmpresa, SqlEmpresa, DspEmpresa,
        QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"), QString(), QStringLiteral("AND"));
    filtraPorBase(CdsResponsavel, QrResponsavel, DspResponsavel,
        QStringLiteral("SELECT RS.* FROM RESPONSAVEIS RS WHERE RS.EMPRESA = :EMPRESA AND RS.CODIGO = :CODIGO"),
        QStringLiteral("RS"), QStringLiteral("AND"));
    // Updates find their row by key alone, so a change made to other fields by another user since
    // the read does not block the write.
    DspResponsavel.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
    CdsResponsavel.events().onNewRecord = [this](platform::data::Dataset &) { CdsResponsavelNewRecord(); };
    // The translator shows its message; the error still reaches the screen that posted.
    CdsResponsavel.events().onPostError = [](platform::data::Dataset &, const std::exception &erro) {
        TrataErroBanco(platform::os::errorMessage(erro));
    };
    CdsResponsavel.setReconcileHandler([this](platform::data::ClientDataSet &, const platform::data::ApplyError &erro) {
        return CdsResponsavelReconcileError(erro);
    });
    filtraPorBase(CdsLogo, QrLogo, DspLogo, QStringLiteral("select * from logo"), QString(), QStringLiteral("WHERE"));
    for (auto [query, provider, cds] :
        { std::tuple { &QrAux2, &DspAux2, &CdsAux2 }, std::tuple { &QrAux3, &DspAux3, &CdsAux3 } }) {
        query->setConnection(&Conexao);
        // Lets the provider run the statement that the caller sets on the client dataset. No
        // filter is attached to these pairs, so that statement has to carry any database-number
        // clause itself.
        provider->setAllowCommandText(true);
        cds->setProvider(provider);
    }
}

// Sets the statement twice: once now without the session's clause, so that fetchParams can learn
// parameters such as EMPRESA before the first open, and again with the clause on each open.
void Tdm::filtraPorBase(Intercept::Tclientdataset::TClientDataSet &cds, Intercept::FireDAC::TFDQuery &query,
    platform::db::QueryProvider &provider, const QString &base, const QString &alias, const QString &keyword)
{
    query.setConnection(&Conexao);
    query.setSql(QString(base).replace(QStringLiteral("%1"), QString()));
    cds.setProvider(&provider);
    cds.fetchParams();
    // The strings are captured by value because the arguments are gone when the handler runs;
    // query may be a reference because the callers pass members of this module. Starting from base
    // each time keeps clauses from piling up over repeated opens.
    cds.events().beforeOpen = [this, &query, base, alias, keyword](platform::data::Dataset &) {
        // The entity of a client record is the one of the same database number.
        QString sql = QString(base).replace(QStringLiteral("%1"), databaseFilter(*this, QStringLiteral("E")));
        query.setSql(sql + databaseFilter(*this, alias, keyword));
    };
}

Tdm::~Tdm()
{
    // The public pointer is cleared first, so code that tests CadCli while the context is being
    // destroyed finds null.
    CadCli = nullptr;
    m_cadCli.reset();
}

void Tdm::DataModuleCreate()
{
    QrCliente.open();
    // A repeated call keeps the existing context, so pointers taken from CadCli stay valid.
    if (!CadCli) {
        m_cadCli = std::make_unique<TCadCli>(&Conexao, -1);
        CadCli = m_cadCli.get();
        // QrCliente was read before the session's number was known.
        CadCli->onDatabaseNumberChanged = [this] { leClienteDaSessao(); };
    }
    leExercicio();

    ArqConfPlanoXML = QStringLiteral("CONFIG_PLANO_CONTAS_QZ_2013.XML");
    ArqEspRecXML = QStringLiteral("ESP_RECEITA_QZ_2013.XML");
    ArqEspDesXML = QStringLiteral("ESP_DESPESA_QZ_2013.XML");
    ArqFontRecXML = QStringLiteral("FONTE_RECURSO_QZ_2013.XML");
    ArqPlanoPadraoXML = QStringLiteral("PLANO_PADRAO_QZ.XML");
    ArqPlanoXML = QStringLiteral("PLANO_CONTAS_QZ.XML");
    // Uses ArqPlanoXML, so it has to come after the names are set.
    criaArquivoPlano();
}

void Tdm::leExercicio()
{
    DMExercicio = CadCli->Exercicio();
    ExercicioAtual = DMExercicio.trimmed().isEmpty() ? 0 : parseInteger(DMExercicio);
}

// Runs as the context's onDatabaseNumberChanged callback. Closing and reopening makes beforeOpen
// rebuild the statement for the new number; a closed QrCliente gets it at its next open. The
// exercise is read again in both cases.
void Tdm::leClienteDaSessao()
{
    if (QrCliente.active()) {
        QrCliente.close();
        QrCliente.open();
    }
    leExercicio();
}

// Creates PLANO_CONTAS_QZ.XML as a copy of PLANO_CONTAS_QZ_2013.XML in the TD folder. An existing
// file is left alone, so its content survives later starts.
void Tdm::criaArquivoPlano()
{
    const QString pasta = RetornaCaminho(QStringLiteral("TD"));
    if (QFileInfo::exists(platform::os::resolveExistingPath(pasta + ArqPlanoXML)))
        return;
    CdsXML.setCommandText(QString());
    CdsXML.loadFromFile(platform::os::resolveExistingPath(pasta + QStringLiteral("PLANO_CONTAS_QZ_2013.XML")));
    CdsXML.saveToFile(pasta + ArqPlanoXML);
    CdsXML.close();
}

void Tdm::ConexaoBeforeConnect(Intercept::FireDAC::TFDConnection &connection)
{
    // With Ano = 2024 the file is MIRU2024.FDB, tested under path code D and connected under path
    // code B.
    const QString arquivo = QStringLiteral("MIRU") + anoDoIni() + QStringLiteral(".FDB");
    QString motivo;
    if (!m_conexaoAberta && !TestaConexaoBanco(arquivo, QStringLiteral("D"), &motivo))
        encerraComMensagem(
            QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."), motivo);
    // Set before the connection itself opens: it records that the test has passed once, after
    // which reconnects skip the test and its program end.
    m_conexaoAberta = true;
    aplicaParametrosConexao(connection, RetornaCaminho(QStringLiteral("B")) + arquivo);
}

void Tdm::ConexaoAntBeforeConnect(Intercept::FireDAC::TFDConnection &connection)
{
    // The database is set by AbreConexaoAnoAnterior; the account and options are the program's.
    aplicaParametrosConexao(connection, connection.Params.database());
}

void Tdm::ConexaoAntAfterConnect(Intercept::FireDAC::TFDConnection &connection)
{
    // Before DataModuleCreate there is no context to receive the connection.
    if (CadCli)
        CadCli->setContextoDB(&connection);
}

void Tdm::ConexaoPCASPBeforeConnect(Intercept::FireDAC::TFDConnection &connection)
{
    // Checked on every connect and ahead of the database test, so that a missing library gets its
    // own message instead of the one about a missing database.
    if (!bibliotecaClienteDisponivel(BibliotecaCliente)) {
        encerraComMensagem(QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi "
                                          "encontrado (dbxfb.dlll) !!! ")
            + CR + CR + QStringLiteral("SOLUÇÃO:") + CR
            + QStringLiteral("Faça atualização do sistema utilizando o atualizador automático e marque a opção "
                             "\"Biblioteca para Conexão Nova\" .")
            + CR + CR + QStringLiteral("O Sistema será finalizado."));
    }
    const QString arquivo = QStringLiteral("KAVO_PCASP.FDB");
    QString motivo;
    if (!m_conexaoPCASPAberta && !TestaConexaoBanco(arquivo, QStringLiteral("TD"), &motivo))
        encerraComMensagem(QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo
                + QStringLiteral("!!! O Sistema será finalizado."),
            motivo);
    m_conexaoPCASPAberta = true;
    aplicaParametrosConexao(connection, RetornaCaminho(QStringLiteral("TB")) + arquivo);
    connection.Params.setValue(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
}

QString Tdm::RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO)
{
    // The statement is replaced on each call, so the query is closed first and the parameter
    // values are set after the new text.
    SQLConfig_MIRU.close();
    SQLConfig_MIRU.setSql(
        QStringLiteral("SELECT * FROM CONFIG_MIRU A WHERE A.MODULO = :MODULO AND A.PARAMETRO = :PARAMETRO")
        + databaseFilter(*this, QStringLiteral("A")));
    SQLConfig_MIRU.paramByName(QStringLiteral("MODULO")).value = MODULO;
    SQLConfig_MIRU.paramByName(QStringLiteral("PARAMETRO")).value = PARAMETRO;
    SQLConfig_MIRU.open();
    // A missing parameter and a blank one both give an empty string, so callers cannot tell them
    // apart.
    const QString valor = SQLConfig_MIRU.fieldByName(QStringLiteral("VALOR")).value().toString().trimmed();
    SQLConfig_MIRU.close();
    return valor;
}

// AnoANT names the file and PathAnoANT picks the folder, so the two must agree. In exercise 2024,
// "2022" with "2" tests MIRU2022.FDB under DA2 and opens it under BA2; "2023" with an empty path
// uses DA and BA.
bool Tdm::AbreConexaoAnoAnterior(const QString &AnoANT, const QString &PathAnoANT, bool MostraMSG)
{
    const QString arquivo = QStringLiteral("MIRU") + AnoANT + QStringLiteral(".FDB");
    if (TestaBaseAnterior(arquivo, QStringLiteral("DA") + PathAnoANT)) {
        // Closed before Database changes, so that Open makes a new connection to the chosen year.
        // Open then runs ConexaoAntBeforeConnect, which reads this value back, and
        // ConexaoAntAfterConnect, which hands the connection to the context.
        ConexaoAnt.Close();
        ConexaoAnt.Params.setValue(
            QStringLiteral("Database"), RetornaCaminho(QStringLiteral("BA") + PathAnoANT) + arquivo);
        ConexaoAnt.Open();
        return true;
    }
    if (MostraMSG) {
        // A given path code asks the user to type the figures by hand; an empty one only warns
        // that some reports will be incomplete.
        if (!PathAnoANT.isEmpty()) {
            Dialogs::current().show(MessageType::Error, QStringLiteral("Ano não pode ser calculado!"),
                QStringLiteral("Não foi encontrada a Base de Dados referente ao Ano ") + AnoANT
                    + QStringLiteral(" não foi encontrado!") + CR + QStringLiteral("DIGITE MANUALMENTE!"));
        } else {
            Dialogs::current().show(MessageType::Warning, QStringLiteral("Atençao"),
                QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! ") + CR
                    + QStringLiteral("Alguns relatórios ficarão incompletos sem essas informações!"));
        }
    }
    // ConexaoAnt is closed and repointed only after a passed test, so after false it may still be
    // on a year opened earlier.
    return false;
}

bool Tdm::VerificaBaseAnterior(const QString &AAno)
{
    // Closed whatever the result, and true does not reopen it: AbreConexaoAnoAnterior does that.
    ConexaoAnt.Close();
    const QString arquivo = QStringLiteral("MIRU") + AAno + QStringLiteral(".FDB");
    // Exercise 2024 with AAno 2021 gives 3 and so path code B3A. The same year, a later one or one
    // more than five years back gives false without a test.
    const int anos = parseInteger(CadCli ? CadCli->Exercicio() : DMExercicio) - parseInteger(AAno);
    switch (anos) {
    case 1:
        return TestaBaseAnterior(arquivo, QStringLiteral("DA"));
    case 2:
        return TestaBaseAnterior(arquivo, QStringLiteral("B2A"));
    case 3:
        return TestaBaseAnterior(arquivo, QStringLiteral("B3A"));
    case 4:
        return TestaBaseAnterior(arquivo, QStringLiteral("B4A"));
    case 5:
        return TestaBaseAnterior(arquivo, QStringLiteral("B5A"));
    default:
        return false;
    }
}

} // namespace core
