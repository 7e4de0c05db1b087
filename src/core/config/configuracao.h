#pragma once

#include "platform/os/inifile.h"

#include <QString>

namespace core {

// What the configuration routines need to know of the computer they run on. Local paths use "/".
struct HostEnvironment
{
    // Folder of the running program, ending with "/".
    QString programFolder;
    // The per-user application-data folder: the XDG configuration folder ($XDG_CONFIG_HOME, else ~/.config);
    // empty when neither is known.
    QString userConfigFolder;
    // The logged-on user's domain (environment variable USERDOMAIN).
    QString userDomain;

    static HostEnvironment fromProcess();
};

// The environment the routines below use: the process's, unless a test installed another one.
HostEnvironment hostEnvironment();

// Replaces the host environment while alive (tests).
class ScopedHostEnvironment
{
public:
    explicit ScopedHostEnvironment(const HostEnvironment &environment);
    ~ScopedHostEnvironment();
    ScopedHostEnvironment(const ScopedHostEnvironment &) = delete;
    ScopedHostEnvironment &operator=(const ScopedHostEnvironment &) = delete;

private:
    bool m_hadPrevious;
    HostEnvironment m_previous;
};

// The value of an environment variable; empty when it is not set.
QString LeVariavelAmbiente(const QString &Nome);

// The folder that holds the installation's INI file NomeIni ("MIRU.INI", "corfoco.ini"), ending with "/": the
// program's folder, or on terminal-server installations (MIRU.INI, section MIRU, TERMINAL_SERVICES = "S") the
// user's own copy under the per-user folder, seeded from the program's folder on first use.
QString RetornaPastaConfiguracao(const QString &NomeIni);

// Full name of "MIRU.INI" in the configuration folder, and the file itself.
QString miruIniFileName();
platform::os::IniFile openMiruIni();

// The directory (ending with a separator) or database path of a path code ("D", "TD", "B", "BA2" ...), built
// from section MIRU of MIRU.INI and the exercise year; empty for a code that the mode does not know. Local
// folders use "/" and existing folders are found without regard to case; paths on a database server keep the
// server's separator. Creates the folder for the codes that need it: throws std::runtime_error
// "Não é possível criar o diretório: <folder>" when that fails, and std::invalid_argument when a year is not a
// whole number.
QString RetornaCaminho(const QString &Codigo);

} // namespace core
