/*
 * Checks usage hits sent as HTTP GET requests, by running the service against a local recording
 * server and reading back what arrived. A call returns at once and a worker thread sends the hit,
 * so the tests wait for the expected requests and for the workers to end before they look at the
 * results. The fixture supplies the settings file, the clock and the server address through an
 * environment structure. Requests may arrive in another order than the calls, which is why tests
 * with several hits sort them or tell them apart by kind.
 */
#include "recordinghttpserver.h"

#include "core/analytics/googleanalytics.h"
#include "core/analytics/invoker.h"
#include "platform/os/inifile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The first reading of the test clocks, and so also the session identifier the tests expect.
constexpr qint64 startTime = 1700000000;
const QString propertyId = QStringLiteral("G-ABCDE12345");

// Waits, serving the test's server, until every hit's worker thread has ended.
bool hitsEnded()
{
    // The count covers the whole process, not one service. The result is false if workers are
    // still running after 15 seconds.
    return QTest::qWaitFor([] { return TGoogleAnalyticsInvoker::runningCount() == 0; }, 15000);
}

void waitForHits()
{
    ASSERT_TRUE(hitsEnded());
}

// GoogleTest builds a new fixture for each test, so settings files and recorded requests do not
// carry over from one test to the next.
class AnalyticsTest : public ::testing::Test
{
protected:
    // The file written here holds all four settings, so creating a service has nothing to fill in
    // and no first visit is pending. Tests of those paths overwrite it.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        writeIni("[analytics]\r\ncidade=São José\r\nestado=SC\r\npais=Brasil\r\nfirst_open=N\r\n");
    }

    QString iniPath() const { return m_folder.filePath(QStringLiteral("MIRU.INI")); }

    void writeIni(const QByteArray &utf8)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The literals are UTF-8 in the source while the file gets one byte per character, so "ã"
        // is stored as the single byte E3.
        file.write(QString::fromUtf8(utf8).toLatin1());
    }

    // A clock that moves one second per reading, so that every hit starts a session ("_ss" = "1").
    TGoogleAnalyticsEnvironment environment(bool online = true)
    {
        TGoogleAnalyticsEnvironment result;
        result.configurationFile = iniPath();
        // The client's city and state are consulted for settings the file lacks, so Joinville
        // shows up only where "cidade" is missing.
        result.clientCity = [] { return QStringLiteral("Joinville"); };
        result.clientState = [] { return QStringLiteral("SC"); };
        result.collectionUrl = m_server.collectUrl();
        result.isOnline = [online] { return online; };
        // Copies of the environment share one counter through the pointer, and the atomic step
        // keeps readings distinct across threads. fetch_add returns the old value, so the first
        // reading is startTime itself.
        auto clock = std::make_shared<std::atomic<qint64>>(startTime);
        result.unixTime = [clock] { return clock->fetch_add(1); };
        return result;
    }

    std::shared_ptr<TGoogleAnalytics> service(const QString &user, const TGoogleAnalyticsEnvironment &environment)
    {
        auto result = TGoogleAnalytics::Create(propertyId, user, environment);
        result->AppInfo()->AppName(QStringLiteral("Contas")).AppVersion(QStringLiteral("8.0.1.2"));
        // A generated client identifier has random digits; a fixed one makes the whole request
        // predictable.
        result->ClienteID(QStringLiteral("1234567890.1700000000"));
        return result;
    }

    std::shared_ptr<TGoogleAnalytics> service(const QString &user = QStringLiteral("JOAO"))
    {
        return service(user, environment());
    }

    QTemporaryDir m_folder;
    RecordingHttpServer m_server;
};

QByteArray percent(const QString &value)
{
    // The comma is exempt from encoding because the service sends it as it is, for example between
    // city, state and country.
    return QUrl::toPercentEncoding(value, ",");
}

