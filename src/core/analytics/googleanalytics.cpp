/*
 * Builds usage hits and sends them to the collection endpoint over HTTP. Each public hit method
 * checks the property id, has the factory make a hit tied to this service, fills it and hands its
 * command to queue, which runs it through an invoker. PrepareParams supplies the values common to
 * hits, and SendRequest adds the event's own values and performs the request. Ids, URL, hit
 * counter, last hit time and first-visit flag are shared between threads under m_lock; the system
 * and location values are set during construction and then only read. A missing property id throws
 * to the caller, while sending errors are swallowed.
 */
#include "googleanalytics.h"

#include "constants.h"
#include "hits.h"
#include "invoker.h"
#include "networkstate.h"

#include "platform/os/inifile.h"

#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace {

QString text(const char16_t *value)
{
    return QString::fromUtf16(value);
}

// Labels the local wall clock as UTC, so the result differs from real Unix time by the zone's
// offset: 12:00 at UTC-3 gives the seconds of 12:00 UTC, 10800 less than the true value.
qint64 localTimeAsUtc()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), now.time(), Qt::UTC).toSecsSinceEpoch();
}

// Ten digits, the first from 1 to 7 and the others from 0 to 8.
QString randomDigits()
{
    QRandomGenerator *random = QRandomGenerator::global();
    QString digits = QString::number(random->bounded(1, 8));
    for (int i = 1; i < 10; ++i)
        digits += QString::number(random->bounded(0, 9));
    return digits;
}

// Gives null when the process has no application object or only a non-graphical one; the callers
// then report zeros.
QScreen *primaryScreen()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

QString readScreenResolution()
{
    const QScreen *screen = primaryScreen();
    if (!screen)
        return QStringLiteral("0x0");
    // The screen's size is in device-independent pixels, so the ratio turns it into physical ones:
    // 1280x720 at 1.5 gives 1920x1080.
    const QSize size = screen->size() * screen->devicePixelRatio();
    return QString::number(size.width()) + u'x' + QString::number(size.height());
}

QString readColorDepth()
{
    const QScreen *screen = primaryScreen();
    return QString::number(screen ? screen->depth() : 0) + QStringLiteral("-bits");
}

QString readSystemBuild()
{
    // The leading number of the system's version.
    QString build;
    // Stops at the first character that isn't a digit, so "22.04" gives "22" and a version
    // starting with a letter leaves the text empty.
    for (const QChar character : QSysInfo::productVersion()) {
        if (!character.isDigit())
            break;
        build += character;
    }
    return build.isEmpty() ? QStringLiteral("0") : build;
}

// Holds a strong reference, so the shared service lives until the process ends even when no caller
// keeps it. New touches the lock first, which makes the lock outlive the service at exit.
std::shared_ptr<TGoogleAnalytics> &processService()
{
    static std::shared_ptr<TGoogleAnalytics> service;
    return service;
}

QMutex &processServiceLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

// Returns the one service of the process, creating it on the first call. Later calls replace its
// property and user ids but ignore their environment, so the first caller decides the settings
// file, clock and URL. The lock keeps two threads from creating two services.
IGoogleAnalyticsPtr TGoogleAnalytics::New(
    const QString &AGooglePropertyID, const QString &AUserID, const TGoogleAnalyticsEnvironment &environment)
{
    QMutexLocker locker(&processServiceLock());
    std::shared_ptr<TGoogleAnalytics> &service = processService();
    if (service) {
        service->GooglePropertyID(AGooglePropertyID);
        service->UserID(AUserID);
    } else {
        service = Create(AGooglePropertyID, AUserID, environment);
    }
    return service;
}

// Makes a separate service that New doesn't know of. It must be owned by a shared_ptr, because the
// hit methods call shared_from_this.
std::shared_ptr<TGoogleAnalytics> TGoogleAnalytics::Create(
    const QString &AGooglePropertyID, const QString &AUserID, const TGoogleAnalyticsEnvironment &environment)
{
    return std::make_shared<TGoogleAnalytics>(AGooglePropertyID, AUserID, environment);
}

