/*
 * Works out where the program's files live. RetornaPastaConfiguracao() chooses between the
 * program's folder and a per-user folder, and openMiruIni() reads MIRU.INI from there.
 * RetornaCaminho() hands those settings to a PathResolver, which turns a short code into a path,
 * and then creates the folder for the codes that ask for it. The process's surroundings come in
 * through hostEnvironment(), which a ScopedHostEnvironment can replace for its lifetime.
 */
#include "configuracao.h"

#include "core/helpers/conversion.h"
#include "platform/os/pathlookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

#ifndef KAVO_DEVELOPMENT_DOMAIN
#define KAVO_DEVELOPMENT_DOMAIN ""
#endif

using namespace Qt::StringLiterals;

namespace core {
namespace {

using platform::os::resolveExistingPath;
using platform::os::toLocalSeparators;

const QString miruSection = QStringLiteral("MIRU");
const QString miruIni = QStringLiteral("MIRU.INI");
const QString miruRoot = QStringLiteral("MIRU_8");

// Holds a value only while a ScopedHostEnvironment is in force; otherwise hostEnvironment() reads
// the process anew on each call.
std::optional<HostEnvironment> &installedEnvironment()
{
    static std::optional<HostEnvironment> environment;
    return environment;
}

QString withTrailingSlash(const QString &folder)
{
    // An empty folder stays empty; a slash added to it would turn "not set" into the root folder.
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

bool existsIgnoringCase(const QString &path)
{
    return QFileInfo::exists(resolveExistingPath(path));
}

// The part of a path up to and including the first "MIRU_8" (any case, written as "MIRU_8"); the whole path
// when it does not contain it.
QString rootOf(const QString &path)
{
    // "d:/miru_8/dados/" becomes "d:/MIRU_8", with no separator at the end, so callers add one
    // before they append a subfolder.
    const qsizetype position = path.indexOf(miruRoot, 0, Qt::CaseInsensitive);
    return position < 0 ? path : path.left(position) + miruRoot;
}

// Unlike withTrailingSlash(), this takes the separator to use, because server paths may need a
// backslash, and it adds it to an empty path too.
QString withEnding(const QString &path, const QString &separator)
{
    return path.endsWith(separator) ? path : path + separator;
}

// The extension as the Windows file routines take it: from the last "." after the last separator or drive colon.
QString extensionOf(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype separator = std::max({ path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'), path.lastIndexOf(u':') });
    // In "D:\a.b\FOTOS" the last dot comes before the last separator, so there is no extension.
    // With neither dot nor separator both positions are -1 and the result is empty as well.
    return dot > separator ? path.mid(dot) : QString();
}

// What a code resolves to, before anything is touched on disk. RetornaCaminho() acts on the flags:
// local paths are matched against this computer's file system, and create asks for the folder to
// be made.
struct Resolution
{
    QString path;
    bool local = false;
    bool create = false;
    // The folder to create when it is not the path itself.
    QString folderToCreate;
};

// Reads the common settings once, on construction, and then maps codes to paths without touching
// the disk. It keeps a reference to the INI file, which must outlive it. An empty "Servidor"
// selects local mode, where data and database share one folder tree.
class PathResolver
{
public:
    explicit PathResolver(const platform::os::IniFile &ini)
        : m_ini(ini)
        , m_server(read(u"Servidor"_s))
        , m_separator(read(u"SO_Servidor"_s, QStringLiteral("WINDOWS")) == u"LINUX"_s ? QStringLiteral("/")
                                                                                      : QStringLiteral("\\"))
        , m_year(read(u"Ano"_s))
        , m_base(read(u"Caminho_Base_Dados"_s))
        , m_localBase(toLocalSeparators(m_base))
        , m_localDirectory(toLocalSeparators(read(u"Diretorio_Servidor"_s)))
    {
    }

    Resolution resolve(const QString &code) const
    {
        // The codes are compared in capitals, so the caller has to convert them first, as
        // RetornaCaminho() does.
        return m_server.isEmpty() ? resolveLocal(code) : resolveServer(code);
    }

private:
    QString read(QStringView key, const QString &defaultValue = {}) const
    {
        return m_ini.readString(miruSection, key.toString(), defaultValue);
    }

    // read() where a blank value also takes the default.
    QString readOr(QStringView key, const QString &defaultValue) const
    {
        const QString value = read(key);
        return value.isEmpty() ? defaultValue : value;
    }

    // A negative count goes forward: with the year 2025, yearBefore(1) is 2024 and yearBefore(-1)
    // is 2026.
    QString yearBefore(int years) const { return QString::number(parseInteger(m_year) - years); }

    // The year of the codes "DA" and "BA" followed by a count of years back (none: one year).
    QString yearOfSuffix(const QString &code) const
    {
        // With the year 2025, "DA" gives 2024 and "DA3" gives 2022.
        const QString rest = code.mid(2);
        return yearBefore(rest.isEmpty() ? 1 : parseInteger(rest));
    }

    // Exercise folders on this computer (D, or C in local mode).
    static Resolution local(const QString &path, bool create = false) { return { path, true, create, {} }; }
    // Paths as the database server sees them.
    static Resolution server(const QString &path) { return { path, false, false, {} }; }

    QString serverDatabaseFolder(const QString &year) const
    {
        // Server "SRV", base "C:\MIRU_8\" and year 2025 give "SRV:C:\MIRU_8\ARQ2025\". Nothing is
        // put between the base and "ARQ", so the setting has to end with its own separator.
        return m_server + u':' + m_base + u"ARQ"_s + year + m_separator;
    }

    QString photoDatabase(const QString &folder) const
    {
        // The setting may name the photo database file itself, recognized by its extension in any
        // case, or just the folder above FOTOS.
        if (extensionOf(folder).trimmed().toUpper() == u".FDB"_s)
            return folder;
        return folder + u"FOTOS"_s + m_separator + u"MIRUFOTOS.FDB"_s;
    }

    // Two views of the same data are used here: m_localDirectory is how this computer reaches the
    // server's folders, and m_base is how the server itself names them. Results of local() come
    // from the first, and results of server() from the second.
    Resolution resolveServer(const QString &code) const
    {
        const QString exercise = m_localDirectory + u"ARQ"_s + m_year + u'/';
        if (code == u"D"_s)
            return local(exercise);
        if (code == u"DF"_s)
            return local(toLocalSeparators(readOr(u"Diretorio_Servidor_FOTOS"_s, m_localDirectory)) + u"FOTOS/"_s);
        if (code == u"B"_s)
            return server(serverDatabaseFolder(m_year));
        if (code == u"BF"_s)
            return server(read(u"ServidorFOTOS"_s) + u':' + photoDatabase(read(u"Caminho_Base_Fotos"_s)));
        if (code.startsWith(u"DA"_s))
            return local(m_localDirectory + u"ARQ"_s + yearOfSuffix(code) + u'/');
        if (code.startsWith(u"DS"_s))
            return local(m_localDirectory + u"ARQ"_s + yearBefore(-1) + u'/');
        if (code.startsWith(u"BA"_s))
            return server(serverDatabaseFolder(yearOfSuffix(code)));
        if (code.startsWith(u"BP"_s) || code.startsWith(u"BS"_s))
            return server(serverDatabaseFolder(yearBefore(-1)));
        // The digit in the code is the count of years back: "B3A" with the year 2025 leads to
        // ARQ2022.
        for (const int years : { 2, 3, 4, 5 }) {
            if (code.startsWith(QStringLiteral("B%1A").arg(years)))
                return server(serverDatabaseFolder(yearBefore(years)));
        }
        if (code == u"TD"_s) {
            // TABDEF lies beside the data folders, directly under the MIRU_8 root, so whatever
            // follows the root in the setting is cut off first.
            const QString root = rootOf(toLocalSeparators(readOr(u"Diretorio_Servidor_TABDEF"_s, m_localDirectory)));
            return local(withEnding(root, QStringLiteral("/")) + u"TABDEF/"_s, true);
        }
        if (code == u"TB"_s) {
            const QString folder = read(u"Caminho_Base_Dados_TABDEF"_s, rootOf(m_base));
            return server(read(u"ServidorTABDEF"_s, m_server) + u':' + withEnding(folder, m_separator) + u"TABDEF"_s
                + m_separator);
        }
        // The "BK" codes from here to "BKT" leave out the server's name and its colon: they are
        // plain paths in the server's own file system.
        if (code == u"BK"_s)
            return server(m_base + u"ARQ"_s + m_year + m_separator);
        if (code == u"BKF"_s)
            return server(photoDatabase(read(u"Caminho_Base_Fotos"_s)));
        if (code == u"BKA"_s)
            return server(m_base + u"ARQ"_s + yearBefore(1) + m_separator);
        if (code == u"BKT"_s)
            return server(m_base + u"ARQ"_s + m_year + m_separator + u"TEMP"_s + m_separator);
        if (code == u"BKAD"_s)
            return local(exercise + u"BCK/"_s, true);
        // The caller gets the path as the server sees it, but this computer can create the folder
        // only through its own view, so that view goes into folderToCreate. "TPB" below works the
        // same way.
        if (code == u"BKAB"_s)
            return { m_base + u"ARQ"_s + m_year + m_separator + u"BCK"_s + m_separator, false, true,
                exercise + u"BCK/"_s };
        if (code == u"AP"_s)
            return local(m_localDirectory);
        if (code == u"TPD"_s)
            return local(exercise + u"TEMP/"_s, true);
        if (code == u"TPB"_s)
            return { m_base + u"ARQ"_s + m_year + m_separator + u"TEMP"_s + m_separator, false, true,
                exercise + u"TEMP/"_s };
        if (code == u"DE"_s)
            return local(exercise + u"EXPORTA/"_s, true);
        if (code == u"DI"_s)
            return local(exercise + u"IMPORTA/"_s, true);
        if (code == u"RTM"_s)
            return local(m_localDirectory + u"RTM/"_s, true);
        if (code == u"EXE"_s)
            return local(withEnding(rootOf(m_localDirectory), QStringLiteral("/")));
        // An unknown code gives an empty path and creates nothing.
        return server(QString());
    }

    // Without a server the "D" and "B" codes of a pair lead to the same folder, since the program
    // and the database see the same disk.
    Resolution resolveLocal(const QString &code) const
    {
        const QString exercise = m_localBase + u"ARQ"_s + m_year + u'/';
        const QString root = withEnding(rootOf(m_localBase), QStringLiteral("/"));
        if (code == u"D"_s || code == u"B"_s || code == u"BK"_s)
            return local(exercise);
        if (code.startsWith(u"DA"_s) || code.startsWith(u"BA"_s))
            return local(m_localBase + u"ARQ"_s + yearOfSuffix(code) + u'/');
        for (const int years : { 2, 3, 4 }) {
            if (code.startsWith(QStringLiteral("B%1A").arg(years)))
                return local(m_localBase + u"ARQ"_s + yearBefore(years) + u'/');
        }
        if (code == u"BKAD"_s || code == u"BKAB"_s)
            return local(exercise + u"BCK/"_s, true);
        if (code == u"AP"_s)
            return local(m_localBase);
        if (code == u"TPD"_s || code == u"TPB"_s)
            return local(exercise + u"TEMP/"_s, true);
        if (code == u"DE"_s)
            return local(exercise + u"EXPORTA/"_s, true);
        if (code == u"DI"_s)
            return local(exercise + u"IMPORTA/"_s, true);
        if (code == u"RTM"_s)
            return local(m_localBase + u"RTM/"_s, true);
        if (code == u"EXE"_s)
            return local(root);
        // Every other code, the server-only ones included, names the auxiliary-tables folder.
        return local(root + u"TABDEF/"_s);
    }

    // Members are initialized in this order, not in that of the constructor's list. m_ini has to
    // stay first because read() uses it, and m_base has to precede m_localBase, which is derived
    // from it.
    const platform::os::IniFile &m_ini;
    QString m_server;
    QString m_separator;
    QString m_year;
    QString m_base;
    QString m_localBase;
    QString m_localDirectory;
};

void createFolder(const QString &folder)
{
    // mkpath() also creates missing parent folders and succeeds when the folder is already there,
    // so the exception means that the folder could not be had.
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error(QStringLiteral("Não é possível criar o diretório: %1").arg(folder).toStdString());
    }
}

} // namespace

HostEnvironment HostEnvironment::fromProcess()
{
    HostEnvironment environment;
    environment.programFolder = withTrailingSlash(QCoreApplication::applicationDirPath());
    const QString xdgConfig = LeVariavelAmbiente(QStringLiteral("XDG_CONFIG_HOME")).trimmed();
    const QString home = LeVariavelAmbiente(QStringLiteral("HOME")).trimmed();
    // A relative XDG_CONFIG_HOME is passed over in favour of ".config" under HOME. With neither
    // usable, userConfigFolder stays empty and RetornaPastaConfiguracao() falls back to the
    // program's folder.
    if (xdgConfig.startsWith(u'/'))
        environment.userConfigFolder = xdgConfig;
    else if (!home.isEmpty())
        environment.userConfigFolder = withTrailingSlash(home) + u".config"_s;
    environment.userDomain = LeVariavelAmbiente(QStringLiteral("USERDOMAIN"));
    return environment;
}

HostEnvironment hostEnvironment()
{
    const auto &installed = installedEnvironment();
    return installed ? *installed : HostEnvironment::fromProcess();
}

// Remembers what was installed before, so scopes can nest if they end in the reverse order of
// their creation. m_hadPrevious tells "nothing installed" apart from an installed environment with
// empty fields.
ScopedHostEnvironment::ScopedHostEnvironment(const HostEnvironment &environment)
    : m_hadPrevious(installedEnvironment().has_value())
    , m_previous(installedEnvironment().value_or(HostEnvironment {}))
{
    installedEnvironment() = environment;
}

ScopedHostEnvironment::~ScopedHostEnvironment()
{
    if (m_hadPrevious)
        installedEnvironment() = m_previous;
    else
        installedEnvironment().reset();
}

QString LeVariavelAmbiente(const QString &Nome)
{
    return qEnvironmentVariable(Nome.toLocal8Bit().constData());
}

// The switches are read from the MIRU.INI beside the program, even when NomeIni names another
// file. The per-user folder is returned only in terminal-services mode and once the file exists
// there; every other way out gives the program's folder.
QString RetornaPastaConfiguracao(const QString &NomeIni)
{
    const HostEnvironment environment = hostEnvironment();
    const QString programFolder = withTrailingSlash(environment.programFolder);

    const platform::os::IniFile programIni(programFolder + miruIni);
    const bool terminalServices
        = programIni.readString(miruSection, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed()
        == u"S"_s;
    const bool siteSegment
        = programIni
              .readString(miruSection, QStringLiteral("TERMINAL_SERVICES_INSTALL_VANTREL_CIDADE_MIRU_EXES"),
                  QStringLiteral("N"))
              .trimmed()
        == u"S"_s;

    QString appData = environment.userConfigFolder;
    if (appData.trimmed().isEmpty())
        return programFolder;
    // A path of just "/" is left as it is.
    while (appData.size() > 1 && appData.endsWith(u'/'))
        appData.chop(1);

    QString userFolder = appData + u"/Vantrel/"_s;
    const QString developmentDomain = QStringLiteral(KAVO_DEVELOPMENT_DOMAIN);
    // The test for an empty configured domain comes first; without it, a machine with no
    // USERDOMAIN would match an empty setting.
    const bool developmentMachine = !developmentDomain.isEmpty()
        && environment.userDomain.trimmed().toUpper() == developmentDomain.trimmed().toUpper();
    if (siteSegment || developmentMachine) {
        // The name of the folder that holds the program's folder tells the installation sites apart.
        const QStringList parts = QString(programFolder).replace(u' ', u'_').split(u'/');
        // The closing slash leaves an empty last part, so the wanted name is third from the end:
        // "/opt/My City/exe/" splits into "", "opt", "My_City", "exe" and "", and gives "My_City".
        if (parts.size() > 2 && !parts.at(parts.size() - 3).trimmed().isEmpty())
            userFolder += parts.at(parts.size() - 3) + u'/';
    }
    userFolder = resolveExistingPath(userFolder + miruRoot + u'/');

    // On the user's first start the program's copy of the file is the starting point. A file
    // already there is not overwritten, so the user's changes survive. If the folder or the copy
    // fails, the program goes on with the shared file.
    if (terminalServices && !existsIgnoringCase(userFolder + NomeIni)) {
        if (!QDir().mkpath(userFolder)
            || !QFile::copy(resolveExistingPath(programFolder + NomeIni), userFolder + NomeIni))
            return programFolder;
    }
    if (terminalServices && existsIgnoringCase(userFolder + NomeIni))
        return userFolder;
    return programFolder;
}

QString miruIniFileName()
{
    return RetornaPastaConfiguracao(miruIni) + miruIni;
}

platform::os::IniFile openMiruIni()
{
    return platform::os::IniFile(miruIniFileName());
}

// The INI file is opened again on each call, so changed settings count from the next call on.
// Codes are accepted in any case. A folder that has to be created and cannot be raises an
// exception instead of returning a path.
QString RetornaCaminho(const QString &Codigo)
{
    const platform::os::IniFile ini = openMiruIni();
    Resolution resolution = PathResolver(ini).resolve(Codigo.toUpper());
    // Server paths are returned as built, because they belong to another machine's file system and
    // cannot be looked up here.
    if (resolution.local)
        resolution.path = resolveExistingPath(resolution.path);
    if (resolution.create) {
        const QString folder = resolution.local ? resolution.path : resolveExistingPath(resolution.folderToCreate);
        if (!QFileInfo(folder).isDir())
            createFolder(folder);
    }
    return resolution.path;
}

} // namespace core