TEST_F(AnalyticsTest, PageViewIsOneGetWithTheParametersInOrderAndTheFixedHeaders)
{
    auto analytics = service();
    QElapsedTimer timer;
    timer.start();
    analytics->PageView(QStringLiteral("TFrmTeste"), QStringLiteral("Título"));
    EXPECT_LT(timer.elapsed(), 500);

    ASSERT_TRUE(m_server.waitForRequests(1));
    waitForHits();
    ASSERT_EQ(m_server.requests().size(), 1);
    const RecordingHttpServer::Request request = m_server.requests().first();

    // Screen, system and colour values differ between machines, so they are asked of the service,
    // while the rest is literal. The session identifier is the clock's first reading; the hit
    // reads a later second, which makes "_ss" 1. Comparing the whole string also fixes the order
    // of the parameters.
    const QByteArray expected = "/g/collect?v=2&tid=G-ABCDE12345&cid=1234567890.1700000000&uid=JOAO&ul=pt-br&sr="
        + percent(analytics->ScreenResolution()) + "&uap=" + percent(analytics->SystemPlatform())
        + "&uapv=" + percent(analytics->systemBuild())
        + "&an=Contas%208.0.1.2&ds=app&geoid=S%C3%A3o%20Jos%C3%A9,SC,Brasil&de=UTF-8&sd="
        + percent(analytics->colorDepth())
        + "&gtm=2oeb90&uaw=0&_s=1&sid=1700000000&sct=1&seg=1&_ee=1&_ss=1&en=page_view&dl=TFrmTeste"
          "&dt=T%C3%ADtulo";
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, expected);

    EXPECT_EQ(request.header("authority"), "127.0.0.1");
    EXPECT_EQ(request.header("accept"), "*/*");
    EXPECT_EQ(request.header("accept-language"), "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7");
    EXPECT_EQ(request.header("content-length"), "0");
    EXPECT_EQ(request.header("sec-ch-ua"), "\"Contas\";v=\"8.0.1.2\"");
    EXPECT_EQ(request.header("sec-ch-ua-mobile"), "?0");
    EXPECT_EQ(request.header("sec-ch-ua-platform"), "\"Windows\"");
    EXPECT_EQ(request.header("sec-fetch-mode"), "no-cors");
    EXPECT_EQ(request.header("sec-fetch-site"), "cross-site");
}

TEST_F(AnalyticsTest, EveryValueIsEncodedOnItsOwnAndArrivesWhole)
{
    // Each value would break or change the query, or be changed itself, if it were joined in raw:
    // separators, a lone percent sign, text that already looks encoded ("%41%42" must not come
    // back as "AB") and text that looks like a parameter.
    const QStringList awkward { QStringLiteral("A & B"), QStringLiteral("x=y&z=w"), QStringLiteral("1+1"),
        QStringLiteral("50%"), QStringLiteral("%41%42"), QStringLiteral("São José d'Oeste"), QStringLiteral("a#b?c"),
        QStringLiteral("\"aspas\" <tag> {x} |y| \\z ^ [w] `v`"), QStringLiteral("tab\there"),
        QStringLiteral("ep.x=1") };
    auto analytics = service();
    for (const QString &value : awkward)
        analytics->PageView(value, value);
    ASSERT_TRUE(m_server.waitForRequests(int(awkward.size())));
    waitForHits();

    QStringList pages;
    for (const RecordingHttpServer::Request &request : m_server.requests()) {
        // Nothing but the encoded forms travels: no raw blank, quote or second "?".
        EXPECT_FALSE(request.target.contains(' ')) << request.target.constData();
        EXPECT_EQ(request.target.count('?'), 1) << request.target.constData();
        const auto parameters = request.parameters();
        // Guards the indexing from the end below. The hit's own parameters come last, after the
        // common ones.
        ASSERT_GE(parameters.size(), 3);
        EXPECT_EQ(parameters.at(parameters.size() - 3).first, QStringLiteral("en"));
        EXPECT_EQ(parameters.at(parameters.size() - 2).first, QStringLiteral("dl"));
        EXPECT_EQ(parameters.last().first, QStringLiteral("dt"));
        EXPECT_EQ(request.parameter(QStringLiteral("dl")), request.parameter(QStringLiteral("dt")));
        pages.append(request.parameter(QStringLiteral("dl")));
    }
    pages.sort();
    QStringList sent = awkward;
    sent.sort();
    EXPECT_EQ(pages, sent);
}