TGoogleAnalytics::TGoogleAnalytics(
    const QString &AGooglePropertyID, const QString &AUserID, const TGoogleAnalyticsEnvironment &environment)
    : m_environment(environment)
    , m_systemPlatform(QSysInfo::prettyProductName())
    , m_systemBuild(readSystemBuild())
    , m_screenResolution(readScreenResolution())
    , m_colorDepth(readColorDepth())
    , m_propertyId(AGooglePropertyID)
    , m_userId(AUserID)
{
    // The clock comes from m_environment, which the initializer list has already set.
    const qint64 now = unixTime();
    m_sessionId = QString::number(now);
    // The client id is new for every instance and not stored, for example 4071582360.1700000000
    // for a session begun at second 1700000000. ClienteID can replace it.
    m_clientId = randomDigits() + u'.' + m_sessionId;
    readSettings();
    m_url = environment.collectionUrl.trimmed().isEmpty() ? text(GAConstants::DefaultCollectionUrl)
                                                          : environment.collectionUrl.trimmed();
    m_appInfo = TGoogleAnalyticsFactory().AppInfo();
    // Watching the network is needed only when isOnline will fall back to GANetworkList.
    if (!m_environment.isOnline)
        GANetworkList::watch();
}

TGoogleAnalytics::~TGoogleAnalytics()
{
    TGoogleAnalyticsInvoker::waitForRunning(GAConstants::ShutdownWaitMs);
}

// Loads the location and the first-visit flag, writing defaults for absent keys. No failure leaves
// this method: an empty path or a file that can't be opened leaves `file` null, which gives an
// empty city, state and country and a pending first visit.
void TGoogleAnalytics::readSettings()
{
    const QString section = text(GAConstants::SettingsSection);
    std::unique_ptr<platform::os::IniFile> file;
    try {
        if (!m_environment.configurationFile.isEmpty())
            file = std::make_unique<platform::os::IniFile>(m_environment.configurationFile);
    } catch (...) {
    }

    // The key's value; a missing key is first written with the value `missing` gives.
    const auto keyValue = [&](const char16_t *key, const std::function<QString()> &missing) -> QString {
        // Caught per key, so a failure on one doesn't stop the others from being read.
        try {
            if (!file)
                return QString();
            // Only an absent key asks the callback; a key present with an empty value is kept as
            // it is.
            if (!file->valueExists(section, text(key))) {
                const QString value = missing ? missing() : QString();
                file->writeString(section, text(key), value);
            }
            return file->readString(section, text(key));
        } catch (...) {
            return QString();
        }
    };

    m_city = keyValue(GAConstants::KeyCity, m_environment.clientCity);
    m_state = keyValue(GAConstants::KeyState, m_environment.clientState);
    m_country = keyValue(GAConstants::KeyCountry, [] { return text(GAConstants::DefaultCountry); });

    try {
        if (!file)
            throw std::runtime_error("no configuration file");
        if (file->valueExists(section, text(GAConstants::KeyFirstOpen))) {
            // Only the exact text "S" marks a first visit. An absent key also does, and "N" is
            // then stored, so the next start with the same file reads false.
            m_firstVisit = file->readString(section, text(GAConstants::KeyFirstOpen)) == u"S";
        } else {
            m_firstVisit = true;
            file->writeString(section, text(GAConstants::KeyFirstOpen), QStringLiteral("N"));
        }
    } catch (...) {
        m_firstVisit = true;
    }
}

// Like the accessors below, returns a copy made under the lock, since a worker thread may read the
// value while another thread sets it.
QString TGoogleAnalytics::GooglePropertyID() const
{
    QMutexLocker locker(&m_lock);
    return m_propertyId;
}

