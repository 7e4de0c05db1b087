/*
 * Loads the TABEMPRESA rows of the session's database number for editing and writes the edits back
 * as one transaction. IniciaFormEntidade opens the query, its afterOpen event marks the key
 * fields, and the edits wait in the query's change log until GravaDados passes them to
 * gravaAlteracoes with a callback that audits them. The wording of a failed save is a free
 * function because the budget-unit module uses it too.
 */
#include "udmsigfisentidade.h"

#include "relationships/gravacao.h"

#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/log/dados_slogfd.h"
#include "platform/db/error.h"
#include "platform/os/errormessage.h"

namespace relationships {

using platform::data::ProviderFlag;
using platform::data::UpdateStatus;

QString mensagemProblemaAoSalvar(const QString &erro, QString *detalhe)
{
    if (detalhe)
        *detalhe = erro;
    // The save is one transaction: a failure leaves every row as it was.
    return QStringLiteral("Problemas ao salvar o Arquivo! Nada foi gravado.");
}

TDmSIGFISEntidade::TDmSIGFISEntidade(core::Tdm &central, core::TDmFD &dmFD)
    : m_dm(central)
    , m_dmFD(dmFD)
    , m_log(std::make_unique<core::TdmSLogFD>())
    , m_usuario(core::UsuarioNome)
{
    qryEntidade.setConnection(&m_dmFD.FDCnx);
    qryEntidade.setCachedUpdates(true);
    qryEntidade.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
    qryEntidade.setUpdateTableName(QStringLiteral("TABEMPRESA"));
    // SELECT * names no columns before the query is open, so the key flags are set from this
    // event.
    qryEntidade.events().afterOpen = [this](platform::data::Dataset &) { marcaCampos(); };
    recusaInclusao(qryEntidade);
    m_log->VerGravaLOG();
}

TDmSIGFISEntidade::~TDmSIGFISEntidade() = default;

void TDmSIGFISEntidade::marcaCampos()
{
    for (const char *chave : { "DB", "EMPRESA" }) {
        platform::data::Field &campo = qryEntidade.fieldByName(QString::fromLatin1(chave));
        // Added to the flags the field already has. With WhereKeyOnly, the row to update is then
        // found by DB and EMPRESA, whatever happened to its other columns.
        campo.setProviderFlags(campo.providerFlags() | ProviderFlag::InKey | ProviderFlag::InWhere);
    }
}

void TDmSIGFISEntidade::IniciaFormEntidade()
{
    qryEntidade.close();
    qryEntidade.setSql(QStringLiteral("SELECT * FROM TABEMPRESA WHERE DB = :DB ORDER BY EMPRESA"));
    qryEntidade.paramByName(QStringLiteral("DB")).value = m_dm.CadCli->GetDB();
    qryEntidade.open();
    qryEntidade.first();
}

void TDmSIGFISEntidade::GravaDados(QString &AMensagem, QString *ADetalhe)
{
    AMensagem.clear();
    try {
        // One audit entry per written row, taken before the change log is accepted.
        const Gravacao gravacao = gravaAlteracoes(m_dmFD.FDCnx, qryEntidade, [this] {
            for (const platform::data::RecordPtr &registro : qryEntidade.delta())
                m_log->logRegistro(m_usuario, QStringLiteral("TABEMPRESA"), qryEntidade.store()->fieldDefs, *registro);
        });
        // Refusals come back as a result, not as an exception; they are joined one to a line to
        // form the detail text.
        AMensagem = gravacao.gravado()
            ? QStringLiteral("Alteração Salva Com Sucesso!")
            : mensagemProblemaAoSalvar(gravacao.recusas.join(QStringLiteral("\r\n")), ADetalhe);
    } catch (const std::exception &erro) {
        // Comes first, so that a lost connection is not turned into an ordinary save message.
        platform::db::rethrowIfConnectionLost(erro);
        AMensagem = mensagemProblemaAoSalvar(platform::os::errorMessage(erro), ADetalhe);
    }
}

} // namespace relationships
