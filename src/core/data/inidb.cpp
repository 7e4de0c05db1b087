/*
 * Reads and writes single settings in TAB_INIDB, each found by user code, file, section and key.
 * The four public accessors only choose the user code, the current user's or the general one, and
 * pass on to one shared reader and one shared writer. Both work through the same query object,
 * which needs its connection set first and is closed again after each access.
 */
#include "inidb.h"

#include "basedados.h"

#include "sharedmodules.h"

namespace core {

namespace {

// Shares the CODIGO_USER column with the real users, so a user with this very code would read and
// overwrite the general settings.
const QString geral = QStringLiteral("GERAL");

} // namespace

TdmINI::TdmINI()
{
    sqlAtualiza.setCachedUpdates(true);
}

void TdmINI::DataModuleCreate()
{
    // Without the central module the connection stays as it was, and setConexao can still supply
    // one.
    if (Tdm *central = dm())
        setConexao(&central->Conexao);
}

void TdmINI::setConexao(Intercept::FireDAC::TFDConnection *conexao)
{
    // The pointer is kept without ownership. Field and query are set together so that Conexao()
    // names the connection really used.
    FConexao = conexao;
    sqlAtualiza.setConnection(conexao);
}

QString TdmINI::le(const QString &usuario, const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE)
{
    try {
        // The query is a public member and may have been left open by other code, so it is closed
        // before its SQL changes.
        sqlAtualiza.close();
        sqlAtualiza.setSql(
            QStringLiteral("SELECT VALOR FROM TAB_INIDB WHERE CODIGO_USER = :CODIGO_USER AND ARQUIVO = :ARQUIVO "
                           "AND SECAO = :SECAO AND CHAVE = :CHAVE"));
        sqlAtualiza.paramByName(QStringLiteral("CODIGO_USER")).value = usuario;
        sqlAtualiza.paramByName(QStringLiteral("ARQUIVO")).value = ARQUIVO;
        sqlAtualiza.paramByName(QStringLiteral("SECAO")).value = SECAO;
        sqlAtualiza.paramByName(QStringLiteral("CHAVE")).value = CHAVE;
        sqlAtualiza.open();
        // Copied out before the query closes. Since errors also give an empty text, a caller
        // cannot tell a failed read from an empty setting.
        const QString valor = sqlAtualiza.fieldByName(QStringLiteral("VALOR")).value().toString();
        sqlAtualiza.close();
        return valor;
    } catch (const std::exception &) {
        sqlAtualiza.close();
        return {};
    }
}

bool TdmINI::grava(
    const QString &usuario, const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE, const QString &VALOR)
{
    try {
        sqlAtualiza.close();
        // The matching columns are the same four that the reader filters by, so saving a key again
        // replaces its VALOR instead of adding a second row.
        sqlAtualiza.setSql(QStringLiteral("update or insert into TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE, VALOR) "
                                          "values (:CODIGO_USER, :ARQUIVO, :SECAO, :CHAVE, :VALOR) "
                                          "matching (CODIGO_USER, ARQUIVO, SECAO, CHAVE)"));
        sqlAtualiza.paramByName(QStringLiteral("CODIGO_USER")).value = usuario;
        sqlAtualiza.paramByName(QStringLiteral("ARQUIVO")).value = ARQUIVO;
        sqlAtualiza.paramByName(QStringLiteral("SECAO")).value = SECAO;
        sqlAtualiza.paramByName(QStringLiteral("CHAVE")).value = CHAVE;
        sqlAtualiza.paramByName(QStringLiteral("VALOR")).value = VALOR;
        sqlAtualiza.execSql();
        sqlAtualiza.close();
        return true;
    } catch (const std::exception &) {
        // Leaves the shared query closed for the next access, whichever accessor makes it.
        sqlAtualiza.close();
        return false;
    }
}

QString TdmINI::GET_INI(const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE)
{
    // The user code is taken at the moment of the call, so setCodigoUsuario must come first and a
    // later change redirects the following accesses.
    return le(FCodigoUsuario, ARQUIVO, SECAO, CHAVE);
}

bool TdmINI::SET_INI(const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE, const QString &VALOR)
{
    return grava(FCodigoUsuario, ARQUIVO, SECAO, CHAVE, VALOR);
}

QString TdmINI::GET_INI_GERAL(const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE)
{
    return le(geral, ARQUIVO, SECAO, CHAVE);
}

bool TdmINI::SET_INI_GERAL(const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE, const QString &VALOR)
{
    // Independent of the current user: works even before setCodigoUsuario was called.
    return grava(geral, ARQUIVO, SECAO, CHAVE, VALOR);
}

} // namespace core