IGoogleAnalytics &TGoogleAnalytics::GooglePropertyID(const QString &Value)
{
    QMutexLocker locker(&m_lock);
    m_propertyId = Value;
    return *this;
}

QString TGoogleAnalytics::ClienteID() const
{
    QMutexLocker locker(&m_lock);
    return m_clientId;
}

IGoogleAnalytics &TGoogleAnalytics::ClienteID(const QString &Value)
{
    QMutexLocker locker(&m_lock);
    m_clientId = Value;
    return *this;
}

QString TGoogleAnalytics::UserID() const
{
    QMutexLocker locker(&m_lock);
    return m_userId;
}

IGoogleAnalytics &TGoogleAnalytics::UserID(const QString &Value)
{
    QMutexLocker locker(&m_lock);
    m_userId = Value;
    return *this;
}

QString TGoogleAnalytics::URL() const
{
    QMutexLocker locker(&m_lock);
    return m_url;
}

IGoogleAnalytics &TGoogleAnalytics::URL(const QString &Value)
{
    QMutexLocker locker(&m_lock);
    m_url = Value;
    return *this;
}

bool TGoogleAnalytics::firstVisitPending() const
{
    QMutexLocker locker(&m_lock);
    return m_firstVisit;
}

QString TGoogleAnalytics::sessionId() const
{
    QMutexLocker locker(&m_lock);
    return m_sessionId;
}

qint64 TGoogleAnalytics::hitCount() const
{
    QMutexLocker locker(&m_lock);
    return m_hitCount;
}

qint64 TGoogleAnalytics::lastHitTime() const
{
    QMutexLocker locker(&m_lock);
    return m_lastHitTime;
}

qint64 TGoogleAnalytics::unixTime() const
{
    return m_environment.unixTime ? m_environment.unixTime() : localTimeAsUtc();
}

// Runs before a hit is created, so a missing id is reported to the caller at once. An id of spaces
// alone counts as missing.
void TGoogleAnalytics::requirePropertyId() const
{
    if (GooglePropertyID().trimmed().isEmpty())
        throw std::runtime_error(text(GAConstants::MissingPropertyId).toStdString());
}

// Records when the command was handed over, not when it was delivered; a hit that SendRequest
// later drops still moves the time.
void TGoogleAnalytics::queue(const ICommandPtr &command)
{
    TGoogleAnalyticsInvoker invoker;
    invoker.Add(command).Execute();
    // Read before locking, so that a clock supplied by the environment doesn't run while m_lock is
    // held.
    const qint64 now = unixTime();
    QMutexLocker locker(&m_lock);
    m_lastHitTime = now;
}

