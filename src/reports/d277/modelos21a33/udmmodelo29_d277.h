#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

#include <QHash>

namespace reports::d277 {

// The movement of the patrimonial assets in the exercise: per accounting class (analytic) or per asset group
// (synthetic) the net opening balance, the entries and exits of the period and the net closing balance.
class TdmModelo29_D277 : public infra::TdmModelo
{
public:
    TdmModelo29_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    // 0 synthetic, 1 analytic.
    int ckTipoRelatorio = 0;
    // 0 the movement date counts, 1 the accounting date.
    int cbOpcao = 0;
    bool CkTipo = false; // handed over, not used

    QString montaSQL() const;
    RelatorioModelo relatorioAtual() const override;
    static platform::report::Layout layoutEmbutido();

    Intercept::FireDAC::TFDQuery sqlResumo { QStringLiteral("sqlResumo") };
    platform::db::QueryProvider dspResumo { sqlResumo };
    Intercept::Tclientdataset::TClientDataSet cdsResumo { QStringLiteral("cdsResumo") };

protected:
    QString titulo() const override;
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    // The entity after "Órgão:" for a line: the chosen one; consolidated, the line's, or the consolidated body
    // itself in the synthetic kind, whose lines all carry entity 1.
    int entidadeOrgao(const QString &empresaDaLinha) const;
    QHash<int, QString> m_nomes;
};

} // namespace reports::d277
