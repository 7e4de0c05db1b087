/*
 * Holds an editable list of FONCODIGO rows beside the court's table of fund sources. Opening the
 * list also loads the sources; lookups then search the source table by the digits of a code, and
 * the pickers' choices go into the list's current row. Edits wait in the query's cached updates
 * until the save passes them to gravaAlteracoes, whose result decides which message is shown.
 */
#include "relacionamentofonte.h"

#include "relationships/gravacao.h"
#include "relationships/tabelaskavo.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"

namespace relationships {

using platform::data::Value;

FundRelationship::FundRelationship(core::Tdm &central)
    : m_dm(central)
{
    FONCODIGO.setConnection(&m_dm.Conexao);
    FONCODIGO.setCachedUpdates(true);
    FONCODIGO.setUpdateMode(platform::data::UpdateMode::WhereChanged);
    FONCODIGO.setUpdateTableName(QStringLiteral("FONCODIGO"));
    recusaInclusao(FONCODIGO);
}

void FundRelationship::abre()
{
    FONCODIGO.close();
    FONCODIGO.setSql(QStringLiteral("select * from FONCODIGO ")
        + m_dm.CadCli->FiltraDB(QStringLiteral("FONCODIGO"), QStringLiteral("WHERE")));
    FONCODIGO.open();
    FONCODIGO.first();
    carregaFontes();
}

void FundRelationship::carregaFontes()
{
    // The index is set only on a table that opened; after a failure the lookups find out through
    // fontesExistem.
    if (tabelaskavo::abre(cdsXML_FONTE, m_dm.ArqFontRecXML, m_dm.DMExercicio))
        cdsXML_FONTE.setIndexFieldNames(QStringLiteral("CODIGO"));
}

bool FundRelationship::codigoMarcado(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return true;
    // Without the source table a filled code is not marked, and the short circuit keeps locate off
    // a closed table.
    return fontesExistem() && !cdsXML_FONTE.locate(QStringLiteral("CODIGO"), { Value(core::SomenteNumeros(codigo)) });
}

QString FundRelationship::descricao(const QString &codigo)
{
    if (!fontesExistem() || !cdsXML_FONTE.locate(QStringLiteral("CODIGO"), { Value(core::SomenteNumeros(codigo)) }))
        return {};
    return QString(17, u' ') + cdsXML_FONTE.fieldByName(QStringLiteral("DESCRICAO")).asString();
}

void FundRelationship::aplicaFonte(const QString &codigo)
{
    carregaFontes();
    if (!FONCODIGO.active() || FONCODIGO.isEmpty())
        return;
    FONCODIGO.edit();
    FONCODIGO.fieldByName(QStringLiteral("FONCODIGOKAVO")).setAsString(codigo);
    FONCODIGO.post();
}

void FundRelationship::aplicaSequencia(int sequencia)
{
    if (!FONCODIGO.active() || FONCODIGO.isEmpty())
        return;
    // Only a browsing row is put into edit; one already being edited keeps its other pending
    // values.
    if (FONCODIGO.state() == platform::data::DatasetState::Browse)
        FONCODIGO.edit();
    FONCODIGO.fieldByName(QStringLiteral("SEQUENCIAKAVO")).setAsString(QString::number(sequencia));
}

void FundRelationship::Salva()
{
    if (!FONCODIGO.active())
        return;
    const Gravacao gravacao = gravaAlteracoes(m_dm.Conexao, FONCODIGO);
    if (gravacao.gravado())
        core::ExibeMensagem(QStringLiteral("Alteração Salva Com Sucesso!"), platform::ui::MessageType::Information);
    else
        platform::ui::Dialogs::current().error(
            QStringLiteral("Atenção"), mensagemErroAoSalvar(), gravacao.recusas.join(u'\n'));
}

} // namespace relationships
