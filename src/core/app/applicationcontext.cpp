#include "applicationcontext.h"

#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/inidb.h"
#include "core/errors/appexception.h"
#include "core/errors/termination.h"
#include "core/intercept/firedac.h"
#include "core/intercept/tclientdataset.h"
#include "core/log/dados_log.h"
#include "core/log/dados_slogfd.h"
#include "core/permissions/dmpermissao.h"

namespace core {

namespace {

ApplicationContext *currentContext = nullptr;

// A creation step that fails is shown by the application-wide exception handler and start-up goes on; the end
// of the program stops it.
template <typename Step> void createStep(Step &&step)
{
    try {
        step();
    } catch (const ProgramTerminated &) {
        throw;
    } catch (...) {
        handleUncaughtException(std::current_exception());
    }
}

} // namespace

ApplicationContext::ApplicationContext()
    : m_previous(currentContext)
{
    currentContext = this;
    setCurrentSharedModules(this);
}

ApplicationContext::~ApplicationContext()
{
    m_dmINI.reset();
    m_dmLog.reset();
    m_dmPermissao.reset();
    m_mainWindow.reset();
    m_dmSLogFD.reset();
    m_dmFD.reset();
    m_dm.reset();
    currentContext = m_previous;
    setCurrentSharedModules(m_previous);
}

ApplicationContext *ApplicationContext::current()
{
    return currentContext;
}

void ApplicationContext::create(const QStringList &arguments, const MainWindowFactory &createMainWindow)
{
    InstalaTratamentoExcecao();
    frmAppException()->setConnectionLocator([]() -> Intercept::FireDAC::TFDConnection * {
        Tdm *central = core::dm();
        return central ? &central->Conexao : nullptr;
    });
    Intercept::Tclientdataset::TClientDataSet::sessionDatabaseNumber = [] {
        Tdm *central = core::dm();
        return central && central->CadCli ? central->CadCli->DB() : -1;
    };
    Intercept::FireDAC::InicializaModoDesign(arguments, maintenanceModeAllowed());
    InicializaPermissaoDesign(arguments, maintenanceModeAllowed());

    m_dm = std::make_unique<Tdm>();
    createStep([this] { m_dm->DataModuleCreate(); });
    // Without the session context (the client record could not be read after the trial connection) nothing
    // that follows can work: the error was shown, the program ends.
    if (!m_dm->CadCli)
        EncerraPrograma(QStringLiteral("no session context"));
    m_dmFD = std::make_unique<TDmFD>(*m_dm);
    createStep([this] { m_dmSLogFD = std::make_unique<TdmSLogFD>(); });
    if (createMainWindow)
        createStep([&] { m_mainWindow = createMainWindow(*m_dm); });
    m_dmPermissao = std::make_unique<TDmPermissao>(m_dm->QrAtualiza, m_dm->CdsAux);
    createStep([this] { m_dmLog = std::make_unique<TdmLog>(); });
    m_dmINI = std::make_unique<TdmINI>();
    createStep([this] { m_dmINI->DataModuleCreate(); });
}

} // namespace core
