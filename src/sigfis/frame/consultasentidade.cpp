/*
 * Builds the SQL behind the entity list, the look-up of one entity and the name of a destination.
 * Both entity queries branch on Verifica_Permissao_Entidade: when it holds, the permission module
 * supplies the text, otherwise TABEMPRESA is read through the FiltraDB condition. The entity query
 * is only prepared, so its caller opens and closes it, while the destination query is opened, read
 * and closed here.
 */
#include "consultasentidade.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/permissions/dmpermissao.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace sigfis {

QString sqlListaEntidades(core::Tdm &dm, core::TDmPermissao &permissao)
{
    if (permissao.Verifica_Permissao_Entidade()) {
        QString sql = permissao.Get_Select_Entidade(QString());
        // Matches this exact text: SQL from the permission module with its ORDER BY spelled
        // differently would keep its own order.
        return sql.replace(u" ORDER BY T.EMPRESA"_s, u" ORDER BY T.NOME"_s);
    }
    return u"SELECT EMPRESA, NOME, CODAUDESP, NOME_AUTORID, CPF_AUTORID, INIMANDATO_AUTORIDADE FROM TABEMPRESA"_s
        + dm.CadCli->FiltraDB(QString(), u"WHERE"_s) + u" ORDER BY NOME"_s;
}

void preparaConsultaEntidade(
    core::Tdm &dm, core::TDmPermissao &permissao, platform::db::Query &consulta, const QString &codigo)
{
    consulta.close();
    if (permissao.Verifica_Permissao_Entidade()) {
        consulta.setSql(permissao.Get_Select_Entidade(codigo));
    } else {
        consulta.setSql(u"SELECT EMPRESA, NOME, CODAUDESP, NOME_AUTORID, CPF_AUTORID, INIMANDATO_AUTORIDADE "
                        "FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"_s
            + dm.CadCli->FiltraDB(QString(), u"AND"_s));
        consulta.paramByName(u"EMPRESA"_s).value = platform::data::Value(codigo);
    }
}

std::optional<QString> nomeDestino(
    core::Tdm &dm, platform::db::Query &consulta, const QString &empresa, const QString &codigo)
{
    consulta.close();
    consulta.setSql(u"SELECT DESTI FROM DESTINO WHERE EMPRESA = :EMPRESA AND COD = :COD"_s
        + dm.CadCli->FiltraDB(QString(), u"AND"_s));
    consulta.paramByName(u"EMPRESA"_s).value = platform::data::Value(empresa);
    consulta.paramByName(u"COD"_s).value = platform::data::Value(codigo);
    consulta.open();
    // Stays unset only when no row exists; a row with an empty DESTI still counts as found.
    std::optional<QString> nome;
    if (!consulta.isEmpty())
        nome = consulta.fieldByName(u"DESTI"_s).asString();
    consulta.close();
    return nome;
}

} // namespace sigfis