IGoogleAnalytics &TGoogleAnalytics::Event(const QString &AAction, const TGooglePairs *AParams)
{
    requirePropertyId();
    IGoogleEventPtr hit = TGoogleAnalyticsFactory().Event(shared_from_this());
    hit->Action(AAction);
    if (AParams)
        hit->EventParams(*AParams);
    queue(hit->Send());
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::Exception(const QString &ADescription, bool AIsFatal)
{
    requirePropertyId();
    IGoogleExceptionPtr hit = TGoogleAnalyticsFactory().Exception(shared_from_this());
    hit->Description(ADescription).isFatal(AIsFatal);
    queue(hit->Send());
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::ScreenView(const QString &AScreenName)
{
    requirePropertyId();
    IGoogleScreenViewPtr hit = TGoogleAnalyticsFactory().ScreeView(shared_from_this());
    hit->ScreenName(AScreenName);
    queue(hit->Send());
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::PageView(const QString &APage, const QString &ATitle)
{
    requirePropertyId();
    IGooglePageViewPtr hit = TGoogleAnalyticsFactory().PageView(shared_from_this());
    hit->Page(APage).Title(ATitle);
    queue(hit->Send());
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::FirstVisit(const QString &APage, const QString &ATitle)
{
    requirePropertyId();
    IGoogleFirstVisitPtr hit = TGoogleAnalyticsFactory().FirstVisit(shared_from_this());
    hit->Page(APage).Title(ATitle);
    queue(hit->Send());
    return *this;
}

// Reports an opened form as a page view, with the program's name as host, the form's name as page
// and an empty title.
IGoogleAnalytics &TGoogleAnalytics::FormOpen(const QString &pFormName)
{
    requirePropertyId();
    IGooglePageViewPtr hit = TGoogleAnalyticsFactory().PageView(shared_from_this());
    hit->DocumentHostName(m_appInfo->AppName()).Page(pFormName).Title(QString());
    queue(hit->Send());
    return *this;
}

// Sends the session event and, while the flag is pending, a first visit. The session id stays the
// one made at construction.
IGoogleAnalytics &TGoogleAnalytics::StartSession(const QString &APage, const QString &ATitle)
{
    const TGooglePairs pairs { { QStringLiteral("user_city"), m_city }, { QStringLiteral("user_region"), m_state },
        { QStringLiteral("user_country"), m_country }, { QStringLiteral("app_version"), m_appInfo->AppVersion() },
        { QStringLiteral("user_login"), UserID() } };
    Event(QStringLiteral("session_start"), &pairs);
    bool firstVisit = false;
    {
        QMutexLocker locker(&m_lock);
        firstVisit = m_firstVisit;
    }
    if (firstVisit) {
        FirstVisit(APage, ATitle);
        QMutexLocker locker(&m_lock);
        // Cleared only after the hit was queued: if FirstVisit throws, the next StartSession tries
        // again.
        m_firstVisit = false;
    }
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::EndSession()
{
    Event(QStringLiteral("session_end"));
    QMutexLocker locker(&m_lock);
    // Must follow the event, because queue has just stored the current time. With zero here, the
    // next hit is again marked as a session start.
    m_lastHitTime = 0;
    return *this;
}

void TGoogleAnalytics::PrepareParams(TGoogleParams &Params)
{
    const qint64 now = unixTime();
    QString propertyId, clientId, userId, sessionId;
    qint64 hitCount = 0;
    bool sessionStart = false;
    {
        // One lock covers the counter and the ids, so each call gets its own number, starting at
        // 1, and a matching set of ids.
        QMutexLocker locker(&m_lock);
        hitCount = ++m_hitCount;
        propertyId = m_propertyId;
        clientId = m_clientId;
        userId = m_userId;
        sessionId = m_sessionId;
        // Compares whole seconds: with a last hit at 1000, a hit prepared at 1000 gives false and
        // one at 1001 gives true.
        sessionStart = now > m_lastHitTime;
    }

    Params.set(QStringLiteral("v"), text(GAConstants::ProtocolVersion));
    Params.set(QStringLiteral("tid"), propertyId);
    Params.set(QStringLiteral("cid"), clientId);
    Params.set(QStringLiteral("uid"), userId);
    Params.set(QStringLiteral("ul"), text(GAConstants::Language));
    Params.set(QStringLiteral("sr"), m_screenResolution);
    Params.set(QStringLiteral("uap"), m_systemPlatform);
    Params.set(QStringLiteral("uapv"), m_systemBuild);
    m_appInfo->PrepareParams(Params);
    Params.set(QStringLiteral("ds"), text(GAConstants::DataSource));
    // The commas stay when parts are empty: no city or state and the default country give
    // ",,Brasil".
    Params.set(QStringLiteral("geoid"), m_city + u',' + m_state + u',' + m_country);
    Params.set(QStringLiteral("de"), text(GAConstants::Encoding));
    Params.set(QStringLiteral("sd"), m_colorDepth);
    Params.set(QStringLiteral("gtm"), text(GAConstants::TagVersion));
    Params.set(QStringLiteral("uaw"), QStringLiteral("0"));
    Params.set(QStringLiteral("_s"), QStringLiteral("1"));
    Params.set(QStringLiteral("sid"), sessionId);
    Params.set(QStringLiteral("sct"), QStringLiteral("1"));
    Params.set(QStringLiteral("seg"), QString::number(hitCount));
    Params.set(QStringLiteral("_ee"), QStringLiteral("1"));
    Params.set(QStringLiteral("_ss"), sessionStart ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TGoogleAnalytics::isOnline() const
{
    return m_environment.isOnline ? m_environment.isOnline() : GANetworkList::isOnline();
}

// Blocks the calling thread until the reply finishes or time runs out. A hit that can't go out is
// dropped, not kept for a later try.
void TGoogleAnalytics::SendRequest(const TGoogleParams &pParams, const TGooglePairs *pBody)
{
    try {
        if (!isOnline())
            return;
        // Checked with the user id at sending time. The comparison is case-sensitive after
        // trimming, so " MASTER " is dropped and "master" is sent.
        const QString user = UserID().trimmed();
        if (user.isEmpty() || user == text(GAConstants::MasterUser))
            return;

        TGoogleParams params = pParams;
        if (pBody) {
            // The prefix marks an event's own values: user_city becomes ep.user_city and can't
            // overwrite a common parameter such as uid.
            for (const auto &[name, value] : *pBody)
                params.set(QStringLiteral("ep.") + name, value);
        }

        const QString collectionUrl = URL();
        QByteArray encoded = collectionUrl.toUtf8();
        if (!params.isEmpty())
            encoded += '?' + params.encodedQuery();
        // The query is already percent-encoded, so it is parsed as encoded bytes; strict mode
        // rejects a malformed address instead of repairing it.
        const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
        if (!url.isValid())
            return;

        QNetworkRequest request(url);
        const QString appName = m_appInfo->AppName();
        const QString appVersion = m_appInfo->AppVersion();
        const TGooglePairs headers { { QStringLiteral("authority"), QUrl(collectionUrl).host() },
            { QStringLiteral("accept"), QStringLiteral("*/*") },
            { QStringLiteral("accept-language"), text(GAConstants::AcceptLanguage) },
            { QStringLiteral("content-length"), QStringLiteral("0") },
            { QStringLiteral("sec-ch-ua"), u'"' + appName + QStringLiteral("\";v=\"") + appVersion + u'"' },
            { QStringLiteral("sec-ch-ua-mobile"), QStringLiteral("?0") },
            { QStringLiteral("sec-ch-ua-platform"), QStringLiteral("\"Windows\"") },
            { QStringLiteral("sec-fetch-mode"), QStringLiteral("no-cors") },
            { QStringLiteral("sec-fetch-site"), QStringLiteral("cross-site") } };
        for (const auto &[name, value] : headers)
            request.setRawHeader(name.toLatin1(), value.toUtf8());
        request.setTransferTimeout(GAConstants::RequestTimeoutMs);

        // One client and one request per hit, on this worker thread; the answer is not read.
        QNetworkAccessManager client;
        // The get call only starts the request; this local loop delivers its network events on
        // this thread.
        QEventLoop loop;
        QNetworkReply *reply = client.get(request);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The transfer timeout restarts whenever data moves, so this timer, at 31 seconds, caps
        // the whole wait even for an answer that trickles in.
        QTimer::singleShot(GAConstants::RequestTimeoutMs + 1000, &loop, &QEventLoop::quit);
        // A reply that has already finished won't signal again, and the loop would then wait for
        // the timer.
        if (!reply->isFinished())
            loop.exec();
        // Ends a request that is still running after the timer fired; on a finished reply it does
        // nothing. The reply is deleted directly, before its client goes out of scope, as no event
        // loop runs here afterwards to handle a deferred deletion.
        reply->abort();
        delete reply;
    } catch (...) {
        // Network and service errors are not the user's concern.
    }
}
