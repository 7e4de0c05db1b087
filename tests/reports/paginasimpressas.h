#pragma once

#include "reports/infra/modelo.h"
#include "scopedvalue.h"

#include "platform/report/report.h"

#include <functional>

// The pages a model sends to the report device while `imprimir` runs, instead of the preview; the device is put
// back however `imprimir` ends.
inline platform::report::Document paginasImpressas(const std::function<void()> &imprimir)
{
    platform::report::Document documento;
    testsupport::ScopedValue<std::function<void(platform::report::Report &)>> desvio(
        reports::infra::TdmModelo::dispositivo,
        [&documento](platform::report::Report &relatorio) { documento = relatorio.render(); });
    imprimir();
    return documento;
}
