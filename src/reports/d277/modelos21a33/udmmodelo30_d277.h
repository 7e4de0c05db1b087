#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "core/text/akextenso.h"
#include "platform/db/queryprovider.h"

#include <optional>

namespace reports::d277 {

// The movement of the warehouse goods in the exercise, from the stock balance of the purchasing module: opening
// value, purchases, donations and transfers received, requisitions, write-offs and the closing stock, as one
// synthetic line (report Relatorio) or one line per product (report Analitico). Each generation keeps its result
// in the data folder's "MODELO30_D277_QZ.XML".
class TdmModelo30_D277 : public infra::TdmModelo
{
public:
    TdmModelo30_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    static const QString NomeArquivo;

    // Comma-separated unit/sector codes to filter on; empty: no filter.
    struct TFiltroTelaEstoque
    {
        QString Destino;
    } FiltroTelaEstoque;
    int Ultimodia = 31;
    // 0 the purchasing module's four decimals, 1 two decimals and the rounding procedure.
    int CasaDecimal = 0;
    // 0 consumption, 1 permanent, 2 both.
    int ComboTipo = 2;
    QString PathARQ;
    QString DATA_SALDO;
    // The report printed: synthetic (true) or analytic.
    bool Sintetico = true;
    // Analytic: only the products with a value.
    bool OcultarZerados = false;

    void Gera_Sintetico_2019();
    void Gera_Analitico_2019();
    // Writes the result file again (the screen's "Salvar"). Only a complete file replaces the last one; a failed
    // write throws FileWriteError with the reason and leaves the file as it was.
    void salvaArquivo();
    // The stock declaration of a closing value.
    QString declaracao(platform::data::Currency valor, bool permanente);

    // The destination codes of the filter, one bound parameter each.
    QStringList destinos() const;
    QString sqlSaldo(bool consumo, bool analitico) const;
    QString sqlDoacoes(bool analitico) const;

    RelatorioModelo relatorioAtual() const override;
    static platform::report::Layout layoutSintetico();
    static platform::report::Layout layoutAnalitico();

    platform::data::ClientDataSet cdsEstoque { QStringLiteral("cdsEstoque") };
    Intercept::FireDAC::TFDQuery SQLEst { QStringLiteral("SQLEst") };
    platform::db::QueryProvider DSPEst { SQLEst };
    Intercept::Tclientdataset::TClientDataSet CDSEst { QStringLiteral("CDSEst") };
    Intercept::FireDAC::TFDQuery SQLDoacao { QStringLiteral("SQLDoacao") };
    platform::db::QueryProvider DSPDoacao { SQLDoacao };
    Intercept::Tclientdataset::TClientDataSet CDSDoacao { QStringLiteral("CDSDoacao") };
    TAkExtenso EvExtenso1;

protected:
    QString titulo() const override;
    // The title names no model: the PDF's name gives its number and tells the synthetic and the analytic print
    // apart.
    QString complementoNome() const override;
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    void inicio();
    // Opens with the destination codes as parameters, and the period where the statement filters by one.
    void abreComDestinos(Intercept::Tclientdataset::TClientDataSet &cds, const QString &sql,
        const std::optional<core::PeriodFilter> &periodo = {});
    // The balance procedure into CDSEst; a clear message when the rounding procedure is missing.
    void abreSaldo(bool consumo, bool analitico);
    void soma(const QString &campo, double valor);
    QString m_nomeEntidade;
};

} // namespace reports::d277
