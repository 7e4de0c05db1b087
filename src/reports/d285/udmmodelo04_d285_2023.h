#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/data/currency.h"
#include "platform/db/queryprovider.h"

#include <QList>
#include <QPair>
#include <QString>

#include <stdexcept>

namespace reports::d285 {

// The Cessão Onerosa registration of the entity is missing or incomplete: the message to show; nothing prints.
class CadastroCessaoOnerosaIncompleto : public std::runtime_error
{
public:
    explicit CadastroCessaoOnerosaIncompleto(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString())
        , m_mensagem(mensagem)
    {
    }
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The application code registered for an entity in the 2024 Cessão Onerosa receipts document (of the session's
// database number); CadastroCessaoOnerosaIncompleto when there is no document or no code for the entity.
struct VinculoCessaoOnerosa
{
    QString VINGRUPO;
    QString VINCODIGO;
};
VinculoCessaoOnerosa vinculoCessaoOnerosa(core::Tdm &dm, int CodEmp);
// The receipts document's file name.
QString arquivoCadastroCessaoOnerosa();

// The areas of spending a trial balance or an availabilities quadro is restricted to, by their item index.
enum AreaVinculada { AreaMDE = 0, AreaFundeb, AreaSaude, AreaEducacao12858, AreaSaude12858, AreaCessaoOnerosa };
// The area's name as its check label prints it ("Educação MDE" ... "Lei 13.885/19"); empty for another index.
QString nomeArea(int area);
// The areas' check labels of the layouts (label name, text), in area order.
const QList<QPair<QString, QString>> &areaLabels();
// The condition on the fund source of X (falling back to Y) of an area; the registered code enters as the
// parameters :VINGRUPO and :VINCODIGO. `fonte721` also takes source 721 for the Cessão Onerosa.
QString filtroFonteArea(int area, const QString &x, const QString &y, bool fonte721);

// The financial trial balance of one earmarked area: the bank balances of its accounts against its obligations,
// and the surplus or deficit. Two variants: the simplified one marks the area among the six, the detailed one
// names it with its function and sources.
class TdmModelo04_D285_2023 : public infra::TdmModelo
{
public:
    TdmModelo04_D285_2023(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    // The three area filters of one print.
    struct TFiltrarFontes
    {
        QString FiltrarAtivo;
        QString FiltrarPassivo;
        QString FiltrarPassivo2;
    };
    TFiltrarFontes filtros() const;
    QString sqlAtivo() const;
    QString sqlConsignacoes() const;
    QString sqlEmpenhos() const;
    static platform::report::Layout layoutEmbutido(bool detalhado);
    // Recreates the obligations empty, with the five groups.
    void CriaGruposPassivo();

    Intercept::FireDAC::TFDQuery SqlAtivo { QStringLiteral("SqlAtivo") };
    platform::db::QueryProvider DspAtivo { SqlAtivo };
    Intercept::Tclientdataset::TClientDataSet CdsAtivo { QStringLiteral("CdsAtivo") };
    Intercept::Tclientdataset::TClientDataSet CdsPassivo { QStringLiteral("CdsPassivo") };
    Intercept::FireDAC::TFDQuery SqlPass { QStringLiteral("SqlPass") };
    platform::db::QueryProvider DspPass { SqlPass };
    Intercept::Tclientdataset::TClientDataSet CdsPass { QStringLiteral("CdsPass") };

    platform::data::Currency FtotalAtivo;
    platform::data::Currency FtotalPassivo;
    // The code registered for the entity (Cessão Onerosa only).
    VinculoCessaoOnerosa vinculo;

protected:
    TdmModelo04_D285_2023(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const QString &chave,
        platform::report::Layout layout, bool detalhado);
    QString titulo() const override;
    QString complementoNome() const override { return nomeArea(FiltroTela.rgTipoRelatorio); }
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    // Opens with the period as DTINI and DTFIM and, for the Cessão Onerosa area, its application code.
    void abreComVinculo(Intercept::Tclientdataset::TClientDataSet &cds, const QString &sql);
    void defineValor(int grupo, platform::data::Currency valor);

    bool m_detalhado = false;
};

class TdmModelo04_Detalhe_D285_2023 : public TdmModelo04_D285_2023
{
public:
    TdmModelo04_Detalhe_D285_2023(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);
    // The three lines naming the area.
    static QString tituloArea(int area, const VinculoCessaoOnerosa &vinculo);
};

} // namespace reports::d285
