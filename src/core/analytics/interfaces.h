#pragma once

#include "params.h"

#include <QString>

#include <memory>

// Interfaces of the usage analytics. Objects are shared (std::shared_ptr); the setters and the hit operations
// return the object itself so that calls chain.

class IGoogleAnalytics;

// A unit of work handed to an invoker.
class ICommand
{
public:
    virtual ~ICommand() = default;
    virtual ICommand &Execute() = 0;
};
using ICommandPtr = std::shared_ptr<ICommand>;

// Runs commands, each on a worker thread of its own.
class IInvoker
{
public:
    virtual ~IInvoker() = default;
    virtual IInvoker &Add(const ICommandPtr &Value) = 0;
    virtual IInvoker &Execute() = 0;
};

// Name and version of the program that reports ("an").
class IGoogleAppInfo
{
public:
    virtual ~IGoogleAppInfo() = default;
    virtual QString AppName() const = 0;
    virtual IGoogleAppInfo &AppName(const QString &Value) = 0;
    virtual QString AppVersion() const = 0;
    virtual IGoogleAppInfo &AppVersion(const QString &Value) = 0;
    virtual QString AppID() const = 0;
    virtual IGoogleAppInfo &AppID(const QString &Value) = 0;
    virtual QString AppInstalerID() const = 0;
    virtual IGoogleAppInfo &AppInstalerID(const QString &Value) = 0;
    virtual QString AppLicense() const = 0;
    virtual IGoogleAppInfo &AppLicense(const QString &Value) = 0;
    virtual QString AppEdition() const = 0;
    virtual IGoogleAppInfo &AppEdition(const QString &Value) = 0;
    // Sets "an" to the name and the version joined by one blank.
    virtual void PrepareParams(TGoogleParams &Params) const = 0;
};
using IGoogleAppInfoPtr = std::shared_ptr<IGoogleAppInfo>;

class IGooglePageView
{
public:
    virtual ~IGooglePageView() = default;
    virtual QString DocumentHostName() const = 0;
    virtual IGooglePageView &DocumentHostName(const QString &Value) = 0;
    virtual QString Page() const = 0;
    virtual IGooglePageView &Page(const QString &Value) = 0;
    virtual QString Title() const = 0;
    virtual IGooglePageView &Title(const QString &Value) = 0;
    virtual ICommandPtr Send() = 0;
};
using IGooglePageViewPtr = std::shared_ptr<IGooglePageView>;

class IGoogleEvent
{
public:
    virtual ~IGoogleEvent() = default;
    virtual QString Action() const = 0;
    virtual IGoogleEvent &Action(const QString &Value) = 0;
    virtual TGooglePairs EventParams() const = 0;
    virtual IGoogleEvent &EventParams(const TGooglePairs &Value) = 0;
    virtual IGoogleEvent &EventParam(const QString &Name, const QString &Value) = 0;
    virtual ICommandPtr Send() = 0;
};
using IGoogleEventPtr = std::shared_ptr<IGoogleEvent>;

class IGoogleException
{
public:
    virtual ~IGoogleException() = default;
    virtual QString Description() const = 0;
    virtual IGoogleException &Description(const QString &Value) = 0;
    virtual bool isFatal() const = 0;
    virtual IGoogleException &isFatal(bool Value) = 0;
    virtual ICommandPtr Send() = 0;
};
using IGoogleExceptionPtr = std::shared_ptr<IGoogleException>;

class IGoogleScreenView
{
public:
    virtual ~IGoogleScreenView() = default;
    virtual QString ScreenName() const = 0;
    virtual IGoogleScreenView &ScreenName(const QString &Value) = 0;
    virtual ICommandPtr Send() = 0;
};
using IGoogleScreenViewPtr = std::shared_ptr<IGoogleScreenView>;

class IGoogleFirstVisit
{
public:
    virtual ~IGoogleFirstVisit() = default;
    virtual QString DocumentHostName() const = 0;
    virtual IGoogleFirstVisit &DocumentHostName(const QString &Value) = 0;
    virtual QString Page() const = 0;
    virtual IGoogleFirstVisit &Page(const QString &Value) = 0;
    virtual QString Title() const = 0;
    virtual IGoogleFirstVisit &Title(const QString &Value) = 0;
    virtual ICommandPtr Send() = 0;
};
using IGoogleFirstVisitPtr = std::shared_ptr<IGoogleFirstVisit>;

using IGoogleAnalyticsPtr = std::shared_ptr<IGoogleAnalytics>;

// Creates the hit objects; each hit keeps a weak reference to the service given as its parent.
class IGoogleAnalyticsFactory
{
public:
    virtual ~IGoogleAnalyticsFactory() = default;
    virtual IGoogleAppInfoPtr AppInfo() = 0;
    virtual IGoogleScreenViewPtr ScreeView(const IGoogleAnalyticsPtr &Parent) = 0;
    virtual IGooglePageViewPtr PageView(const IGoogleAnalyticsPtr &Parent) = 0;
    virtual IGoogleFirstVisitPtr FirstVisit(const IGoogleAnalyticsPtr &Parent) = 0;
    virtual IGoogleEventPtr Event(const IGoogleAnalyticsPtr &Parent) = 0;
    virtual IGoogleExceptionPtr Exception(const IGoogleAnalyticsPtr &Parent) = 0;
};

// The analytics service of the process.
class IGoogleAnalytics
{
public:
    virtual ~IGoogleAnalytics() = default;

    virtual QString GooglePropertyID() const = 0;
    virtual IGoogleAnalytics &GooglePropertyID(const QString &Value) = 0;
    virtual QString ClienteID() const = 0;
    virtual IGoogleAnalytics &ClienteID(const QString &Value) = 0;
    virtual QString UserID() const = 0;
    virtual IGoogleAnalytics &UserID(const QString &Value) = 0;
    virtual QString SystemPlatform() const = 0;
    virtual QString ScreenResolution() const = 0;
    virtual QString URL() const = 0;
    virtual IGoogleAnalytics &URL(const QString &Value) = 0;
    virtual IGoogleAppInfoPtr AppInfo() const = 0;

    // Hits: each is queued on a worker thread of its own; the call does not wait for the network. A blank
    // measurement identifier raises "Google Property ID \"TID\" não informado!" and queues nothing.
    virtual IGoogleAnalytics &Event(const QString &AAction, const TGooglePairs *AParams = nullptr) = 0;
    virtual IGoogleAnalytics &Exception(const QString &ADescription, bool AIsFatal) = 0;
    virtual IGoogleAnalytics &ScreenView(const QString &AScreenName) = 0;
    virtual IGoogleAnalytics &PageView(const QString &APage, const QString &ATitle) = 0;
    virtual IGoogleAnalytics &FirstVisit(const QString &APage, const QString &ATitle) = 0;
    virtual IGoogleAnalytics &FormOpen(const QString &pFormName) = 0;
    virtual IGoogleAnalytics &StartSession(const QString &APage, const QString &ATitle) = 0;
    virtual IGoogleAnalytics &EndSession() = 0;

    // Fills the parameters common to every hit (counts the hit).
    virtual void PrepareParams(TGoogleParams &Params) = 0;
    // Sends one hit (worker thread): nothing when offline or for an empty or "MASTER" user; errors are swallowed.
    virtual void SendRequest(const TGoogleParams &pParams, const TGooglePairs *pBody = nullptr) = 0;
};
