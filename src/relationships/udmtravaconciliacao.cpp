/*
 * Sets and clears the date in DESCON.TRAVA_CONCILIA that locks the reconciliation of bank
 * accounts. For locking, the accounts are first gathered by AdicionaItemTravaConciliacao and then
 * handled together by TravaConciliacao; DestravaConciliacao finds its accounts by itself. Both
 * reread DESCON, edit it in CdsDescon and end in gravaDescon, which stores all the edits or none.
 * During that write the provider calls DspDesconAfterUpdateRecord for each row, which logs it.
 */
#include "udmtravaconciliacao.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/gravacaoincerta.h"
#include "core/data/rotinas.h"
#include "core/data/sessao.h"
#include "core/data/transacaooperacao.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "core/log/dados_log.h"

namespace relationships {

using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::Value;
using platform::ui::MessageType;

TdmTravaConciliacao::TdmTravaConciliacao(core::Tdm &central)
    : m_dm(central)
{
    SqlDescon.setConnection(&m_dm.Conexao);
    SqlDescon.setSql(QStringLiteral("SELECT DB, CONTA, TRAVA_CONCILIA FROM DESCON"));
    // With WhereAll the old values of the row are part of the search, so a row that someone else
    // changed since reabreDescon is refused instead of overwritten.
    DspDescon.setUpdateMode(platform::data::UpdateMode::WhereAll);
    DspDescon.setUpdateTableName(QStringLiteral("DESCON"));
    DspDescon.afterUpdateRecord
        = [this](const platform::data::FieldDefs &campos, const platform::data::Record &registro,
              platform::data::UpdateKind tipo) { DspDesconAfterUpdateRecord(campos, registro, tipo); };
    CdsDescon.setProvider(&DspDescon);
    SqlDestrava.setConnection(&m_dm.Conexao);
}

// Starts an empty list, dropping the accounts gathered so far.
void TdmTravaConciliacao::CriaTravaConciliacao()
{
    CdsContasBancariasTravar.close();
    CdsContasBancariasTravar.fieldDefs() = { FieldDef { QStringLiteral("Conta"), FieldType::String, 12 },
        FieldDef { QStringLiteral("DB"), FieldType::Integer } };
    CdsContasBancariasTravar.createDataset();
    CdsContasBancariasTravar.setIndexFieldNames(QStringLiteral("Conta"));
}

void TdmTravaConciliacao::AdicionaItemTravaConciliacao(const QString &AConta)
{
    if (!CdsContasBancariasTravar.active())
        CriaTravaConciliacao();
    // An account already listed is not added again. Comparing the account alone is enough within
    // one database number, the one the session had when each row was added.
    if (CdsContasBancariasTravar.locate(QStringLiteral("Conta"), { Value(AConta) }))
        return;
    CdsContasBancariasTravar.appendRecord({ Value(AConta), Value(m_dm.CadCli->GetDB()) });
}

// Closing also drops edits not yet applied, so each operation starts from the rows as they are
// stored now. The index serves the look-ups by DB and CONTA.
void TdmTravaConciliacao::reabreDescon()
{
    CdsDescon.close();
    CdsDescon.open();
    CdsDescon.setIndexFieldNames(QStringLiteral("DB;CONTA"));
}

// The transaction starts before the rows are sent, so one refused row undoes the others as well.
// With nothing pending the error count is 0 and the success text is shown all the same, for
// example when every account was already locked up to the date.
void TdmTravaConciliacao::gravaDescon(const QString &feito, const QString &falha)
{
    core::TransacaoDaOperacao transacao(m_dm.Conexao);
    const int erros = CdsDescon.updatesPending() ? CdsDescon.applyUpdates(-1) : 0;
    if (erros > 0) {
        transacao.rollback();
        core::ExibeMensagem(falha, MessageType::Warning);
        return;
    }
    try {
        transacao.commit();
    } catch (const platform::db::UnconfirmedCommit &perdida) {
        // The edits are taken as sent, because their commit may have been stored; DESCON is then
        // read again, where the server answers, to show what it really holds.
        CdsDescon.commitUpdates();
        const bool relidos = core::releOndeResponde(m_dm.Conexao, [this] { reabreDescon(); });
        core::avisaGravacaoIncerta(perdida, relidos);
        return;
    }
    core::ExibeMensagem(feito, MessageType::Warning);
}

void TdmTravaConciliacao::TravaConciliacao(const QString &AData)
{
    if (!CdsContasBancariasTravar.active() || CdsContasBancariasTravar.isEmpty())
        return;
    const QDate data = QDate::fromString(AData, QStringLiteral("dd/MM/yyyy"));
    reabreDescon();
    for (CdsContasBancariasTravar.first(); !CdsContasBancariasTravar.eof(); CdsContasBancariasTravar.next()) {
        if (!CdsDescon.locate(QStringLiteral("DB;CONTA"),
                { CdsContasBancariasTravar.fieldValue(QStringLiteral("DB")),
                    CdsContasBancariasTravar.fieldValue(QStringLiteral("Conta")) }))
            continue;
        platform::data::Field &trava = CdsDescon.fieldByName(QStringLiteral("TRAVA_CONCILIA"));
        // A lock is only moved forward. For 31/03/2024, an account locked up to 30/04/2024 keeps
        // its date, while one locked up to 29/02/2024 or not locked at all gets 31/03/2024.
        if (!trava.isNull() && trava.asDate().isValid() && trava.asDate() >= data)
            continue;
        CdsDescon.edit();
        trava.setAsDate(data);
        CdsDescon.post();
    }
    gravaDescon(
        QStringLiteral("Conciliação Travada com Sucesso!"), QStringLiteral("Erro ao Gravar Trava da Conciliação."));
}

void TdmTravaConciliacao::DestravaConciliacao()
{
    SqlDestrava.close();
    // Takes the accounts that have both a row in CONCILIACAO_QZ and a lock date; DISTINCT gives
    // each account once, however many reconciliation rows it has.
    SqlDestrava.setSql(QStringLiteral("SELECT DISTINCT C.DB, C.CONTA FROM CONCILIACAO_QZ C"
                                      " WHERE EXISTS (SELECT 1 FROM DESCON D WHERE D.CONTA = C.CONTA"
                                      " AND D.DB = C.DB AND D.TRAVA_CONCILIA IS NOT NULL)")
        + m_dm.CadCli->FiltraDB(QStringLiteral("C"), QStringLiteral("AND")) + QStringLiteral(" ORDER BY 1, 2"));
    SqlDestrava.open();
    // The first call hands over the number of accounts; each later one reports a single step.
    progresso(false, false, SqlDestrava.recordCount());
    if (!SqlDestrava.isEmpty()) {
        reabreDescon();
        for (SqlDestrava.first(); !SqlDestrava.eof(); SqlDestrava.next()) {
            if (CdsDescon.locate(QStringLiteral("DB;CONTA"),
                    { SqlDestrava.fieldValue(QStringLiteral("DB")), SqlDestrava.fieldValue(QStringLiteral("CONTA")) })
                && !CdsDescon.fieldByName(QStringLiteral("TRAVA_CONCILIA")).isNull()) {
                // Checked again on the freshly read row, since the lock may have been cleared
                // after the query ran; such a row is not written or logged.
                CdsDescon.edit();
                CdsDescon.fieldByName(QStringLiteral("TRAVA_CONCILIA")).clear();
                CdsDescon.post();
            }
            progresso(false, true, 0);
        }
    }
    // Noted before the query is closed, because its rows are gone afterwards.
    const bool semContas = SqlDestrava.isEmpty();
    SqlDestrava.close();
    if (semContas)
        return;
    gravaDescon(QStringLiteral("Conciliação Destravada com Sucesso!"),
        QStringLiteral("Erro ao Retirar a Trava da Conciliação."));
}

void TdmTravaConciliacao::DspDesconAfterUpdateRecord(
    const platform::data::FieldDefs &campos, const platform::data::Record &registro, platform::data::UpdateKind tipo)
{
    const QString acao = tipo == platform::data::UpdateKind::Insert ? QStringLiteral("I")
        : tipo == platform::data::UpdateKind::Delete                ? QStringLiteral("E")
                                                                    : QStringLiteral("A");
    QString conta;
    // Values stand in the same order as the field definitions, so the position of CONTA in one
    // gives its value in the other. It stays empty if the column is not among them.
    for (qsizetype coluna = 0; coluna < campos.size(); ++coluna) {
        if (campos.at(coluna).name == u"CONTA")
            conta = registro.values.at(coluna).toString();
    }
    core::InsereLog(m_dm.QRLOG, acao, QStringLiteral("CONTA"), conta);
    core::RegistraLogDB(core::UsuarioNome, QStringLiteral("DESCON"), campos, registro, tipo);
}

void TdmTravaConciliacao::progresso(bool adiciona, bool incrementa, int total)
{
    // The callback is optional; without one the work runs with no progress shown.
    if (FProgressoBar1)
        FProgressoBar1(adiciona, incrementa, total);
}

} // namespace relationships
