#pragma once

#include "relatorioanalitico.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

#include <QDate>

#include <optional>

namespace reports::analysis {

// The financial liabilities up to a date per entity, fourth-level account, analytic account, fund group and fund
// code, with a notice on every page of whether some liability movement lacks a fund source.
class TDmPassivoFonte : public RelatorioAnalitico
{
public:
    explicit TDmPassivoFonte(core::Tdm &dm);

    // The screen's filters.
    struct TFiltroTela
    {
        QDate DataFim;
        QString Empresa;
        int REntidade = 0; // 0 consolidated, 1 entity, 2 entity group
        QString edGrupo;
        QString FonGrupo;
        QString FonCodigo;
        QString ContaContabil;
    };
    TFiltroTela Tela;

    // The statement for the filters; nothing, after a message, when they do not make one.
    std::optional<Comando> montaComando();
    // Runs the statement in one read transaction and sets the notice and the header; false after a message.
    bool Prepara();
    void Imprimir();
    static platform::report::Layout layoutEmbutido();

    Intercept::FireDAC::TFDQuery SqlRel { QStringLiteral("SqlRel") };
    platform::db::QueryProvider DspRel { SqlRel };
    Intercept::Tclientdataset::TClientDataSet CdsRel { QStringLiteral("CdsRel") };

private:
    // Red when some line has no fund source, blue "Nenhuma diferença encontrada." otherwise.
    void preencheAviso();
};

} // namespace reports::analysis
