#pragma once

#include "reports/infra/modelo.h"

#include "core/intercept/tclientdataset.h"
#include "platform/db/queryprovider.h"

namespace reports::d285 {

// The trial balance of the financial accounts by fund source, one page per source: the bank balances of the
// source, its obligations by kind and the surplus.
class TdmModelo09_D285 : public infra::TdmModelo
{
public:
    TdmModelo09_D285(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas);

    // The statements for the current parameters.
    QString sqlAtivo() const;
    QString sqlPassivo() const;
    QString sqlSuperavit() const;
    QString sqlFontes() const;
    static platform::report::Layout layoutEmbutido();

    // Shows only the totals of one source (empty text: every row).
    void filtraFonte(const QString &fonte);

    Intercept::FireDAC::TFDQuery SqlRel { QStringLiteral("SqlRel") };
    platform::db::QueryProvider DspRel { SqlRel };
    Intercept::Tclientdataset::TClientDataSet CdsRel { QStringLiteral("CdsRel") };
    Intercept::FireDAC::TFDQuery SqlAtivo { QStringLiteral("SqlAtivo") };
    platform::db::QueryProvider DspAtivo { SqlAtivo };
    Intercept::Tclientdataset::TClientDataSet CdsAtivo { QStringLiteral("CdsAtivo") };
    Intercept::FireDAC::TFDQuery SqlPassivo { QStringLiteral("SqlPassivo") };
    platform::db::QueryProvider DspPassivo { SqlPassivo };
    Intercept::Tclientdataset::TClientDataSet CdsPassivo { QStringLiteral("CdsPassivo") };
    Intercept::FireDAC::TFDQuery SqlSuperavit { QStringLiteral("SqlSuperavit") };
    platform::db::QueryProvider DspSuperavit { SqlSuperavit };
    Intercept::Tclientdataset::TClientDataSet CdsSuperavit { QStringLiteral("CdsSuperavit") };

protected:
    QString titulo() const override;
    void abreDados() override;
    void fechaDadosModelo() override;

private:
    // The fund-source column of a table for the exercise: the Treasury source from 2024 on, the source code before.
    QString fonte(const QString &alias) const;
    QString fonteEmpenho() const;
};

} // namespace reports::d285
