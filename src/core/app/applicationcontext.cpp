#include "applicationcontext.h"

#include "termination.h"

#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/inidb.h"
#include "core/intercept/firedac.h"
#include "platform/ui/dialogs.h"

namespace core {

namespace {

ApplicationContext *currentContext = nullptr;

// A creation step that fails is reported and start-up goes on; the end of the program stops it.
template<typename Step>
void createStep(Step &&step)
{
    try {
        step();
    } catch (const ProgramTerminated &) {
        throw;
    } catch (const std::exception &error) {
        platform::ui::Dialogs::current().show(platform::ui::MessageType::Error, QStringLiteral("Atenção"),
            QString::fromStdString(error.what()));
    }
}

} // namespace

ApplicationContext::ApplicationContext()
    : m_previous(currentContext)
{
    currentContext = this;
}

ApplicationContext::~ApplicationContext()
{
    m_dmINI.reset();
    m_dmFD.reset();
    m_dm.reset();
    currentContext = m_previous;
}

ApplicationContext *ApplicationContext::current()
{
    return currentContext;
}

void ApplicationContext::create(const QStringList &arguments)
{
    Intercept::FireDAC::InicializaModoDesign(arguments, maintenanceModeAllowed());

    m_dm = std::make_unique<Tdm>();
    createStep([this] { m_dm->DataModuleCreate(); });
    m_dmFD = std::make_unique<TDmFD>(*m_dm);
    createStep([this] { m_dmFD->DataModuleCreate(); });
    m_dmINI = std::make_unique<TdmINI>();
    createStep([this] { m_dmINI->DataModuleCreate(); });
}

Tdm *dm()
{
    return currentContext ? currentContext->dm() : nullptr;
}

TDmFD *DmFD()
{
    return currentContext ? currentContext->DmFD() : nullptr;
}

TdmINI *dmINI()
{
    return currentContext ? currentContext->dmINI() : nullptr;
}

} // namespace core
