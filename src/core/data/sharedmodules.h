#pragma once

namespace core {

class Tdm;
class TDmFD;
class TdmINI;
class TDmPermissao;

// The shared data modules of the program as one context holds them (the program's, or a test's own). The context
// that creates them sits above the data modules; the modules reach each other through the current one.
class SharedModules
{
public:
    virtual Tdm *dm() const = 0;
    virtual TDmFD *DmFD() const = 0;
    virtual TdmINI *dmINI() const = 0;
    virtual TDmPermissao *DmPermissao() const = 0;

protected:
    ~SharedModules() = default;
};

// Makes `modules` the current ones (nullptr: none) and returns those current before.
SharedModules *setCurrentSharedModules(SharedModules *modules);

// The objects of the current context; nullptr when there is none or it was not created yet.
Tdm *dm();
TDmFD *DmFD();
TdmINI *dmINI();
TDmPermissao *DmPermissao();

} // namespace core
