#pragma once

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "platform/data/clientdataset.h"
#include "platform/db/queryprovider.h"

#include <QString>

#include <functional>

namespace core {
class Tdm;
}

namespace relationships {

// Progress of a long operation: pInc advances by one; otherwise pAddTotal adds pTotal to the total; otherwise
// the total becomes pTotal and the progress restarts.
using TProgresso = std::function<void(bool pAddTotal, bool pInc, int pTotal)>;

// The conciliation lock of the bank accounts (DESCON.TRAVA_CONCILIA): the date up to which an account's
// conciliation counts as closed. Created for one operation and freed after it; every change is audited in LOG and
// LOG_DB under the session user.
class TdmTravaConciliacao
{
public:
    explicit TdmTravaConciliacao(core::Tdm &central);

    Intercept::FireDAC::TFDQuery SqlDescon { QStringLiteral("SqlDescon") };
    platform::db::QueryProvider DspDescon { SqlDescon };
    Intercept::Tclientdataset::TClientDataSet CdsDescon { QStringLiteral("CdsDescon") };
    platform::data::ClientDataSet CdsContasBancariasTravar { QStringLiteral("CdsContasBancariasTravar") };
    Intercept::FireDAC::TFDQuery SqlDestrava { QStringLiteral("SqlDestrava") };

    TProgresso FProgressoBar1;

    void CriaTravaConciliacao();
    // Lists the account (with the session's database number) unless it is listed already.
    void AdicionaItemTravaConciliacao(const QString &AConta);
    // Moves the lock of every listed account forward to AData (dd/mm/yyyy); a later lock stays.
    void TravaConciliacao(const QString &AData);
    // Clears the lock of every account of the session's database number that has conciliation items.
    void DestravaConciliacao();

private:
    void reabreDescon();
    // Applies CdsDescon's changes in one transaction and tells `feito`, or `falha` when any row failed (rolled
    // back). A commit the server did not confirm is told as possibly stored and the accounts are read again.
    void gravaDescon(const QString &feito, const QString &falha);
    void DspDesconAfterUpdateRecord(const platform::data::FieldDefs &campos, const platform::data::Record &registro,
        platform::data::UpdateKind tipo);
    void progresso(bool adiciona, bool incrementa, int total);

    core::Tdm &m_dm;
};

} // namespace relationships
