#pragma once

#include "core/analytics/interfaces.h"

// The program's access to the usage analytics, with the installation's settings (section "KAVOQZ" of
// MIRU.INI): "ANALYTICS_ID_MEDICAO" the measurement identifier (none by default), "ANALYTICS_URL" the collection
// endpoint, "ANALYTICS_ATIVO" = "N" switches the analytics off.
namespace core {

// Whether hits are reported at all: switched on and with a measurement identifier.
bool analyticsAtivo();

// The process-wide analytics service, created on the first call; every call sets the application's name
// ("Contas") and version and the session's login as the user identifier.
IGoogleAnalyticsPtr RetornaGoogleAnalytics();

} // namespace core
