/*
 * Lists homologated waivers and unenforceable biddings from CADLIC and lets the user narrow them
 * and assign a legal basis. The query must be opened first, since that is when the fields are set
 * so that a post can change INCISO_KAVO alone. Filtering then works in memory on the fetched rows,
 * and an assignment goes to the row the cursor is on.
 */
#include "licitacaodispensa.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/rotinas.h"
#include "core/helpers/conversion.h"
#include "platform/db/error.h"
#include "platform/os/errormessage.h"
#include "relationships/dispensainexig.h"

namespace relationships {

using platform::data::Dataset;

LicitacaoDispensa::LicitacaoDispensa(core::Tdm &central)
    : m_dm(central)
{
    cds.setConnection(&central.Conexao);
    cds.setUpdateTableName(QStringLiteral("CADLIC"));
    cds.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
}

void LicitacaoDispensa::abre()
{
    cds.close();
    // The WHERE clause admits only DIS1 and INE9, so MODALIDADE is DISPENSA or INEXIGIBILIDADE,
    // the texts the filter compares. With exercise 2024, a DATAE in 2023 or 2024 qualifies and one
    // in 2025 does not. March gives MES "03", so the month filter needs its leading zero.
    cds.setSql(
        QStringLiteral(
            "SELECT A.PK_CADLIC, A.PROCLIC, A.NUMLIC, A.NUMPRO, A.ANO AS ANOLIC, A.DISCR, A.INCISO_KAVO,"
            " A.DATAE, A.EMPRESA, CAST(CASE A.MODLIC WHEN 'PP01' THEN 'PREGÃO PRESENCIAL' WHEN 'PE01' THEN"
            " 'PREGÃO ELETRÔNICO' WHEN 'CON4' THEN 'MAT / SERV - CONCORRENCIA' WHEN 'DI01' THEN 'DISPENSA'"
            " WHEN 'DIS1' THEN 'DISPENSA' WHEN 'CCO2' THEN 'MAT / SERV - CONVITE' WHEN 'TOM3' THEN"
            " 'MAT / SERV - TOMADA' WHEN 'DI02' THEN 'OBRA DISPENSA' WHEN 'CCO5' THEN 'OBRA CONVITE' WHEN"
            " 'TOM6' THEN 'OBRA TOMADA' WHEN 'CON7' THEN 'OBRA CONCORRENCIA' WHEN 'IN01' THEN"
            " 'INEXIGIBILIDADE' WHEN 'INE9' THEN 'INEXIGIBILIDADE' WHEN 'LEIL' THEN 'LEILÃO' END AS VARCHAR(25)) AS"
            " MODALIDADE,"
            " CAST(IIF(A.COMP = 3, 'Homologada', 'Em Andamento') AS VARCHAR(12)) AS COMP,"
            " LPAD(EXTRACT(MONTH FROM A.DATAE), 2, '0') AS MES FROM CADLIC A"
            " WHERE A.COMP = '3' AND A.MODLIC IN ('DIS1', 'INE9') AND EXTRACT(YEAR FROM A.DATAE) <= %1")
            .arg(core::parseInteger(m_dm.CadCli->Exercicio()))
        + m_dm.CadCli->FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
    cds.open();
    // Only the legal basis is written, to the row of this key.
    for (int coluna = 0; coluna < cds.fieldCount(); ++coluna) {
        platform::data::Field &campo = cds.field(coluna);
        if (campo.fieldName() == u"PK_CADLIC")
            campo.setProviderFlags(platform::data::ProviderFlags(platform::data::ProviderFlag::InKey)
                | platform::data::ProviderFlag::InWhere);
        else if (campo.fieldName() != u"INCISO_KAVO") {
            // MODALIDADE, COMP and MES are computed, so they have no column of their own to be
            // written to.
            campo.setProviderFlags({});
            campo.setReadOnly(true);
        }
    }
    cds.setIndexFieldNames(QStringLiteral("MODALIDADE;NUMPRO;ANOLIC"));
    cds.first();
}

void LicitacaoDispensa::Pesquisar()
{
    // A lone slash is what the edit shows with no number typed, so it counts as empty.
    const QString numero = NumLicitacao.trimmed() == u"/" ? QString() : NumLicitacao;
    const QString modalidade = Modalidade;
    const QString mes = Mes;
    const QString numPro = NumModalidade.trimmed();
    cds.setFiltered(false);
    if (numero.trimmed().isEmpty() && modalidade.isEmpty() && mes.isEmpty() && numPro.isEmpty()) {
        cds.setFilterPredicate({});
        return;
    }
    // The terms are captured as copies: later typing has no effect until the next call. PROCLIC
    // matches by prefix, the other three by equality, and a row must meet all the terms given.
    cds.setFilterPredicate([numero, modalidade, mes, numPro](Dataset &linha) {
        if (!numero.trimmed().isEmpty() && !linha.fieldByName(QStringLiteral("PROCLIC")).asString().startsWith(numero))
            return false;
        if (!modalidade.isEmpty() && linha.fieldByName(QStringLiteral("MODALIDADE")).asString() != modalidade)
            return false;
        if (!mes.isEmpty() && linha.fieldByName(QStringLiteral("MES")).asString() != mes)
            return false;
        return numPro.isEmpty() || linha.fieldByName(QStringLiteral("NUMPRO")).asString() == numPro;
    });
    cds.setFiltered(true);
}

bool LicitacaoDispensa::defineInciso(int indice)
{
    const QStringList &bases = ProcurementWaivers::basesLegais();
    if (!cds.active() || cds.isEmpty() || indice < 0 || indice >= bases.size())
        return false;
    try {
        cds.edit();
        cds.fieldByName(QStringLiteral("INCISO_KAVO")).setAsString(bases.at(indice));
        cds.post();
        return true;
    } catch (const std::exception &erro) {
        // Leaves edit state before the error goes anywhere, so the row is usable again whether the
        // exception passes on or the message is shown.
        cds.cancel();
        platform::db::rethrowIfConnectionLost(erro);
        core::TrataErroBanco(platform::os::errorMessage(erro));
        return false;
    }
}

} // namespace relationships
