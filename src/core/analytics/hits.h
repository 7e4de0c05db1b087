#pragma once

#include "interfaces.h"

#include <memory>

// The hit kinds. Each runs on its own worker thread: Execute lets the service fill the common parameters, adds
// its own and asks the service to send the request. A hit whose service is gone does nothing.

// A hit about a page: the page and its title are sent under the hit's event name ("en"); the host name is kept,
// never sent.
template <typename Interface>
class TGoogleAnalyticsPageHit : public Interface,
                                public ICommand,
                                public std::enable_shared_from_this<TGoogleAnalyticsPageHit<Interface>>
{
public:
    TGoogleAnalyticsPageHit(const IGoogleAnalyticsPtr &Parent, QString eventName)
        : m_parent(Parent)
        , m_eventName(std::move(eventName))
    {
    }

    QString DocumentHostName() const override { return m_documentHostName; }
    Interface &DocumentHostName(const QString &Value) override
    {
        m_documentHostName = Value;
        return *this;
    }
    QString Page() const override { return m_page; }
    Interface &Page(const QString &Value) override
    {
        m_page = Value;
        return *this;
    }
    QString Title() const override { return m_title; }
    Interface &Title(const QString &Value) override
    {
        m_title = Value;
        return *this;
    }
    ICommandPtr Send() override { return this->shared_from_this(); }

    // "en" = the event name, "dl" = the page, "dt" = the title.
    ICommand &Execute() override;

private:
    std::weak_ptr<IGoogleAnalytics> m_parent;
    QString m_eventName;
    QString m_documentHostName;
    QString m_page;
    QString m_title;
};

class TGoogleAnalyticsPageView : public TGoogleAnalyticsPageHit<IGooglePageView>
{
public:
    explicit TGoogleAnalyticsPageView(const IGoogleAnalyticsPtr &Parent)
        : TGoogleAnalyticsPageHit(Parent, QStringLiteral("page_view"))
    {
    }
};

class TGoogleAnalyticsEvent : public IGoogleEvent,
                              public ICommand,
                              public std::enable_shared_from_this<TGoogleAnalyticsEvent>
{
public:
    explicit TGoogleAnalyticsEvent(const IGoogleAnalyticsPtr &Parent)
        : m_parent(Parent)
    {
    }

    QString Action() const override { return m_action; }
    IGoogleEvent &Action(const QString &Value) override;
    TGooglePairs EventParams() const override { return m_eventParams; }
    IGoogleEvent &EventParams(const TGooglePairs &Value) override;
    IGoogleEvent &EventParam(const QString &Name, const QString &Value) override;
    ICommandPtr Send() override { return shared_from_this(); }

    // "en" = the action; the pairs travel as "ep." parameters.
    ICommand &Execute() override;

private:
    std::weak_ptr<IGoogleAnalytics> m_parent;
    QString m_action;
    TGooglePairs m_eventParams;
};

class TGoogleAnalyticsException : public IGoogleException,
                                  public ICommand,
                                  public std::enable_shared_from_this<TGoogleAnalyticsException>
{
public:
    explicit TGoogleAnalyticsException(const IGoogleAnalyticsPtr &Parent)
        : m_parent(Parent)
    {
    }

    QString Description() const override { return m_description; }
    IGoogleException &Description(const QString &Value) override;
    bool isFatal() const override { return m_fatal; }
    IGoogleException &isFatal(bool Value) override;
    ICommandPtr Send() override { return shared_from_this(); }

    // "en" = "error"; "ep.description" and "ep.fatal" ("-1" or "0").
    ICommand &Execute() override;

private:
    std::weak_ptr<IGoogleAnalytics> m_parent;
    QString m_description;
    bool m_fatal = false;
};

class TGoogleAnalyticsScreenView : public IGoogleScreenView,
                                   public ICommand,
                                   public std::enable_shared_from_this<TGoogleAnalyticsScreenView>
{
public:
    explicit TGoogleAnalyticsScreenView(const IGoogleAnalyticsPtr &Parent)
        : m_parent(Parent)
    {
    }

    QString ScreenName() const override { return m_screenName; }
    IGoogleScreenView &ScreenName(const QString &Value) override;
    ICommandPtr Send() override { return shared_from_this(); }

    // "en" = "screen_view"; "ep.app_name" and "ep.screen_name".
    ICommand &Execute() override;

private:
    std::weak_ptr<IGoogleAnalytics> m_parent;
    QString m_screenName;
};

class TGoogleAnalyticsFirstVisit : public TGoogleAnalyticsPageHit<IGoogleFirstVisit>
{
public:
    explicit TGoogleAnalyticsFirstVisit(const IGoogleAnalyticsPtr &Parent)
        : TGoogleAnalyticsPageHit(Parent, QStringLiteral("first_visit"))
    {
    }
};

class TGoogleAnalyticsFactory : public IGoogleAnalyticsFactory
{
public:
    IGoogleAppInfoPtr AppInfo() override;
    IGoogleScreenViewPtr ScreeView(const IGoogleAnalyticsPtr &Parent) override;
    IGooglePageViewPtr PageView(const IGoogleAnalyticsPtr &Parent) override;
    IGoogleFirstVisitPtr FirstVisit(const IGoogleAnalyticsPtr &Parent) override;
    IGoogleEventPtr Event(const IGoogleAnalyticsPtr &Parent) override;
    IGoogleExceptionPtr Exception(const IGoogleAnalyticsPtr &Parent) override;
};
