#pragma once

#include "platform/data/value.h"
#include "platform/db/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace core {

// Action words of the database's own log.
enum class TAcaoLogDB {
    INCLUIU,
    ALTEROU,
    EXCLUIU,
    EXECUTOU,
    ENTROU,
    SAIU,
    SQL,
    ERRO,
    MSG,
    BACKUP,
    IMPLANTA,
    REIMPL,
    ACESSO,
    TERMO,
    AUTORIZA,
    LAYOUT,
    INCORPDE,
    DESINCDE,
    DESINCLE,
    TABDEF,
};

// The name of an action value ("ACESSO").
class TEnumConverter
{
public:
    static QString nome(TAcaoLogDB acao);
};

// The session context that the database's change-log triggers read (who works, from which program and
// computer, whether logging is on, which tables to leave out) and the database's own log. Every operation
// returns the interface again so that calls chain.
class ILogDB
{
public:
    virtual ~ILogDB() = default;
    virtual ILogDB &iniciaLog() = 0;
    virtual ILogDB &logLigado() = 0;
    virtual ILogDB &logDesligado() = 0;
    virtual ILogDB &logNomeUsuarioMIRU(const QString &ANomeUsuarioMIRU) = 0;
    virtual ILogDB &logCpfUsuarioMIRU(const QString &ACpfUsuarioMIRU) = 0;
    virtual ILogDB &addTabelaIgnoraLog(const QString &ATabelaIgnoraLog) = 0;
    virtual ILogDB &addTextoLog(const QString &ATexto, int ADB) = 0;
    virtual ILogDB &addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, int ADB) = 0;
    virtual ILogDB &addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, const QString &ATabela, int ADB) = 0;
};

// Values of the session variables that describe where the program runs.
struct AmbienteSessao
{
    QString caminhoPrograma;
    QString versaoPrograma;
    QString nomeComputador;
    QString enderecoRede;
    QString usuarioSistema;

    // The running process's.
    static AmbienteSessao doProcesso();
    // "S" when the program runs as a library or from a network share ("\\server\..."), else "N".
    QString web() const;
    // "name (address)", or whichever of the two is known.
    QString computador() const;
};

class TLogDB : public ILogDB
{
public:
    // A new object for the connection (there is no shared one). A connection that is not connected is
    // connected and gets iniciaLog. Throws "Obrigado informar a conexão!!!" without a connection.
    static std::shared_ptr<ILogDB> GetInstance(platform::db::Connection *connection);
    // Direct construction is refused: use GetInstance.
    TLogDB();

    ILogDB &iniciaLog() override;
    ILogDB &logLigado() override;
    ILogDB &logDesligado() override;
    ILogDB &logNomeUsuarioMIRU(const QString &ANomeUsuarioMIRU) override;
    ILogDB &logCpfUsuarioMIRU(const QString &ACpfUsuarioMIRU) override;
    ILogDB &addTabelaIgnoraLog(const QString &ATabelaIgnoraLog) override;
    ILogDB &addTextoLog(const QString &ATexto, int ADB) override;
    ILogDB &addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, int ADB) override;
    ILogDB &addTextoLog(const QString &ATexto, TAcaoLogDB AAcao, const QString &ATabela, int ADB) override;

    // Where iniciaLog takes the program's and computer's values from (tests replace it).
    static void setAmbiente(const AmbienteSessao *ambiente);

private:
    struct PrivateTag
    {
    };
    TLogDB(PrivateTag, platform::db::Connection *connection);

    void defineContexto(const QString &variavel, const QString &valor);
    void ExecutaComando(const QString &sql);
    void ExecutaComandoParametros(
        const QString &sql, const QStringList &nomes, const QList<platform::data::Value> &valores);
    QString versaoServidor() const;

    platform::db::Connection *FConexaoFD = nullptr;
    QString F_SESSION_EXCEPT_TABLES;
};

// Leaves a table out of the database's change log while alive. The exclusion is a setting of the session, which a
// rollback does not undo, so it ends however the work on the table ends.
class TabelaForaDoLog
{
public:
    TabelaForaDoLog(platform::db::Connection &connection, const QString &tabela);
    ~TabelaForaDoLog();
    TabelaForaDoLog(const TabelaForaDoLog &) = delete;
    TabelaForaDoLog &operator=(const TabelaForaDoLog &) = delete;

private:
    platform::db::Connection &m_connection;
};

} // namespace core
