#pragma once

#include "interfaces.h"

#include <QMutex>

#include <functional>

// What the service takes from the installation and the platform. Every member may stay empty.
struct TGoogleAnalyticsEnvironment
{
    // The configuration file whose section "analytics" holds the city, state, country and first-visit keys.
    QString configurationFile;
    // The client's city and state, written into a missing key; an error leaves the value empty.
    std::function<QString()> clientCity;
    std::function<QString()> clientState;
    // The collection endpoint; empty: GAConstants::DefaultCollectionUrl.
    QString collectionUrl;
    // Whether the machine is online; empty: Qt's network information (GANetworkList).
    std::function<bool()> isOnline;
    // Current Unix time in seconds; empty: the local date and time read as if it were UTC.
    std::function<qint64()> unixTime;
};

// The analytics service: common hit parameters, hit queueing and the request of each hit.
class TGoogleAnalytics : public IGoogleAnalytics, public std::enable_shared_from_this<TGoogleAnalytics>
{
public:
    // The process-wide service: created on the first call; later calls replace its measurement identifier and
    // user identifier and return it (the environment counts only for the first call).
    static IGoogleAnalyticsPtr New(
        const QString &AGooglePropertyID, const QString &AUserID, const TGoogleAnalyticsEnvironment &environment = {});
    // A service of its own (not the process-wide one). Reads and completes the configuration file's section;
    // user-interface thread.
    static std::shared_ptr<TGoogleAnalytics> Create(
        const QString &AGooglePropertyID, const QString &AUserID, const TGoogleAnalyticsEnvironment &environment);

    TGoogleAnalytics(
        const QString &AGooglePropertyID, const QString &AUserID, const TGoogleAnalyticsEnvironment &environment);
    // Waits for hits still being sent, at most GAConstants::ShutdownWaitMs.
    ~TGoogleAnalytics() override;

    QString GooglePropertyID() const override;
    IGoogleAnalytics &GooglePropertyID(const QString &Value) override;
    QString ClienteID() const override;
    IGoogleAnalytics &ClienteID(const QString &Value) override;
    QString UserID() const override;
    IGoogleAnalytics &UserID(const QString &Value) override;
    QString SystemPlatform() const override { return m_systemPlatform; }
    QString ScreenResolution() const override { return m_screenResolution; }
    QString URL() const override;
    IGoogleAnalytics &URL(const QString &Value) override;
    IGoogleAppInfoPtr AppInfo() const override { return m_appInfo; }

    IGoogleAnalytics &Event(const QString &AAction, const TGooglePairs *AParams = nullptr) override;
    IGoogleAnalytics &Exception(const QString &ADescription, bool AIsFatal) override;
    IGoogleAnalytics &ScreenView(const QString &AScreenName) override;
    IGoogleAnalytics &PageView(const QString &APage, const QString &ATitle) override;
    IGoogleAnalytics &FirstVisit(const QString &APage, const QString &ATitle) override;
    IGoogleAnalytics &FormOpen(const QString &pFormName) override;
    IGoogleAnalytics &StartSession(const QString &APage, const QString &ATitle) override;
    IGoogleAnalytics &EndSession() override;

    void PrepareParams(TGoogleParams &Params) override;
    void SendRequest(const TGoogleParams &pParams, const TGooglePairs *pBody = nullptr) override;

    // "uapv" and "sd".
    QString systemBuild() const { return m_systemBuild; }
    QString colorDepth() const { return m_colorDepth; }
    // Values read from the configuration file at creation.
    QString city() const { return m_city; }
    QString state() const { return m_state; }
    QString country() const { return m_country; }
    bool firstVisitPending() const;
    // Session identifier ("sid"), hit counter ("seg") and last-hit time, for inspection.
    QString sessionId() const;
    qint64 hitCount() const;
    qint64 lastHitTime() const;

    // The Unix time of this service's clock.
    qint64 unixTime() const;

private:
    void readSettings();
    void requirePropertyId() const;
    // Starts the hit on a worker thread and records the last-hit time.
    void queue(const ICommandPtr &command);
    bool isOnline() const;

    const TGoogleAnalyticsEnvironment m_environment;
    const QString m_systemPlatform;
    const QString m_systemBuild;
    const QString m_screenResolution;
    const QString m_colorDepth;
    QString m_city;
    QString m_state;
    QString m_country;
    IGoogleAppInfoPtr m_appInfo;

    // Shared with the worker threads.
    mutable QMutex m_lock;
    QString m_propertyId;
    QString m_userId;
    QString m_clientId;
    QString m_sessionId;
    QString m_url;
    qint64 m_hitCount = 0;
    qint64 m_lastHitTime = 0;
    bool m_firstVisit = false;
};
