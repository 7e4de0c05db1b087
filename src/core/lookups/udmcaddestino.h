#pragma once

#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "core/lookups/consultas.h"
#include "platform/db/queryprovider.h"

#include <QString>

namespace core {

class Tdm;

// The search of the destination multi-select.
struct TFiltro
{
    QString CodEmp; // blank or not positive: every entity
    int FiltroIndex = 1; // 0 code, 1 name begins with, 2 name contains
    QString TextoPesquisa;
};

// The units and sectors (DESTINO) of the destination multi-select, each with its mark "S"/"N" (kept only here),
// limited to what a user restricted to some entities, units or cost centres may see.
class TdmCadDestino
{
public:
    explicit TdmCadDestino(Tdm &dm);

    // Reopens Query1 for filtrosTela; std::invalid_argument for a CodEmp that is not a whole number.
    bool Pesquisar();
    bool MarcarTodos();
    bool DesmarcarTodos();
    QString RetornaUsuarioCripto() const;
    // Whether the session user's access is limited (rights on some cost centres of the current entity, or of any
    // entity when none is current).
    void VerificaControlePermissao();

    TFiltro filtrosTela;
    bool MIRU_Usuario_Controla_Permissao = false;

    Intercept::FireDAC::TFDQuery sqlQuery1 { QStringLiteral("sqlQuery1") };
    platform::db::QueryProvider dspQuery1 { sqlQuery1 };
    Intercept::Tclientdataset::TClientDataSet Query1 { QStringLiteral("Query1") };
    Intercept::FireDAC::TFDQuery sqlCheckCC { QStringLiteral("sqlCheckCC") };
    platform::db::QueryProvider dspCheckCC { sqlCheckCC };
    Intercept::Tclientdataset::TClientDataSet cdsCheckCC { QStringLiteral("cdsCheckCC") };

private:
    void marca(const QString &valor);

    Tdm &m_dm;
};

// The statements of TdmCadDestino (tested without a database).
// The units of the session's database number (another database's units would reach the caller's report).
SqlFilter SqlPesquisarDestinos(
    const TFiltro &filtro, bool controlaPermissao, const QString &usuarioCripto, const FiltroBase &filtraDB);
// The cost centres the session user has rights on, of the current entity (porEmpresa) or of every entity.
QString SqlCheckCentroCusto(bool porEmpresa);

} // namespace core
