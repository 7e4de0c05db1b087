/*
 * Holds one pointer to the current set of data modules and forwards each accessor to it. The
 * pointer owns nothing, so a set must be replaced before it is destroyed.
 */
#include "sharedmodules.h"

namespace core {

namespace {

SharedModules *currentModules = nullptr;

} // namespace

SharedModules *setCurrentSharedModules(SharedModules *modules)
{
    SharedModules *previous = currentModules;
    currentModules = modules;
    return previous;
}

Tdm *dm()
{
    return currentModules ? currentModules->dm() : nullptr;
}

TDmFD *DmFD()
{
    return currentModules ? currentModules->DmFD() : nullptr;
}

TdmINI *dmINI()
{
    return currentModules ? currentModules->dmINI() : nullptr;
}

TDmPermissao *DmPermissao()
{
    return currentModules ? currentModules->DmPermissao() : nullptr;
}

} // namespace core
