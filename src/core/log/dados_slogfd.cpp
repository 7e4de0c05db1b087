/*
 * Writes audit entries for dataset changes, logins, logouts and free texts, all through registra.
 * Each public method hands it a function that builds the row, plus a text and action code for the
 * database's own log. Under trigger logging only the text and code are used and the function is
 * not called. Otherwise registra checks the ignore flag and the central GravaLOG flag, builds the
 * row and passes it to gravaLinha, which finds the CPF, runs the insert and commits on ConLOG.
 */
#include "dados_slogfd.h"

#include "textolog.h"

#include "core/data/basedados.h"
#include "core/data/logdb.h"
#include "core/data/sharedmodules.h"

#include <QFileInfo>

namespace core {

using platform::data::UpdateStatus;
using platform::data::Value;

namespace {

// Points to the first module constructed while none is registered; modules that screens create
// later do not replace it.
TdmSLogFD *moduloPrograma = nullptr;

// The same sentence goes into the LOG_DB row and into the database's own log, so both record a
// failed login alike.
QString tentativaAcesso(const QString &usuario)
{
    return QStringLiteral("Tentativa de acesso com usuário '") + usuario
        + QStringLiteral("' não cadastrado ou senha inválida.");
}

} // namespace

TdmSLogFD *dmSLogFD()
{
    return moduloPrograma;
}

QString palavraAcao(TAcao acao)
{
    // Indexed by the enumerator's value with no range check, so the order must match TAcao:
    // acEntrou is 4 and gives "ENTROU". A new enumerator needs its word at the same position.
    static const char *const palavras[]
        = { "INCLUIU", "ALTEROU", "EXCLUIU", "EXECUTOU", "ENTROU", "SAIU", "SQL", "ERRO", "MSG" };
    return QString::fromLatin1(palavras[int(acao)]);
}

TdmSLogFD::TdmSLogFD()
{
    ConLOG.BeforeConnect = [this](Intercept::FireDAC::TFDConnection &conexao) { ConLOGBeforeConnect(conexao); };
    ConLOG.AfterConnect = [this](Intercept::FireDAC::TFDConnection &conexao) { ConLOGAfterConnect(conexao); };
    // Here the key queries also run on the log connection, unlike in TdmLog, where they use the
    // central one.
    for (Intercept::FireDAC::TFDQuery *query : { &sqlLog, &qrPK, &qrUnqIXU, &sqlAux, &cdsLog })
        query->setConnection(&ConLOG);
    sqlLog.setCachedUpdates(true);
    cdsLog.setSql(QStringLiteral("SELECT * FROM LOG_DB WHERE ID = :id"));
    if (!moduloPrograma)
        moduloPrograma = this;
    FIgnoraLog = false;
    logEstruturaDB();
}

TdmSLogFD::~TdmSLogFD()
{
    // Only the registered module clears the pointer, so closing a screen with its own module
    // leaves dmSLogFD() usable.
    if (moduloPrograma == this)
        moduloPrograma = nullptr;
    ConLOG.Close();
}

TCadCli *TdmSLogFD::_CadCli() const
{
    Tdm *central = dm();
    return central ? central->CadCli : nullptr;
}

// The result is kept in the central module, so all modules of this class share it. While the
// central connection is closed the answer is an assumed true; the method has to run again after
// connecting to get the real one.
void TdmSLogFD::VerGravaLOG()
{
    Tdm *central = dm();
    if (!central)
        return;
    if (!central->Conexao.Connected()) {
        central->GravaLOG = true;
        return;
    }
    // RDB$RELATIONS is Firebird's system table of relations. It stores unquoted names in upper
    // case, hence the literal 'LOG'.
    const platform::db::Rows linhas = central->Conexao.select(
        QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LOG'"));
    central->GravaLOG = !linhas.empty() && linhas.front().at(0).toInt64() > 0;
}

// Without a central module this is false, so no row is written.
bool TdmSLogFD::gravaLOG() const
{
    Tdm *central = dm();
    return central && central->GravaLOG;
}

bool TdmSLogFD::logPorTriggers()
{
    // Entries go through the central connection under trigger logging, so ConLOG is not kept open.
    const bool porTriggers = m_controle.logPorTriggers();
    if (porTriggers)
        ConLOG.Close();
    return porTriggers;
}

void TdmSLogFD::logEstruturaDB()
{
    m_controle.logEstruturaDB(sqlLog);
}

Value TdmSLogFD::getUsuarioCPF(const QString &_Usuario, const QString &_CPF)
{
    return m_controle.getUsuarioCPF(_Usuario, _CPF, sqlAux);
}

void TdmSLogFD::setUsuarioCPF(const QString &login, const QString &nome, const QString &cpf)
{
    m_controle.setUsuarioCPF(login, nome, cpf, sqlAux);
}

QString TdmSLogFD::Ret_Valor_Formatado(platform::data::FieldType Tipo_Campo, const Value &Valor)
{
    return FormataValorLog(Tipo_Campo, Valor);
}

void TdmSLogFD::ConLOGBeforeConnect(Intercept::FireDAC::TFDConnection &conexao)
{
    // Copied at each connect, so a reconnect follows the central connection's current settings.
    // Without a central module the parameters stay as they were.
    if (Tdm *central = dm())
        conexao.Params = central->Conexao.Params;
}

void TdmSLogFD::ConLOGAfterConnect(Intercept::FireDAC::TFDConnection &conexao)
{
    if (TCadCli *contexto = _CadCli())
        contexto->setContextoDB(&conexao);
}

// The row function is called at most once and before this method returns, so callers can capture
// their arguments by reference. It is called only when a row is to be written, which spares the
// key queries and environment look-ups otherwise.
void TdmSLogFD::registra(const std::function<Linha()> &linha, const QString &textoBanco, int acaoBanco)
{
    if (logPorTriggers()) {
        // Read only after logPorTriggers() has returned true, because that test records the
        // connection it ran on.
        Intercept::FireDAC::TFDConnection *central = m_controle.dmConexaoLogPorTriggers;
        // Under triggers the flags do not merely skip the entry: the database's log is switched
        // off, and it is switched on again by the next entry that finds the flags allowing it.
        if (FIgnoraLog || !gravaLOG()) {
            TLogDB::GetInstance(central)->logDesligado();
            return;
        }
        TLogDB::GetInstance(central)->logLigado();
        // An empty text means the caller wanted only the switch, as with dataset changes, which
        // the triggers record themselves.
        if (!textoBanco.isEmpty())
            TLogDB::GetInstance(central)->addTextoLog(textoBanco, TAcaoLogDB(acaoBanco), -1);
        return;
    }
    if (FIgnoraLog || !gravaLOG())
        return;
    // Building the row lies inside the try as well, so a failed key query is swallowed just like a
    // failed insert.
    try {
        logEstruturaDB();
        gravaLinha(linha());
    } catch (...) {
        // A failed log entry never stops the screen's work.
        try {
            // Ends the transaction the failed entry left open, so the next entry starts its own.
            // The rollback can fail too, for instance on a lost connection, and so has its own
            // catch.
            if (ConLOG.Connected() && ConLOG.InTransaction())
                ConLOG.Rollback();
        } catch (...) {
        }
    }
}

void TdmSLogFD::gravaLinha(const Linha &linha)
{
    // The connection must be open before the CPF look-up, which consults SENHA only on a connected
    // one.
    ConLOG.Open();
    const Value cpf = getUsuarioCPF(linha.usuario, linha.cpf);
    m_controle.preencheLinha(sqlLog, linha.usuario, cpf, linha.acao, linha.tabela, linha.log);
    // A transaction already active on ConLOG is joined, and the commit below then ends it together
    // with this entry.
    if (!ConLOG.InTransaction())
        ConLOG.StartTransaction();
    sqlLog.execSql();
    ConLOG.Commit();
}

QList<QString> TdmSLogFD::linhasComputador(const QString &computador, const QString &usuarioWindows) const
{
    return { QStringLiteral("Computador utilizado: ") + computador,
        QStringLiteral("Usuário do Windows: ") + usuarioWindows };
}

void TdmSLogFD::_Log(
    const QString &_Usuario, const QString &_Tabela, platform::data::Dataset &_DataSet, UpdateStatus _UpdateKind)
{
    // Like the other overloads without a CPF, this passes an empty one, so getUsuarioCPF falls
    // back on the remembered CPF or on SENHA.
    _Log(_Usuario, QString(), _Tabela, _DataSet, _UpdateKind);
}

void TdmSLogFD::_Log(const QString &_Usuario, const QString &_CPF, const QString &_Tabela,
    platform::data::Dataset &_DataSet, UpdateStatus _UpdateKind)
{
    registra(
        [&] {
            const QString tabela = _Tabela.toUpper();
            QList<RegistroLog> registros;
            // Deleted records are kept apart from the live rows and are appended after them. All
            // rows are collected, changed or not, each with its own state. A dataset without a
            // store gives an empty list, and the entry is still written.
            if (const auto store = _DataSet.store()) {
                for (const auto &rows : { store->rows, store->deleted }) {
                    for (const platform::data::RecordPtr &registro : rows)
                        registros.append(RegistroLog::daLinha(store->fieldDefs, *registro));
                }
            }
            // For Unmodified the key queries are skipped and both lists stay empty.
            QStringList chave, chaveUnica;
            if (_UpdateKind != UpdateStatus::Unmodified) {
                chave = camposChave(qrPK, sqlCamposChavePrimaria(), tabela);
                chaveUnica = camposChave(qrUnqIXU, sqlCamposChaveUnica(), tabela);
            }
            return Linha { _Usuario, _CPF, AcaoLog(_UpdateKind), tabela,
                TextoLinhasLog(MontaLinhasLogFD(_UpdateKind, registros, chave, chaveUnica)) };
        },
        QString(), 0);
}

void TdmSLogFD::logRegistro(const QString &_Usuario, const QString &_Tabela, const platform::data::FieldDefs &campos,
    const platform::data::Record &registro)
{
    // The action comes from the record's own status, not from a caller's argument, and the key
    // columns are read whatever that status is. The empty text means that under triggers this only
    // switches the database's log.
    registra(
        [&] {
            const QString tabela = _Tabela.toUpper();
            const QList<RegistroLog> registros { RegistroLog::daLinha(campos, registro) };
            const QStringList chave = camposChave(qrPK, sqlCamposChavePrimaria(), tabela);
            const QStringList chaveUnica = camposChave(qrUnqIXU, sqlCamposChaveUnica(), tabela);
            return Linha { _Usuario, QString(), AcaoLog(registro.status), tabela,
                TextoLinhasLog(MontaLinhasLogFD(registro.status, registros, chave, chaveUnica)) };
        },
        QString(), 0);
}

void TdmSLogFD::_Log_Login(const QString &_Usuario)
{
    _Log_Login(_Usuario, QString());
}

void TdmSLogFD::_Log_Login(const QString &_Usuario, const QString &_CPF)
{
    registra(
        [&] {
            const AmbienteSessao ambiente = AmbienteSessao::doProcesso();
            QStringList linhas = linhasComputador(
                ambiente.nomeComputador + QStringLiteral(" (") + ambiente.enderecoRede + u')', ambiente.usuarioSistema);
            // Only the file name is kept: a program at C:/Apps/miru.exe is logged as miru.exe.
            linhas << QStringLiteral("Aplicativo: ") + QFileInfo(ambiente.caminhoPrograma).fileName().trimmed();
            return Linha { _Usuario, _CPF, palavraAcao(TAcao::acEntrou), Value(), TextoLinhasLog(linhas) };
        },
        QStringLiteral("Entrou no sistema."), int(TAcaoLogDB::ENTROU));
}

void TdmSLogFD::_Log_Login(
    const QString &_Usuario, const QString &_Computador, const QString &_UserWindows, const QString &_Ip)
{
    _Log_Login(_Usuario, QString(), _Computador, _UserWindows, _Ip);
}

void TdmSLogFD::_Log_Login(const QString &_Usuario, const QString &_CPF, const QString &_Computador,
    const QString &_UserWindows, const QString &_Ip)
{
    // The computer, user and address given by the caller reach only the LOG_DB row; under triggers
    // the database gets just the fixed sentence. No program line is added, unlike in the login
    // from this computer.
    registra(
        [&] {
            const QStringList linhas = linhasComputador(_Computador + QStringLiteral(" (") + _Ip + u')', _UserWindows);
            return Linha { _Usuario, _CPF, palavraAcao(TAcao::acEntrou), Value(), TextoLinhasLog(linhas) };
        },
        QStringLiteral("Entrou no sistema."), int(TAcaoLogDB::ENTROU));
}

void TdmSLogFD::_Log_Login_Erro(const QString &_Usuario)
{
    _Log_Login_Erro(_Usuario, QString());
}

void TdmSLogFD::_Log_Login_Erro(const QString &_Usuario, const QString &_CPF)
{
    registra(
        [&] {
            const AmbienteSessao ambiente = AmbienteSessao::doProcesso();
            QStringList linhas = linhasComputador(
                ambiente.nomeComputador + QStringLiteral(" (") + ambiente.enderecoRede + u')', ambiente.usuarioSistema);
            linhas << tentativaAcesso(_Usuario);
            // The action word is written out because TAcao has no value for a failed access; the
            // database's own enumeration does.
            return Linha { _Usuario, _CPF, QStringLiteral("ACESSO"), Value(), TextoLinhasLog(linhas) };
        },
        tentativaAcesso(_Usuario), int(TAcaoLogDB::ACESSO));
}

void TdmSLogFD::_Log_Logout(const QString &_Usuario)
{
    _Log_Logout(_Usuario, QString());
}

void TdmSLogFD::_Log_Logout(const QString &_Usuario, const QString &_CPF)
{
    registra(
        [&] {
            // A logout has neither table nor text, so both are null values.
            return Linha { _Usuario, _CPF, palavraAcao(TAcao::acSaiu), Value(), Value() };
        },
        QStringLiteral("Saiu do sistema."), int(TAcaoLogDB::SAIU));
}

void TdmSLogFD::_Log_SQL(const QString &_Usuario, const QString &_Log, TAcao _Acao)
{
    _Log_SQL(_Usuario, QString(), _Log, _Acao);
}

void TdmSLogFD::_Log_SQL(const QString &_Usuario, const QString &_CPF, const QString &_Log, TAcao _Acao)
{
    // The action's number is later cast to TAcaoLogDB, so both enumerations must keep the same
    // order for the values of TAcao. With an empty text, trigger logging adds no entry.
    registra([&] { return Linha { _Usuario, _CPF, palavraAcao(_Acao), Value(), _Log }; }, _Log, int(_Acao));
}

void TdmSLogFD::_Log_SQL_TABELA(const QString &_Usuario, const QString &_Log, const QString &_Tabela, TAcao _Acao)
{
    _Log_SQL_TABELA(_Usuario, QString(), _Log, _Tabela, _Acao);
}

void TdmSLogFD::_Log_SQL_TABELA(
    const QString &_Usuario, const QString &_CPF, const QString &_Log, const QString &_Tabela, TAcao _Acao)
{
    // Under trigger logging the table is not passed to the database.
    registra([&] { return Linha { _Usuario, _CPF, palavraAcao(_Acao), _Tabela, _Log }; }, _Log, int(_Acao));
}

} // namespace core
