/*
 * Gathers the screen registration of the subsystems in one function, which main calls once, after
 * the application object exists and before the context is created.
 */
#include "app/programscreens.h"

#include "relationships/gui/uparametros.h"
#include "reports/analysis/comparativos/gui/comparisonscreens.h"
#include "reports/analysis/educacao/gui/udespesaseducacao.h"
#include "reports/analysis/restos/gui/uemp_resto.h"
#include "reports/d277/gui/screens277.h"
#include "reports/d285/gui/screens285.h"
#include "reports/infra/gui/urelatorio.h"
#include "sigfis/txt2019/gui/udelib248.h"
#include "sigfis/txt2019/gui/ugeraarquivotxt2019.h"
#include "sigfis/xml2024/gui/ugeraarquivoxml2024.h"
#include "sigfis/xml2026/gui/ugeraarquivoxml2026.h"

namespace app {

// A subsystem with screens of its own needs its call in this list, because main calls no other
// registration function; without it the program starts with those screens unregistered.
void registerProgramScreens()
{
    reports::infra::registerScreensLayout();
    reports::d285::registerScreens285();
    reports::d277::registerScreens277();
    sigfis::xml2026::registerScreensXml2026();
    sigfis::xml2024::registerScreensXml2024();
    sigfis::txt2019::registerScreensTxt2019();
    sigfis::txt2019::registerScreensDelib248();
    relationships::registerScreensRelationships();
    reports::analysis::registerScreensComparisons();
    reports::analysis::registerScreensUnpaidCommitments();
    reports::analysis::registerScreensEducationSpending();
}

} // namespace app
