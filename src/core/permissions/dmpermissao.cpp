/*
 * Works out which modules and entities the session user may use. InserePermissao deciphers the
 * rights text into CdsPermissao, where Verifica_permissao looks modules up, so it has to run first
 * for a user who is not privileged. The entity methods do not use that list: they build SQL on the
 * grant tables with the enciphered user code. The two queries received by the constructor are
 * shared scratch objects, so a result a caller left open in them is lost.
 */
#include "dmpermissao.h"

#include "core/data/rotinas.h"
#include "core/data/sessao.h"
#include "core/helpers/general.h"

namespace core {

bool PermissaoModoDesign = false;

void InicializaPermissaoDesign(const QStringList &arguments, bool maintenanceAllowed)
{
    // The size test has to come before at(1), as argument 0 is the program itself. "design" as a
    // second argument does not count.
    PermissaoModoDesign = maintenanceAllowed && arguments.size() > 1 && arguments.at(1) == u"design";
}

namespace {

int contaLinhas(platform::db::Query &query, const QString &sql)
{
    query.close();
    query.setSql(sql);
    query.open();
    // The count has to be read while the query is open; the query is then left closed for its next
    // user.
    const int count = query.recordCount();
    query.close();
    return count;
}

} // namespace

TDmPermissao::TDmPermissao(platform::db::Query &QrAtualiza, platform::db::Query &CdsAux)
    : m_qrAtualiza(QrAtualiza)
    , m_cdsAux(CdsAux)
{
    // The field has to be defined before InserePermissao calls createDataset.
    CdsPermissao.fieldDefs()
        = { platform::data::FieldDef { QStringLiteral("MODULO"), platform::data::FieldType::String, 100 } };
}

bool TDmPermissao::sessaoPrivilegiada() const
{
    // The logins are compared with case, so "master" is not privileged.
    return PermissaoModoDesign || UsuarioLogin == u"MASTER" || UsuarioLogin == u"ADMIN";
}

QString TDmPermissao::codigoCifrado()
{
    // setText recalculates the enciphered forms, and CriptoBin then gives the one compared with
    // the CODIGO columns.
    Crip_Ent.setText(UsuarioCodigo);
    return literalSql(Crip_Ent.CriptoBin());
}

void TDmPermissao::InserePermissao()
{
    const QString codigo = codigoCifrado();
    m_qrAtualiza.close();
    m_qrAtualiza.setSql(QStringLiteral("SELECT CODIGO, PERMISSAO FROM SENHA WHERE CODIGO=") + codigo);
    m_qrAtualiza.open();
    // Stays empty when the user has no SENHA row, which grants no module.
    QString permissoes;
    if (!m_qrAtualiza.isEmpty()) {
        Crip.setCriptoBin(m_qrAtualiza.fieldValue(QStringLiteral("PERMISSAO")).toString());
        permissoes = Crip.Text();
    }
    m_qrAtualiza.close();

    CdsPermissao.close();
    CdsPermissao.createDataset();
    CdsPermissao.setIndexFieldNames(QStringLiteral("MODULO"));
    // The order is part of the stored format: the letter at each position of the rights text
    // belongs to the module at the same position. "SNS" grants CONTAS and PATRIMONIO, while "S"
    // grants only CONTAS, as missing positions count as refused. A name inserted in the middle
    // would shift the rights of those after it.
    const QStringList modulos = { QStringLiteral("CONTAS"), QStringLiteral("DARIDOR"), QStringLiteral("PATRIMONIO") };
    for (int position = 0; position < modulos.size(); ++position) {
        if (position < permissoes.size() && permissoes.at(position) == u'S')
            CdsPermissao.appendRecord({ platform::data::Value(modulos.at(position)) });
    }
    m_listaCriada = true;
}

bool TDmPermissao::Verifica_permissao(const QString &modulo)
{
    if (sessaoPrivilegiada())
        return true;
    if (!m_listaCriada || CdsPermissao.isEmpty())
        return false;
    return CdsPermissao.locate(QStringLiteral("MODULO"), { platform::data::Value(modulo) });
}

bool TDmPermissao::Verifica_Permissao_Entidade()
{
    // A privileged session is not limited, so the answer is false here where Verifica_permissao
    // answers true.
    if (sessaoPrivilegiada())
        return false;
    // The union drops duplicates, so an entity granted in both tables counts once.
    const QString codigo = codigoCifrado();
    // Grants of the session's database number only, as the entities they are counted against.
    const int permitidas = contaLinhas(m_cdsAux,
        QStringLiteral("select distinct z.opcao as Entidade from Permissao z WHERE z.CODIGO = ") + codigo
            + QStringLiteral(" and z.modulo = 'CONTAS_ENT' ") + FiltroDB(QStringLiteral("z"), QStringLiteral("AND"))
            + QStringLiteral(" union ")
            + QStringLiteral("select distinct SE.empresa as Entidade from SENHA_EMPRESA SE WHERE SE.CODIGO = ") + codigo
            + FiltroDB(QStringLiteral("SE"), QStringLiteral("AND")));
    // The entities of the session's database number (FiltroDB is empty before the session context exists).
    const int entidades = contaLinhas(
        m_cdsAux, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA") + FiltroDB(QString(), QStringLiteral("WHERE")));
    // With 5 entities, 2 grants give true; 5 grants give false, and so do 0 grants.
    return permitidas > 0 && permitidas < entidades;
}

QString TDmPermissao::Get_Select_Entidade(const QString &entidade)
{
    // The rights conditions go into the text for privileged sessions too. The parentheses around
    // the two EXISTS let the later AND conditions apply to both.
    const QString codigo = codigoCifrado();
    QString sql = QStringLiteral("SELECT T.* FROM TABEMPRESA T WHERE (EXISTS (SELECT 1 FROM PERMISSAO P WHERE "
                                 "P.CODIGO = ")
        + codigo + QStringLiteral(" AND UPPER(P.MODULO) = 'CONTAS_ENT' AND P.OPCAO = T.EMPRESA")
        + FiltroDB(QStringLiteral("P"), QStringLiteral("AND"))
        + QStringLiteral(") OR EXISTS (SELECT 1 FROM SENHA_EMPRESA S WHERE S.CODIGO = ") + codigo
        + QStringLiteral(" AND S.EMPRESA = T.EMPRESA") + FiltroDB(QStringLiteral("S"), QStringLiteral("AND"))
        + QStringLiteral("))") + FiltroDB(QStringLiteral("T"), QStringLiteral("AND"));
    if (!entidade.trimmed().isEmpty())
        sql += QStringLiteral(" AND T.EMPRESA = ") + literalSql(entidade);
    return sql + QStringLiteral(" ORDER BY T.EMPRESA");
}

} // namespace core
