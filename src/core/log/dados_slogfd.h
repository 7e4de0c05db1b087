#pragma once

#include "controlelogdb.h"

#include "core/intercept/firedac.h"

#include "platform/data/dataset.h"

#include <QString>

namespace core {

class TCadCli;

// Action of the free entries of the FireDAC audit log; the words are the first nine of the database log's.
enum class TAcao { acIncluiu, acAlterou, acExcluiu, acExecutou, acEntrou, acSaiu, acSQL, acErro, acMsg };
QString palavraAcao(TAcao acao);

// The audit log of screens that edit through queries with cached updates: LOG_DB rows for a query's changes and
// entries for a login, a failed login, a logout and free texts, written in transactions of the module's own
// connection. A failed write is rolled back and goes unnoticed: a log never stops the screen's work. When the
// database keeps its change log by triggers, it writes no row: it switches the database's log on or off and
// hands the free entries to the database's own log.
class TdmSLogFD
{
public:
    // DataModuleCreate. The first module created is the program's dmSLogFD(); screens create their own.
    TdmSLogFD();
    ~TdmSLogFD();
    TdmSLogFD(const TdmSLogFD &) = delete;
    TdmSLogFD &operator=(const TdmSLogFD &) = delete;

    // Connects with the central connection's settings and the session's database number.
    Intercept::FireDAC::TFDConnection ConLOG { QStringLiteral("ConLOG") };
    Intercept::FireDAC::TFDQuery sqlLog { QStringLiteral("sqlLog") };
    Intercept::FireDAC::TFDQuery qrPK { QStringLiteral("qrPK") };
    Intercept::FireDAC::TFDQuery qrUnqIXU { QStringLiteral("qrUnqIXU") };
    Intercept::FireDAC::TFDQuery sqlAux { QStringLiteral("sqlAux") };
    Intercept::FireDAC::TFDQuery cdsLog { QStringLiteral("cdsLog") };

    // The central data module's session context; nullptr without one.
    TCadCli *_CadCli() const;
    // When set nothing is written and, under trigger logging, every entry switches the database's log off.
    bool IgnoraLog() const { return FIgnoraLog; }
    void setIgnoraLog(bool valor) { FIgnoraLog = valor; }

    // Sets the central data module's GravaLOG: whether the database has the table LOG (true while the central
    // connection is not connected).
    void VerGravaLOG();

    // A query's changes: its rows with their change states; the update status gives the action and the banner.
    void _Log(const QString &_Usuario, const QString &_Tabela, platform::data::Dataset &_DataSet,
        platform::data::UpdateStatus _UpdateKind);
    void _Log(const QString &_Usuario, const QString &_CPF, const QString &_Tabela, platform::data::Dataset &_DataSet,
        platform::data::UpdateStatus _UpdateKind);
    // One changed record of a query (fields in the record's column order), in an entry of its own.
    void logRegistro(const QString &_Usuario, const QString &_Tabela, const platform::data::FieldDefs &campos,
        const platform::data::Record &registro);
    // A login from this computer.
    void _Log_Login(const QString &_Usuario);
    void _Log_Login(const QString &_Usuario, const QString &_CPF);
    // A login with the computer, operating-system user and address given by the caller.
    void _Log_Login(
        const QString &_Usuario, const QString &_Computador, const QString &_UserWindows, const QString &_Ip);
    void _Log_Login(const QString &_Usuario, const QString &_CPF, const QString &_Computador,
        const QString &_UserWindows, const QString &_Ip);
    void _Log_Login_Erro(const QString &_Usuario);
    void _Log_Login_Erro(const QString &_Usuario, const QString &_CPF);
    void _Log_Logout(const QString &_Usuario);
    void _Log_Logout(const QString &_Usuario, const QString &_CPF);
    void _Log_SQL(const QString &_Usuario, const QString &_Log, TAcao _Acao);
    void _Log_SQL(const QString &_Usuario, const QString &_CPF, const QString &_Log, TAcao _Acao);
    void _Log_SQL_TABELA(const QString &_Usuario, const QString &_Log, const QString &_Tabela, TAcao _Acao);
    void _Log_SQL_TABELA(
        const QString &_Usuario, const QString &_CPF, const QString &_Log, const QString &_Tabela, TAcao _Acao);

    static QString Ret_Valor_Formatado(platform::data::FieldType Tipo_Campo, const platform::data::Value &Valor);

    bool logPorTriggers();
    void logEstruturaDB();
    platform::data::Value getUsuarioCPF(const QString &_Usuario, const QString &_CPF);
    void setUsuarioCPF(const QString &login, const QString &nome, const QString &cpf);

    void ConLOGBeforeConnect(Intercept::FireDAC::TFDConnection &conexao);
    void ConLOGAfterConnect(Intercept::FireDAC::TFDConnection &conexao);

private:
    // One entry: under trigger logging the database's log is switched and given `textoBanco` (none when empty);
    // otherwise the row that `linha` describes is written, unless IgnoraLog or GravaLOG says no.
    struct Linha
    {
        QString usuario;
        QString cpf;
        QString acao;
        platform::data::Value tabela;
        platform::data::Value log;
    };
    void registra(const std::function<Linha()> &linha, const QString &textoBanco, int acaoBanco);
    void gravaLinha(const Linha &linha);
    bool gravaLOG() const;
    QList<QString> linhasComputador(const QString &computador, const QString &usuarioWindows) const;

    bool FIgnoraLog = false;
    ControleLogDB m_controle;
};

// The program's FireDAC audit-log module; nullptr when none exists.
TdmSLogFD *dmSLogFD();

} // namespace core