TEST_F(AnalyticsTest, NothingIsSentOfflineOrForTheMasterOrAnEmptyUser)
{
    struct Case
    {
        const char *what;
        QString user;
        bool online;
        bool sent;
    };
    const Case cases[] = {
        { "offline", QStringLiteral("JOAO"), false, false },
        { "MASTER", QStringLiteral("MASTER"), true, false },
        { "MASTER with blanks", QStringLiteral("  MASTER "), true, false },
        { "empty user", QString(), true, false },
        { "blank user", QStringLiteral("   "), true, false },
        { "master in lower case", QStringLiteral("master"), true, true },
    };
    for (const Case &testCase : cases) {
        // A server for each case starts its count at zero, so a request of one case cannot be
        // taken for another's.
        RecordingHttpServer server;
        TGoogleAnalyticsEnvironment settings = environment(testCase.online);
        settings.collectionUrl = server.collectUrl();
        // The user name is trimmed before it is compared with MASTER, and case matters: "  MASTER
        // " is held back while "master" is sent.
        auto analytics = service(testCase.user, settings);
        analytics->PageView(QStringLiteral("TFrmTeste"), QStringLiteral("TFrmTeste"));
        // The cases that send nothing have no request to wait for. Letting the workers end and
        // running one more round of events gives a stray request the chance to be recorded before
        // the count is read.
        waitForHits();
        if (testCase.sent)
            server.waitForRequests(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requests().size(), testCase.sent ? 1 : 0) << testCase.what;
    }
}

TEST_F(AnalyticsTest, ABlankMeasurementIdentifierRaisesAndQueuesNothing)
{
    auto analytics = service();
    analytics->GooglePropertyID(QStringLiteral("   "));
    for (const auto &hit : std::vector<std::function<void()>> {
             [&] { analytics->PageView(QStringLiteral("P"), QStringLiteral("T")); },
             [&] { analytics->Event(QStringLiteral("acao")); },
             [&] { analytics->Exception(QStringLiteral("falha"), true); },
             [&] { analytics->ScreenView(QStringLiteral("tela")); },
             [&] { analytics->FirstVisit(QStringLiteral("P"), QStringLiteral("T")); },
             [&] { analytics->FormOpen(QStringLiteral("TFrm")); },
             [&] { analytics->StartSession(QStringLiteral("P"), QStringLiteral("T")); },
             [&] { analytics->EndSession(); },
         }) {
        // Each kind of hit has to raise in the calling thread, where this handler can catch it,
        // and before the hit is counted. EXPECT_THROW would check only the type; catching the
        // error lets its message be compared too.
        try {
            hit();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &error) {
            EXPECT_EQ(
                QString::fromStdString(error.what()), QStringLiteral("Google Property ID \"TID\" não informado!"));
        }
    }
    waitForHits();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_server.requests().size(), 0);
    EXPECT_EQ(analytics->hitCount(), 0);
}

