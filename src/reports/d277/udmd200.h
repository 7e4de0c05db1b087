#pragma once

#include "reports/d277/anexos277.h"
#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

#include <QDate>

namespace reports::d277 {

// What the older annexes share: the launcher's entity, signature flags and place-and-date line, fixed layouts
// without the fixed signature block, the regions headed "Elaborado por", "Conferido por" and "Visto por".
class TdmD200 : public infra::TdmModelo
{
public:
    TdmD200(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador,
        const QString &chave, platform::report::Layout layout);

protected:
    bool temDeclaracao() const override { return false; }
    // The budget-type line of the two boxes, and its condition on the allocation's EXTRA (empty: none).
    static QString linhaTipo(bool ckOrca, bool ckExtra, QString &condicao, const QString &alias);
    // The period of the shared report texts (dd.mm.yyyy) as the parameters' dates and the header's period.
    void periodoDosTextos();
    // m_inicio to m_fim as the statements' DATA1 and DATA2.
    core::PeriodFilter filtroPeriodo() const;

    const ContextoAnexos277 &m_lancador;
    QDate m_inicio;
    QDate m_fim;
};

// ANEXO IX: every payment of the period, with optional filters by application code, cost centre and paying
// bank account.
class TdmD200_AnexoIX : public TdmD200
{
public:
    TdmD200_AnexoIX(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador);

    void Imprime(const QString &edGrupo, const QString &edSubGr, bool ExDiscriminacao, bool ckExtra, bool ckOrca,
        const QString &editvincCod, const QString &editvincpre, const QString &edConta);
    // Builds the statement and its parameters; the texts of the filter and type lines.
    void montaConsulta(const QString &edGrupo, const QString &edSubGr, bool ckExtra, bool ckOrca,
        const QString &editvincCod, const QString &editvincpre, const QString &edConta);
    static platform::report::Layout layoutEmbutido(bool discriminacao);

    Intercept::FireDAC::TFDQuery SqlEmpEmi { QStringLiteral("SqlEmpEmi") };
    platform::db::QueryProvider DspEmpEmi { SqlEmpEmi };
    Intercept::Tclientdataset::TClientDataSet CdsEmpEmi { QStringLiteral("CdsEmpEmi") };
    bool discriminacao = false;
    QString textoFiltro;
    QString textoTipo;

    RelatorioModelo relatorioAtual() const override { return relatorios().value(discriminacao ? 1 : 0); }

protected:
    QString titulo() const override { return QStringLiteral("ANEXO IX - RELAÇÃO DE PAGAMENTOS REALIZADOS"); }
    void abreDados() override;
    void fechaDadosModelo() override { CdsEmpEmi.close(); }
};

// The payments of the education function, FUNDEB only on request.
class TdmD200_Quadro : public TdmD200
{
public:
    TdmD200_Quadro(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador);

    void Imprime(bool ch12, bool chFUNDEB, bool ckExtra, bool ckOrca);
    void montaConsulta(bool ch12, bool chFUNDEB, bool ckExtra, bool ckOrca);
    static platform::report::Layout layoutEmbutido();

    Intercept::FireDAC::TFDQuery SqlPagamentos { QStringLiteral("SqlPagamentos") };
    platform::db::QueryProvider DspPagamentos { SqlPagamentos };
    Intercept::Tclientdataset::TClientDataSet cdsPagamentos { QStringLiteral("cdsPagamentos") };
    QString textoFiltro;
    QString textoTipo;

protected:
    QString titulo() const override { return QStringLiteral("RELAÇÃO DE PAGAMENTOS REALIZADOS"); }
    void abreDados() override;
    void fechaDadosModelo() override { cdsPagamentos.close(); }
};

// QUADRO A - CONSOLIDADO: the additional credits opened by decree in the period, by decree and kind of funding,
// and the budget from the initial to the final authorised one. Covers every entity of the database.
class TdmD200_QuadroA : public TdmD200
{
public:
    TdmD200_QuadroA(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador);

    void Imprimir(QDate DtFim, QDate DtIni);
    void definePeriodo(QDate DtFim, QDate DtIni);
    // The dates of the period: both edits filled, else the month of the launcher's exercise; none: invalid.
    static std::pair<QDate, QDate> periodo(const QString &inicio, const QString &fim, int mes, int ano);
    // The message of a period without decree rows.
    static QString mensagemSemDecretos();
    QString sqlDecretos() const;
    QString sqlResumo() const;
    static platform::report::Layout layoutEmbutido();

    Intercept::FireDAC::TFDQuery SqlDecreto { QStringLiteral("SqlDecreto") };
    platform::db::QueryProvider DspDecreto { SqlDecreto };
    Intercept::Tclientdataset::TClientDataSet cdsDECRETO { QStringLiteral("cdsDECRETO") };
    Intercept::FireDAC::TFDQuery SqlResumo { QStringLiteral("SqlResumo") };
    platform::db::QueryProvider DspResumo { SqlResumo };
    Intercept::Tclientdataset::TClientDataSet cdsRESUMO { QStringLiteral("cdsRESUMO") };

protected:
    QString titulo() const override
    {
        return QStringLiteral("QUADRO A - CONSOLIDADO (REF. AO OFÍCIO-CIRCULAR Nº 08/2011 - PRS/GAP)");
    }
    void abreDados() override;
    void fechaDadosModelo() override
    {
        cdsDECRETO.close();
        cdsRESUMO.close();
    }
};

} // namespace reports::d277
