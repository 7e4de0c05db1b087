#pragma once

#include "core/data/sharedmodules.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace core {

class TdmLog;
class TdmSLogFD;

// Makes the main window at its place in the start-up order; the widget layer supplies it.
using MainWindowFactory = std::function<std::unique_ptr<QObject>(Tdm &)>;

// The shared objects of the program, created at start-up in a fixed order and reachable through dm(), DmFD()
// and dmINI(). One context is current at a time: the program's, or a test's own.
class ApplicationContext final : public SharedModules
{
public:
    ApplicationContext();
    // Destroys the objects in the reverse order of their creation.
    ~ApplicationContext();
    ApplicationContext(const ApplicationContext &) = delete;
    ApplicationContext &operator=(const ApplicationContext &) = delete;

    static ApplicationContext *current();

    // Installs the application-wide exception handler (renewing the central connection), ties the client
    // datasets to the session's database number, sets the design-mode switches from the program's arguments
    // (arguments[0] is the program), then creates in this order the central data module, the FireDAC data
    // module, the FireDAC audit-log module, the main window (when `createMainWindow` is given), the permission data
    // module, the application audit-log module and the settings store. An error in one creation goes to the exception
    // handler and the next object is created all the same; ProgramTerminated stops it. A central data module
    // left without its session context ends the program (ProgramTerminated) after its error was shown.
    void create(const QStringList &arguments, const MainWindowFactory &createMainWindow = {});

    Tdm *dm() const override { return m_dm.get(); }
    TDmFD *DmFD() const override { return m_dmFD.get(); }
    TdmINI *dmINI() const override { return m_dmINI.get(); }
    QObject *mainWindow() const { return m_mainWindow.get(); }
    TDmPermissao *DmPermissao() const override { return m_dmPermissao.get(); }

private:
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<TDmFD> m_dmFD;
    std::unique_ptr<TdmINI> m_dmINI;
    std::unique_ptr<QObject> m_mainWindow;
    std::unique_ptr<TDmPermissao> m_dmPermissao;
    std::unique_ptr<TdmSLogFD> m_dmSLogFD;
    std::unique_ptr<TdmLog> m_dmLog;
    ApplicationContext *m_previous;
};

} // namespace core