TEST_F(AnalyticsTest, HitsAreCountedAndTheSessionStartFollowsTheLastHitTime)
{
    // A clock that stands still: a hit prepared in the second of the last hit is no session start.
    TGoogleAnalyticsEnvironment settings = environment();
    settings.unixTime = [] { return startTime; };
    auto analytics = service(QStringLiteral("JOAO"), settings);

    analytics->PageView(QStringLiteral("A"), QStringLiteral("A")).PageView(QStringLiteral("B"), QStringLiteral("B"));
    ASSERT_TRUE(m_server.waitForRequests(2));
    waitForHits();
    QStringList counts;
    for (const auto &request : m_server.requests())
        counts.append(request.parameter(QStringLiteral("seg")));
    counts.sort();
    EXPECT_EQ(counts, (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
    EXPECT_EQ(analytics->lastHitTime(), startTime);

    TGoogleParams params;
    // Fills a list without sending it. Two hits are counted, so the next number is 3, and the
    // clock still shows the second of the last hit, so no session starts.
    analytics->PrepareParams(params);
    EXPECT_EQ(params.value(QStringLiteral("seg")), QStringLiteral("3"));
    EXPECT_EQ(params.value(QStringLiteral("_ss")), QStringLiteral("0"));

    analytics->EndSession();
    waitForHits();
    // Zero differs from the clock's reading, so the next hit starts a session even though the
    // clock has not moved.
    EXPECT_EQ(analytics->lastHitTime(), 0);
    TGoogleParams afterEnd;
    analytics->PrepareParams(afterEnd);
    EXPECT_EQ(afterEnd.value(QStringLiteral("_ss")), QStringLiteral("1"));
}

TEST_F(AnalyticsTest, ClientIdentifierIsTenDigitsWithoutNineAndTheSessionTime)
{
    // The digits are random, so many identifiers are tried. The services are created without the
    // fixture's helper, which would replace the identifier, and each gets a fresh clock, so the
    // part after the point is startTime in every round.
    for (int i = 0; i < 50; ++i) {
        auto analytics = TGoogleAnalytics::Create(propertyId, QStringLiteral("JOAO"), environment());
        const QString client = analytics->ClienteID();
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^[1-7][0-8]{9}\\.\\d+$")).match(client).hasMatch())
            << client.toStdString();
        EXPECT_EQ(client.section(u'.', 1), analytics->sessionId());
        EXPECT_EQ(analytics->sessionId(), QString::number(startTime));
    }
}

TEST_F(AnalyticsTest, MissingSettingsAreWrittenOnceAtCreation)
{
    // Only the state is given. The city has to come from the client callback and the country from
    // the service's own default, as the environment sets no source for it.
    writeIni("[MIRU]\r\nano=2026\r\n[analytics]\r\nestado=RJ\r\n");
    auto analytics = service();
    EXPECT_EQ(analytics->city(), QStringLiteral("Joinville"));
    EXPECT_EQ(analytics->state(), QStringLiteral("RJ")); // present: kept
    EXPECT_EQ(analytics->country(), QStringLiteral("Brasil"));
    // The missing flag makes the visit pending for this object, while the file already reads "N".
    // The running service therefore keeps the pending visit in memory, and the service created
    // next no longer sees one.
    EXPECT_TRUE(analytics->firstVisitPending());

    platform::os::IniFile ini(iniPath());
    EXPECT_EQ(ini.readString(QStringLiteral("analytics"), QStringLiteral("cidade")), QStringLiteral("Joinville"));
    EXPECT_EQ(ini.readString(QStringLiteral("analytics"), QStringLiteral("estado")), QStringLiteral("RJ"));
    EXPECT_EQ(ini.readString(QStringLiteral("analytics"), QStringLiteral("pais")), QStringLiteral("Brasil"));
    EXPECT_EQ(ini.readString(QStringLiteral("analytics"), QStringLiteral("first_open")), QStringLiteral("N"));
    EXPECT_EQ(ini.readString(QStringLiteral("MIRU"), QStringLiteral("ano")), QStringLiteral("2026"));

    TGoogleParams params;
    analytics->PrepareParams(params);
    EXPECT_EQ(params.value(QStringLiteral("geoid")), QStringLiteral("Joinville,RJ,Brasil"));

    // The next start finds every key.
    auto again = service();
    EXPECT_FALSE(again->firstVisitPending());
}

TEST_F(AnalyticsTest, FirstOpenFlagAndUnreadableClientValues)
{
    struct Case
    {
        QByteArray ini;
        bool firstVisit;
    };
    const Case cases[] = {
        { "[analytics]\r\nfirst_open=S\r\n", true },
        { "[analytics]\r\nfirst_open=s\r\n", false },
        { "[analytics]\r\nfirst_open=N\r\n", false },
        { "[analytics]\r\n", true },
    };
    for (const Case &testCase : cases) {
        writeIni(testCase.ini);
        TGoogleAnalyticsEnvironment settings = environment();
        // None of the files holds a city, so the callback is asked and its error has to be
        // absorbed. The setting stays unwritten, which leaves a later start free to ask again.
        settings.clientCity = []() -> QString { throw std::runtime_error("no client record"); };
        auto analytics = service(QStringLiteral("JOAO"), settings);
        EXPECT_EQ(analytics->firstVisitPending(), testCase.firstVisit) << testCase.ini.constData();
        EXPECT_EQ(analytics->city(), QString());
        EXPECT_FALSE(
            platform::os::IniFile(iniPath()).valueExists(QStringLiteral("analytics"), QStringLiteral("cidade")));
    }
}

TEST_F(AnalyticsTest, StartSessionQueuesTheFirstVisitOncePerProcess)
{
    // Without a first_open entry the first visit is pending: the first StartSession sends two hits
    // and the second sends one, three in all.
    writeIni("[analytics]\r\ncidade=Lages\r\nestado=SC\r\npais=Brasil\r\n");
    auto analytics = service();
    analytics->StartSession(QStringLiteral("Inicio"), QStringLiteral("Tela inicial"));
    ASSERT_TRUE(m_server.waitForRequests(2));
    waitForHits();
    analytics->StartSession(QStringLiteral("Inicio"), QStringLiteral("Tela inicial"));
    ASSERT_TRUE(m_server.waitForRequests(3));
    waitForHits();
    QCoreApplication::processEvents();

    QStringList kinds;
    for (const auto &request : m_server.requests()) {
        kinds.append(request.parameter(QStringLiteral("en")));
        // The two kinds carry different data: a session start has the place, version and user, a
        // first visit the page and its title.
        if (request.parameter(QStringLiteral("en")) == u"session_start") {
            EXPECT_EQ(request.parameter(QStringLiteral("ep.user_city")), QStringLiteral("Lages"));
            EXPECT_EQ(request.parameter(QStringLiteral("ep.user_region")), QStringLiteral("SC"));
            EXPECT_EQ(request.parameter(QStringLiteral("ep.user_country")), QStringLiteral("Brasil"));
            EXPECT_EQ(request.parameter(QStringLiteral("ep.app_version")), QStringLiteral("8.0.1.2"));
            EXPECT_EQ(request.parameter(QStringLiteral("ep.user_login")), QStringLiteral("JOAO"));
        } else {
            EXPECT_EQ(request.parameter(QStringLiteral("dl")), QStringLiteral("Inicio"));
            EXPECT_EQ(request.parameter(QStringLiteral("dt")), QStringLiteral("Tela inicial"));
        }
    }
    kinds.sort();
    EXPECT_EQ(kinds,
        (QStringList {
            QStringLiteral("first_visit"), QStringLiteral("session_start"), QStringLiteral("session_start") }));
}

TEST_F(AnalyticsTest, HitKindsCarryTheirOwnParameters)
{
    auto analytics = service();
    // Each pair travels with the prefix "ep.", and the one with the empty value has to be left
    // out.
    TGooglePairs pairs { { QStringLiteral("origem"), QStringLiteral("menu") }, { QStringLiteral("vazio"), QString() } };
    analytics->Event(QStringLiteral("exportou"), &pairs);
    pairs.clear(); // the event works on its own copy
    analytics->Exception(QStringLiteral("falhou"), true);
    analytics->Exception(QStringLiteral("aviso"), false);
    analytics->ScreenView(QStringLiteral("Principal"));
    analytics->FormOpen(QStringLiteral("TFrmRelatorio"));
    ASSERT_TRUE(m_server.waitForRequests(5));
    waitForHits();

    int seen = 0;
    for (const auto &request : m_server.requests()) {
        const QString kind = request.parameter(QStringLiteral("en"));
        if (kind == u"exportou") {
            EXPECT_EQ(request.parameter(QStringLiteral("ep.origem")), QStringLiteral("menu"));
            EXPECT_FALSE(request.hasParameter(QStringLiteral("ep.vazio")));
        } else if (kind == u"error") {
            const QString description = request.parameter(QStringLiteral("ep.description"));
            // A true flag travels as -1, not as 1.
            EXPECT_EQ(request.parameter(QStringLiteral("ep.fatal")),
                description == u"falhou" ? QStringLiteral("-1") : QStringLiteral("0"));
        } else if (kind == u"screen_view") {
            EXPECT_EQ(request.parameter(QStringLiteral("ep.app_name")), QStringLiteral("Contas"));
            EXPECT_EQ(request.parameter(QStringLiteral("ep.screen_name")), QStringLiteral("Principal"));
        } else if (kind == u"page_view") {
            EXPECT_EQ(request.parameter(QStringLiteral("dl")), QStringLiteral("TFrmRelatorio"));
            // Opening a form is sent as a page view that names the form as its page and has no
            // title.
            EXPECT_FALSE(request.hasParameter(QStringLiteral("dt")));
        } else {
            ADD_FAILURE() << kind.toStdString();
            continue;
        }
        ++seen;
    }
    EXPECT_EQ(seen, 5);
}

TEST_F(AnalyticsTest, ProcessWideServiceIsCreatedOnceAndTakesNewIdentifiers)
{
    const IGoogleAnalyticsPtr first = TGoogleAnalytics::New(propertyId, QStringLiteral("ANA"), environment());
    // The second call names no environment: it gets the existing service and replaces its property
    // and user.
    const IGoogleAnalyticsPtr second = TGoogleAnalytics::New(QStringLiteral("G-OTHER00000"), QStringLiteral("BIA"));
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->GooglePropertyID(), QStringLiteral("G-OTHER00000"));
    EXPECT_EQ(first->UserID(), QStringLiteral("BIA"));
}

// A server that is slow, refuses, or answers garbage: the hit returns at once and ends without a word.
TEST(AnalyticsBadServerTest, NothingBlocksAndTheHitEnds)
{
    QTemporaryDir folder;
    for (const auto answer : { RecordingHttpServer::Answer::Malformed, RecordingHttpServer::Answer::Close,
             RecordingHttpServer::Answer::Silent }) {
        // Held by pointer so that the silent server can be destroyed while the hit still waits for
        // its answer.
        auto server = std::make_unique<RecordingHttpServer>(answer);
        TGoogleAnalyticsEnvironment settings;
        settings.configurationFile = folder.filePath(QStringLiteral("MIRU.INI"));
        settings.collectionUrl = server->collectUrl();
        settings.isOnline = [] { return true; };
        auto analytics = TGoogleAnalytics::Create(propertyId, QStringLiteral("JOAO"), settings);

        QElapsedTimer timer;
        timer.start();
        EXPECT_NO_THROW(analytics->PageView(QStringLiteral("TFrmTeste"), QStringLiteral("TFrmTeste")));
        EXPECT_LT(timer.elapsed(), 500);
        ASSERT_TRUE(server->waitForRequests(1));
        if (answer == RecordingHttpServer::Answer::Silent)
            server.reset(); // the server goes away without answering
        EXPECT_TRUE(hitsEnded());
    }

    // Nobody listens on the port any more: the connection is refused.
    quint16 closedPort = 0;
    {
        RecordingHttpServer gone;
        // The number comes from a live server, so it is a real port, and leaving the block closes
        // that server before the number is used.
        closedPort = gone.port();
    }
    TGoogleAnalyticsEnvironment settings;
    settings.collectionUrl = QStringLiteral("http://127.0.0.1:%1/g/collect").arg(closedPort);
    settings.isOnline = [] { return true; };
    auto analytics = TGoogleAnalytics::Create(propertyId, QStringLiteral("JOAO"), settings);
    EXPECT_NO_THROW(analytics->PageView(QStringLiteral("TFrmTeste"), QStringLiteral("TFrmTeste")));
    EXPECT_TRUE(hitsEnded());

    // A collection address that is not a URL at all.
    analytics->URL(QStringLiteral("::not a url::"));
    // The new address applies to hits that follow on the same service, and a failure to use it
    // must not reach the caller.
    EXPECT_NO_THROW(analytics->PageView(QStringLiteral("TFrmTeste"), QStringLiteral("TFrmTeste")));
    EXPECT_TRUE(hitsEnded());
}

// Setting "A" replaces the value of "a" but keeps the first spelling and its place in the list. An
// empty value adds nothing for "c" and removes "b" when set through "B".
TEST(GoogleParamsTest, EmptyValuesLeaveTheListAndNamesIgnoreCase)
{
    TGoogleParams params;
    params.set(QStringLiteral("a"), QStringLiteral("1"));
    params.set(QStringLiteral("b"), QStringLiteral("2"));
    params.set(QStringLiteral("c"), QString());
    params.set(QStringLiteral("A"), QStringLiteral("3"));
    EXPECT_EQ(params.items(),
        (TGooglePairs { { QStringLiteral("a"), QStringLiteral("3") }, { QStringLiteral("b"), QStringLiteral("2") } }));
    params.set(QStringLiteral("B"), QString());
    EXPECT_EQ(params.encodedQuery(), "a=3");
}

} // namespace
