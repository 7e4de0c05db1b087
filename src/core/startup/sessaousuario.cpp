/*
 * Collects the user handed over in the environment, tests its login against the SENHA table and
 * words the message for a login that is not there.
 */
#include "sessaousuario.h"

namespace core {

UsuarioRecebido recebeUsuario(const QProcessEnvironment &environment)
{
    // A variable that is not set gives an empty string, so the fields can be filled only in part.
    UsuarioRecebido usuario;
    usuario.codigo = environment.value(VariavelUsuarioCodigo);
    usuario.login = environment.value(VariavelUsuarioLogin);
    usuario.nome = environment.value(VariavelUsuarioNome);
    usuario.nivel = environment.value(VariavelUsuarioNivel);
    usuario.db = environment.value(VariavelBancoDB);
    return usuario;
}

bool loginCadastrado(platform::db::Query &query, const QString &login)
{
    // A blank login is refused before the query is touched.
    const QString trimmed = login.trimmed();
    if (trimmed.isEmpty())
        return false;
    query.close();
    query.setSql(QStringLiteral("SELECT COUNT(*) AS QTDE FROM SENHA WHERE LOGIN = :LOGIN"));
    query.paramByName(QStringLiteral("LOGIN")).value = platform::data::Value(trimmed);
    query.open();
    // COUNT gives one row even when nothing matches, so the field can be read without an isEmpty
    // test.
    const bool found = query.fieldValue(QStringLiteral("QTDE")).toInt() > 0;
    query.close();
    return found;
}

QString mensagemUsuarioDesconhecido(const QString &login)
{
    const QChar CR = u'\r';
    const QString quem = login.trimmed().isEmpty()
        ? QStringLiteral("O usuário informado pelo sistema de origem")
        : QStringLiteral("O usuário \"") + login.trimmed() + QStringLiteral("\" informado pelo sistema de origem");
    return quem + QStringLiteral(" não está cadastrado no banco de dados.") + CR
        + QStringLiteral("O Sistema será finalizado.");
}

} // namespace core
