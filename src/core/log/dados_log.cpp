/*
 * Turns a changed record into one LOG_DB row. A change enters through Contas_Log or RegistraLogDB,
 * passes through GravaLogDB to the registered module and ends in gravaLogDB, which gathers user,
 * CPF, key columns and field texts before it runs sqlLog. BDLog works out its database file only
 * when it connects and receives the session context right after. The CPF look-up and the login
 * look-up share sqlAux, so one must be finished before the other starts.
 */
#include "dados_log.h"

#include "textolog.h"

#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/rotinas.h"
#include "core/data/sharedmodules.h"

#include "platform/ui/dialogs.h"

namespace core {

using platform::data::Value;

namespace {

// Not an owner: the constructor sets it when it is empty and the destructor of that same object
// clears it.
TdmLog *moduloPrograma = nullptr;

} // namespace

TdmLog *dmLog()
{
    return moduloPrograma;
}

TdmLog::TdmLog()
{
    // The handlers hold this object's address, which stays valid because the class cannot be
    // copied. They must be in place before the first Open, since the database path is set in
    // BeforeConnect.
    BDLog.BeforeConnect = [this](Intercept::FireDAC::TFDConnection &conexao) { BDLogBeforeConnect(conexao); };
    BDLog.AfterConnect = [this](Intercept::FireDAC::TFDConnection &conexao) { BDLogAfterConnect(conexao); };
    // qrPK and qrUnqIXU are left out: they get their connection in gravaLogDB or
    // setConexaoProjeto.
    for (Intercept::FireDAC::TFDQuery *query : { &sqlLog, &sqlAux, &cdsPesq })
        query->setConnection(&BDLog);
    sqlLog.setCachedUpdates(true);
    cdsPesq.events().beforeOpen = [this](platform::data::Dataset &) { cdsPesqBeforeOpen(); };
    if (!moduloPrograma)
        moduloPrograma = this;
    logEstruturaDB();
}

TdmLog::~TdmLog()
{
    // Destroying a second module leaves the registered one in place. When the registered one goes,
    // a surviving module is not promoted; dmLog() stays null until another is constructed.
    if (moduloPrograma == this)
        moduloPrograma = nullptr;
    BDLog.Close();
}

void TdmLog::setConexaoProjeto(Intercept::FireDAC::TFDConnection *valor)
{
    // The connection is borrowed and must outlive its use here. Once it is set, gravaLogDB no
    // longer redirects the key queries to the central connection, and the insert itself runs on
    // this connection too.
    FCnxProjeto = valor;
    for (Intercept::FireDAC::TFDQuery *query : { &qrPK, &qrUnqIXU, &sqlAux, &sqlLog, &cdsPesq })
        query->setConnection(valor);
}

bool TdmLog::logPorTriggers()
{
    const bool porTriggers = m_controle.logPorTriggers();
    // With triggers the module writes no rows, so it does not keep its own connection open.
    if (porTriggers)
        BDLog.Close();
    return porTriggers;
}

void TdmLog::logEstruturaDB()
{
    m_controle.logEstruturaDB(sqlLog);
}

Value TdmLog::getUsuarioCPF(const QString &_Usuario, const QString &_CPF)
{
    return m_controle.getUsuarioCPF(_Usuario, _CPF, sqlAux);
}

void TdmLog::setUsuarioCPF(const QString &login, const QString &nome, const QString &cpf)
{
    m_controle.setUsuarioCPF(login, nome, cpf, sqlAux);
}

QString TdmLog::FiltraDB(const QString &ALIAS, const QString &TPFILTRO) const
{
    return FiltroDB(ALIAS, TPFILTRO);
}

QString TdmLog::GetEnvVarValue(const QString &VarName)
{
    return LeVariavelAmbiente(VarName);
}

QString TdmLog::camIniUsr()
{
    return RetornaPastaConfiguracao(QStringLiteral("system.ini"));
}

void TdmLog::gravaLogDB(const QString &usuario, const QString &cpf, const QString &tabela,
    const platform::data::FieldDefs &campos, const platform::data::Record &registro, platform::data::UpdateKind tipo)
{
    const QString nomeTabela = tabela.toUpper();
    // Must come before BDLog.Open(), or the connection just closed by the test would be opened
    // again for nothing.
    if (logPorTriggers())
        return;
    logEstruturaDB();
    // Key columns are read through the central connection unless a project connection was set.
    // Without a central module the two queries keep the connection they have.
    if (Tdm *central = dm(); central && !FCnxProjeto) {
        qrPK.setConnection(&central->Conexao);
        qrUnqIXU.setConnection(&central->Conexao);
    }
    // The CPF look-up runs on the module's connection: connect it first, so that the first row of a session
    // gets its CPF too.
    BDLog.Open();
    // The second trim is needed because the cut can end on a space: 254 letters, a space and more
    // text give 255 characters, then 254. The CPF look-up below gets the name as the caller passed
    // it.
    const QString nomeUsuario = usuario.trimmed().left(255).trimmed();
    const Value cpfUsuario = getUsuarioCPF(usuario, cpf);

    const RegistroLog registroLog = RegistroLog::doDelta(campos, registro, tipo);
    const QStringList chave = camposChave(qrPK, sqlCamposChavePrimaria(), nomeTabela);
    const QStringList chaveUnica = camposChave(qrUnqIXU, sqlCamposChaveUnica(), nomeTabela);
    // Gives the login for a SENHA code, or an empty string when no row matches. It reuses sqlAux,
    // which getUsuarioCPF has finished with by now. The space after :CODIGO keeps the parameter
    // name apart from the filter text that follows.
    const auto loginDoCodigo = [this](const QString &codigo) {
        sqlAux.close();
        sqlAux.setSql(QStringLiteral("SELECT LOGIN FROM SENHA WHERE CODIGO = :CODIGO ")
            + FiltraDB(QString(), QStringLiteral("AND")));
        sqlAux.paramByName(QStringLiteral("CODIGO")).value = codigo;
        sqlAux.open();
        const QString login = sqlAux.isEmpty() ? QString() : sqlAux.field(0).asString();
        sqlAux.close();
        return login;
    };
    const QStringList linhas = MontaLinhasLogDB(nomeTabela, registroLog, chave, chaveUnica, loginDoCodigo, Crip);

    // The action word follows the state that RegistroLog derived from the delta, not tipo
    // directly.
    m_controle.preencheLinha(
        sqlLog, nomeUsuario, cpfUsuario, AcaoLog(registroLog.estado), nomeTabela, TextoLinhasLog(linhas));
    sqlLog.execSql();
}

void TdmLog::BDLogBeforeConnect(Intercept::FireDAC::TFDConnection &conexao)
{
    // The year setting selects the file: "2019" gives MIRU2019.FDB, and a missing entry gives
    // MIRU2015.FDB.
    const QString ano = openMiruIni().readString(QStringLiteral("MIRU"), QStringLiteral("ano"), QStringLiteral("2015"));
    const QString arquivo = QStringLiteral("MIRU") + ano + QStringLiteral(".FDB");
    QString motivo;
    if (TestaConexaoBanco(arquivo, QStringLiteral("D"), &motivo)) {
        aplicaParametrosConexao(conexao, RetornaCaminho(QStringLiteral("B")) + arquivo);
        return;
    }
    // Without a database the connect that follows fails.
    aplicaParametrosConexao(conexao, QString());
    // The configured backup program gets no dialog, only the failing connect. Only the setting is
    // lowercased here, so a match needs RetornaNomeExe to return lower case.
    const QString programaBackup
        = installationSetting(QStringLiteral("PROGRAMA_BACKUP"), QString()).trimmed().toLower();
    if (programaBackup.isEmpty() || RetornaNomeExe() != programaBackup)
        platform::ui::Dialogs::current().error(QStringLiteral("Erro na Base de Dados"),
            QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo + QStringLiteral("!!! Verifique..."),
            motivo);
}

void TdmLog::BDLogAfterConnect(Intercept::FireDAC::TFDConnection &conexao)
{
    // Runs on each connect, so a connection reopened after a Close gets its context again. Without
    // a central module or its CadCli, it opens with none.
    Tdm *central = dm();
    if (central && central->CadCli)
        central->CadCli->setContextoDB(&conexao);
}

void TdmLog::cdsPesqBeforeOpen()
{
    // Only an empty query gets this default; SQL set by a caller is kept. The default also stays
    // for later opens, with the filter as it was at the first one.
    if (cdsPesq.sql().trimmed().isEmpty())
        cdsPesq.setSql(QStringLiteral("SELECT ID, DATA, HORA, USUARIO, ACAO, TABELA, CAMINHOARQ, NOMEARQ, VERSAOARQ, "
                                      "WEB, PK_LOG_DB, DB, CPF, LOG FROM LOG_DB WHERE ID = 0 ")
            + FiltraDB(QString(), QStringLiteral("AND")));
}

void RegistraLogDB(const QString &usuario, const QString &tabela, const platform::data::FieldDefs &campos,
    const platform::data::Record &registro, platform::data::UpdateKind tipo)
{
    // The empty CPF leaves getUsuarioCPF to use the remembered one or search SENHA.
    GravaLogDB(usuario, QString(), tabela, tipo, campos, registro);
}

void GravaLogDB(const QString &usuario, const QString &cpf, const QString &tabela, platform::data::UpdateKind tipo,
    const platform::data::FieldDefs &campos, const platform::data::Record &registro)
{
    if (TdmLog *modulo = dmLog())
        modulo->gravaLogDB(usuario, cpf, tabela, campos, registro, tipo);
}

// The central module's audit entry of its dataset's current row, kept with the audit log it writes to.
void Tdm::Contas_Log(const QString &_Usuario, const QString &_Tabela, platform::data::Dataset &_DataSet,
    platform::data::UpdateKind _UpdateKind)
{
    // An empty dataset raises an error here, before it is known whether a log module exists or
    // triggers do the logging.
    const platform::data::RecordPtr registro = _DataSet.currentRecordPtr();
    if (!registro)
        throw platform::data::DatasetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    RegistraLogDB(_Usuario, _Tabela, _DataSet.fieldDefs(), *registro, _UpdateKind);
}

} // namespace core
