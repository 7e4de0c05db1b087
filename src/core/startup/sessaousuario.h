#pragma once

#include "platform/db/query.h"

#include <QProcessEnvironment>
#include <QString>

// The session user that the launching accounting system hands over through environment variables. The
// program's positional arguments keep their meaning; a program started by hand receives nothing and works with
// an empty user, which has no rights but those of an empty login.
namespace core {

inline const QString VariavelUsuarioCodigo = QStringLiteral("KAVOQZ_USUARIO_CODIGO");
inline const QString VariavelUsuarioLogin = QStringLiteral("KAVOQZ_USUARIO_LOGIN");
inline const QString VariavelUsuarioNome = QStringLiteral("KAVOQZ_USUARIO_NOME");
inline const QString VariavelUsuarioNivel = QStringLiteral("KAVOQZ_USUARIO_NIVEL");
// The session's database number, as text.
inline const QString VariavelBancoDB = QStringLiteral("KAVOQZ_DB");

struct UsuarioRecebido
{
    QString codigo;
    QString login;
    QString nome;
    QString nivel;
    QString db;

    // A user was handed over (the user's code or login is set).
    bool recebido() const { return !codigo.trimmed().isEmpty() || !login.trimmed().isEmpty(); }
};

UsuarioRecebido recebeUsuario(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Whether a user with this login (trimmed, exact) is in the user table SENHA; runs on the given scratch query.
bool loginCadastrado(platform::db::Query &query, const QString &login);

// The message that refuses to start for a handed-over user that the database does not know.
QString mensagemUsuarioDesconhecido(const QString &login);

} // namespace core
