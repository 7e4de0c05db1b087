#pragma once

#include "relatorioanalitico.h"

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "platform/data/decimal.h"
#include "platform/db/queryprovider.h"

#include <QHash>
#include <QStringList>

namespace core {
class Tdm;
}

namespace reports::analysis {

// The data of the chart-of-accounts look-up: the court chart of the session's database with each account's
// balance (debits minus credits) over the entities the user may see.
class TDmLocalizaPCASP
{
public:
    explicit TDmLocalizaPCASP(core::Tdm &dm);
    TDmLocalizaPCASP(const TDmLocalizaPCASP &) = delete;
    TDmLocalizaPCASP &operator=(const TDmLocalizaPCASP &) = delete;

    // The narrowing of a search; blank boxes narrow nothing.
    struct Busca
    {
        QString sistema;
        QString descricao;
        QString codigo;
    };

    // A condition a caller may impose on the list (used when the look-up's Tag is not 0).
    QString FiltroGeral_where;
    QString FiltroGeral_and;

    // Every account (or those of FiltroGeral_where), in account order.
    Comando comandoLista() const;
    // The accounts of a search, in account order.
    Comando comandoBusca(const Busca &busca) const;
    // The balances per account of one entity (blank: every entity) among those the user may see.
    Comando comandoSaldos(const QString &entidade);

    void abreLista();
    void Procura(const Busca &busca);
    void CALCULA_SALDOS(const QString &entidade);
    // Only the accounts inserted by the user, without a new query.
    void filtraUsuario(bool somenteUsuario);
    // The system groups of the chart, for the "Sistema" choice.
    QStringList sistemas();

    Intercept::FireDAC::TFDQuery SQL_query1 { QStringLiteral("SQL_query1") };
    platform::db::QueryProvider DSP_query1 { SQL_query1 };
    Intercept::Tclientdataset::TClientDataSet Query1 { QStringLiteral("Query1") };
    Intercept::FireDAC::TFDQuery SQL_SALDO { QStringLiteral("SQL_SALDO") };
    platform::db::QueryProvider DSP_SALDO { SQL_SALDO };
    Intercept::Tclientdataset::TClientDataSet QSALDO { QStringLiteral("QSALDO") };

    core::Tdm &dm;

private:
    void abre(Intercept::Tclientdataset::TClientDataSet &dataset, const Comando &comando);
    void abreQuery1(const Comando &comando);

    QHash<QString, platform::data::Decimal> m_saldos;
    QString m_entidadeSaldos;
};

} // namespace reports::analysis
