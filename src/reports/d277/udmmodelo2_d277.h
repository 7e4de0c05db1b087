#pragma once

#include "reports/d277/anexos277.h"
#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

namespace reports::d277 {

// Modelo 2: each bank account's statement balance reconciled with its ledger balance through the pending debits
// and credits of previous exercises and of the reference exercise; Quadros I and II list the pending items and the
// regularizations of the period. Five layouts: the main report, the two Quadros of the current numbering and the
// two earlier ones.
class TdmModelo2_D277 : public infra::TdmModelo
{
public:
    TdmModelo2_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador);

    QString DELIB;
    QString TIPO_QUADRO = QStringLiteral("Q0");
    bool CkContasZeradas = false;
    bool CkContasEncerradas = false;

    void Imprimir(int CodEMP, int RgParidade, bool CheckTodas, const QString &EdConta, const QString &DATAFim);
    void IMPRIMIR_QUADROI(int CodEMP, int RgParidade, bool CheckTodas, const QString &EdConta, const QString &dataini,
        const QString &datafim);
    void IMPRIMIR_QUADROII(int CodEMP, int RgParidade, bool CheckTodas, const QString &EdConta, const QString &dataini,
        const QString &datafim);
    // The statement of the main report (balances at dataReferencia, dd.mm.yyyy or dd/mm/yyyy) or of a Quadro,
    // with its parameters set.
    void montaPrincipal(int CodEMP, bool CheckTodas, const QString &EdConta, const QString &dataReferencia);
    void montaQuadro(const QString &quadro, int CodEMP, bool CheckTodas, const QString &EdConta, const QString &dataini,
        const QString &datafim);

    RelatorioModelo relatorioAtual() const override;
    // The group label of a Quadro's run.
    static QString rotuloGrupo(const QString &grupo);
    // The message page of an earlier-numbering Quadro (1 or 2) without items.
    static QString mensagemSemItens(int quadro);

    static platform::report::Layout layoutPrincipal();
    static platform::report::Layout layoutQuadro(int quadro, bool delib2018);

    Intercept::FireDAC::TFDQuery SqlContas { QStringLiteral("SqlContas") };
    platform::db::QueryProvider DspContas { SqlContas };
    Intercept::Tclientdataset::TClientDataSet cdsContas { QStringLiteral("cdsContas") };
    Intercept::FireDAC::TFDQuery SqlQuadro { QStringLiteral("SqlQuadro") };
    platform::db::QueryProvider DspQuadro { SqlQuadro };
    Intercept::Tclientdataset::TClientDataSet CdsQuadroI { QStringLiteral("CdsQuadroI") };
    Intercept::Tclientdataset::TClientDataSet CdsQuadroII { QStringLiteral("CdsQuadroII") };

protected:
    QString titulo() const override;
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    void preparaParametros(int CodEMP, int RgParidade, const QString &fim);
    // The declaration memo and the signature mode of the chosen report.
    void ajustaQuadro();
    bool quadro2018() const { return DELIB == u"277_2018"; }
    platform::data::Dataset &dadosAtuais();

    const ContextoAnexos277 &m_lancador;
};

} // namespace reports::d277
