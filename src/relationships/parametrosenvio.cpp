/*
 * Edits one parameter record, that of the session's database number, inside a document shared by
 * several numbers. Loading guarantees that the record exists and filters the dataset down to it;
 * edits stay in memory until saved. Saving works on a fresh copy of the document and then loads
 * again, so the screen ends up showing what was stored.
 */
#include "parametrosenvio.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/parametroskavo.h"

namespace relationships {

namespace parametroskavo = core::parametroskavo;

SubmissionParameters::SubmissionParameters(core::Tdm &central)
    : m_dm(central)
    , FDmXML(&central)
{
}

int SubmissionParameters::db() const
{
    return m_dm.CadCli->GetDB();
}

void SubmissionParameters::CarregaParametros()
{
    FEntidade = QStringLiteral("0");
    const QString nome = parametroskavo::documento();
    if (!FDmXML.XmlDbExiste(nome)) {
        parametroskavo::defineCampos(m_parametros);
        FDmXML.SaveXmlDbVazio(m_parametros, nome);
    }
    FDmXML.LoadXmlDb(m_parametros, nome);
    m_parametros.setFilterText(parametroskavo::filtro(db()));
    m_parametros.setFiltered(true);
    // The filter is on, so empty means that this number has no record, even if others do. It is
    // turned off to append and store the default, then the document is reloaded and filtered
    // again.
    if (m_parametros.isEmpty()) {
        m_parametros.setFiltered(false);
        m_parametros.appendRecord({ db(), FEntidade.toInt(), QStringLiteral("R") });
        FDmXML.SaveXmlDb(m_parametros, nome);
        FDmXML.LoadXmlDb(m_parametros, nome);
    }
    m_parametros.setIndexFieldNames(QStringLiteral("DB;EMPRESA"));
    m_parametros.setFilterText(parametroskavo::filtro(db()));
    m_parametros.setFiltered(true);
    m_parametros.first();
}

QString SubmissionParameters::usaContaC() const
{
    if (!m_parametros.active() || m_parametros.isEmpty())
        return QString();
    return m_parametros.fieldByName(QStringLiteral("USA_CONTAC")).asString();
}

void SubmissionParameters::Alterar()
{
    m_parametros.edit();
}

void SubmissionParameters::setUsaContaC(const QString &valor)
{
    // Opens the edit when needed, so calling Alterar first is optional.
    if (!editando())
        m_parametros.edit();
    m_parametros.fieldByName(QStringLiteral("USA_CONTAC")).setAsString(valor);
}

bool SubmissionParameters::editando() const
{
    return m_parametros.state() == platform::data::DatasetState::Edit
        || m_parametros.state() == platform::data::DatasetState::Insert;
}

void SubmissionParameters::Salvar()
{
    // The pending value must be posted before it is read for the new record below.
    if (editando())
        m_parametros.post();
    // The stored document is read again and only this number's record replaced in it: another session, of another
    // database number, may have stored its own since this screen loaded the document.
    const QString nome = parametroskavo::documento();
    platform::data::ClientDataSet atual;
    if (FDmXML.XmlDbExiste(nome))
        FDmXML.LoadXmlDb(atual, nome);
    else
        parametroskavo::defineCampos(atual);
    // Removing a row brings the following one under the cursor, so only a kept row advances.
    // Calling next after a removal would skip a record.
    for (atual.first(); !atual.eof();) {
        if (atual.fieldByName(QStringLiteral("DB")).asInteger() == db()
            && atual.fieldByName(QStringLiteral("EMPRESA")).asInteger() == FEntidade.toInt())
            atual.remove();
        else
            atual.next();
    }
    atual.appendRecord({ db(), FEntidade.toInt(), usaContaC() });
    atual.mergeChangeLog();
    FDmXML.SaveXmlDb(atual, nome);
    // Reached only when the store accepted the document; after an exception the posted value is
    // still in memory.
    CarregaParametros();
}

void SubmissionParameters::Cancelar()
{
    if (editando())
        m_parametros.cancel();
    // The reload can itself write to the store, if the document or this number's record has gone.
    CarregaParametros();
}

} // namespace relationships
