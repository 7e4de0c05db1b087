/*
 * Loads the DESDIS rows whose EXTRA is 'N' into a cached dataset, narrows them by the typed
 * criteria, and sets DT_INSERIR on the rows left visible. The date comes either from the user or
 * from the earliest DESALD entry of each FICHA. abre must run first, since filtering, editing and
 * saving all work on the open cdsConta. Edits stay in its cache until GravaDados writes them
 * together with their audit records in one transaction, or CancelaDados drops them.
 */
#include "udmdatedesdis.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/rotinas.h"
#include "core/data/sessao.h"
#include "core/data/transacaooperacao.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "core/log/dados_log.h"
#include "platform/ui/dialogs.h"
#include "relationships/gravacao.h"
#include "relationships/padraocodigo.h"

#include <QHash>

namespace relationships {

using platform::data::Dataset;
using platform::data::Value;
using platform::ui::MessageType;

TDmDateDesdis::TDmDateDesdis(core::Tdm &central)
    : m_dm(central)
{
    // With cached updates, post only changes memory. WhereKeyOnly finds the row to update by its
    // key alone, so abre has to flag that key.
    cdsConta.setConnection(&central.Conexao);
    cdsConta.setCachedUpdates(true);
    cdsConta.setUpdateTableName(QStringLiteral("DESDIS"));
    cdsConta.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
}

bool TDmDateDesdis::podeAlterar()
{
    // Surrounding spaces are ignored but the rest must match exactly: " 1 " passes, "10" does not.
    return core::UsuarioNivel.trimmed() == u"1";
}

void TDmDateDesdis::abre()
{
    cdsConta.close();
    // Kept to the session's database number: the dates are written back.
    cdsConta.setSql(QStringLiteral("SELECT A.PK_DESDIS, A.FICHA, A.DT_INSERIR, A.EMPRESA, A.CATEC, A.CODLO,"
                                   " A.PROJATIV, A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA,"
                                   " A.PODER || A.ORGAO AS ORGAO, A.FONTE_STN, A.DOTAC FROM DESDIS A"
                                   " WHERE A.EXTRA = 'N'")
        + m_dm.CadCli->FiltraDB(QStringLiteral("A"), QStringLiteral("AND")) + QStringLiteral(" ORDER BY A.FICHA"));
    cdsConta.open();
    // The fields exist only once the query is open, so the flags are set here on every opening.
    // PK_DESDIS locates the row, and DT_INSERIR keeps its defaults as the one column to be
    // written.
    for (int coluna = 0; coluna < cdsConta.fieldCount(); ++coluna) {
        platform::data::Field &campo = cdsConta.field(coluna);
        if (campo.fieldName() == u"PK_DESDIS")
            campo.setProviderFlags(platform::data::ProviderFlags(platform::data::ProviderFlag::InKey)
                | platform::data::ProviderFlag::InWhere);
        else if (campo.fieldName() != u"DT_INSERIR") {
            // Without flags the column stays out of the generated UPDATE; read-only also stops
            // edits in memory.
            campo.setProviderFlags({});
            campo.setReadOnly(true);
        }
    }
    cdsConta.fieldByName(QStringLiteral("DOTAC")).setDisplayFormat(QStringLiteral("#,##0.00"));
    m_somenteSemDotacao = false;
}

void TDmDateDesdis::FiltraDados()
{
    m_somenteSemDotacao = false;
    aplicaFiltro(false);
}

void TDmDateDesdis::aplicaFiltro(bool somenteSemDotacao)
{
    // A blank text or the bare mask means no restriction on CATEC.
    const QString catec = Catec.trimmed().isEmpty() || Catec.trimmed() == mascaraCatecVazia()
        ? QString()
        : core::SubstituiEspacos(Catec);
    const QString fonte = FonteStn.trimmed().isEmpty() || FonteStn.trimmed() == u"." ? QString() : FonteStn;
    // Blank criteria are skipped, but a filled one is compared untrimmed, so "01 " does not match
    // "01".
    const QList<std::pair<QString, QString>> iguais { { QStringLiteral("FUNCAO"), Funcao },
        { QStringLiteral("SUBFUNCAO"), Subfuncao }, { QStringLiteral("PROGRAMA"), Programa },
        { QStringLiteral("PROJATIV"), ProjAtiv }, { QStringLiteral("FONCODIGO"), FonCodigo },
        { QStringLiteral("FONTE_STN"), fonte } };
    // A predicate over the fetched rows: the typed texts are compared, never read as filter syntax.
    cdsConta.setFiltered(false);
    // The criteria are captured by value because the predicate goes on being used after this
    // method returns.
    cdsConta.setFilterPredicate([catec, iguais, somenteSemDotacao](Dataset &linha) {
        if (!catec.isEmpty() && !comecaComPadrao(linha.fieldByName(QStringLiteral("CATEC")).asString(), catec))
            return false;
        for (const auto &[campo, valor] : iguais) {
            if (!valor.trimmed().isEmpty() && linha.fieldByName(campo).asString() != valor)
                return false;
        }
        return !somenteSemDotacao || linha.fieldValue(QStringLiteral("DOTAC")).toDecimal(2).isZero();
    });
    cdsConta.setFiltered(true);
}

bool TDmDateDesdis::AlterarClick(const QDate &AData)
{
    if (!AData.isValid()) {
        core::ExibeMensagem(QStringLiteral("Data Inválida!"), MessageType::Warning);
        return false;
    }
    // Only rows that pass the current filter are visited, so the filter decides which records get
    // the date. DT_INSERIR is not a criterion, so changing it cannot drop a row from the view
    // during the loop.
    for (cdsConta.first(); !cdsConta.eof(); cdsConta.next()) {
        cdsConta.edit();
        cdsConta.fieldByName(QStringLiteral("DT_INSERIR")).setAsDate(AData);
        cdsConta.post();
    }
    cdsConta.first();
    return true;
}

void TDmDateDesdis::AtualizaPorSuplementacao()
{
    m_dm.Conexao.Open();
    // One row per FICHA with its earliest date: entries on 10 March and 5 April give 10 March.
    const platform::db::Rows primeiras = m_dm.Conexao.select(
        QStringLiteral("SELECT B.FICHA, MIN(A.DTLAN) FROM DESALD A JOIN DESDIS B ON B.PK_DESDIS = A.FK_DESDIS"
                       " WHERE B.DOTAC = 0")
        + m_dm.CadCli->FiltraDB(QStringLiteral("A"), QStringLiteral("AND")) + QStringLiteral(" GROUP BY B.FICHA"));
    QHash<qint64, QDate> datas;
    for (const platform::db::Row &linha : primeiras)
        datas.insert(linha.at(0).toInt64(), linha.at(1).toDate());
    m_somenteSemDotacao = true;
    // The typed criteria still apply along with the zero DOTAC condition, so fewer rows may be
    // updated than the query returned.
    aplicaFiltro(true);
    for (cdsConta.first(); !cdsConta.eof(); cdsConta.next()) {
        const auto data = datas.constFind(cdsConta.fieldByName(QStringLiteral("FICHA")).asLargeInt());
        // A FICHA without an entry, or with no valid date, keeps its present DT_INSERIR.
        if (data == datas.cend() || !data->isValid())
            continue;
        cdsConta.edit();
        cdsConta.fieldByName(QStringLiteral("DT_INSERIR")).setAsDate(*data);
        cdsConta.post();
    }
    cdsConta.first();
}

bool TDmDateDesdis::GravaDados()
{
    cdsConta.checkBrowseMode();
    core::TransacaoDaOperacao transacao(m_dm.Conexao);
    bool gravou = false;
    QStringList recusas;
    try {
        // Taken before the updates are applied, so the audit loop below has the changed records to
        // go through.
        const std::vector<platform::data::RecordPtr> alterados = cdsConta.delta();
        // A single refused row is enough to abandon the whole save; the refusals are collected for
        // the error message.
        if (cdsConta.applyUpdates(-1) > 0) {
            recusas = recusasDasLinhas(cdsConta);
        } else {
            // The audit of every saved record, in the same transaction.
            int ficha = -1;
            // Record values are read by column position, so the name FICHA is first turned into
            // its column.
            for (int coluna = 0; coluna < cdsConta.fieldCount(); ++coluna) {
                if (cdsConta.field(coluna).fieldName() == u"FICHA")
                    ficha = cdsConta.field(coluna).column();
            }
            for (const platform::data::RecordPtr &registro : alterados) {
                core::InsereLog(m_dm.QRLOG, QStringLiteral("A"), QStringLiteral("FICHA"),
                    registro->values.at(std::size_t(ficha)).toString());
                core::RegistraLogDB(core::UsuarioNome, QStringLiteral("DESDIS"), cdsConta.fieldDefs(), *registro,
                    platform::data::UpdateKind::Modify);
            }
            gravou = true;
        }
    } catch (const std::exception &) {
        // An exception while auditing also ends here, so no date is saved without its log.
        gravou = false;
    }
    if (!gravou) {
        // The changes stay pending for the next save.
        transacao.rollback();
        platform::ui::Dialogs::current().error(
            QString(), QStringLiteral("Erro ao tentar salvar!"), recusas.join(u'\n'));
        return false;
    }
    try {
        transacao.commit();
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        // The outcome of the commit is unknown here, so the rows are read again instead of being
        // kept as pending changes.
        const bool relidos = core::aceitaEReleConsultas({ &cdsConta });
        platform::ui::Dialogs::current().error(QString(), core::mensagemGravacaoIncerta(relidos), perdida.details());
        return false;
    }
    // The cache is cleared only after the commit; doing it earlier would lose the pending changes
    // if the transaction were rolled back.
    cdsConta.commitUpdates();
    core::ExibeMensagem(QStringLiteral("Informações Salvas Com Sucesso!"), MessageType::Information);
    return true;
}

void TDmDateDesdis::CancelaDados()
{
    if (!cdsConta.active())
        return;
    // The edit in progress is dropped first, then the posted changes still in the cache.
    cdsConta.cancel();
    cdsConta.cancelUpdates();
    cdsConta.close();
}

} // namespace relationships
