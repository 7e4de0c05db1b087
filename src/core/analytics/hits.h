#pragma once

#include "interfaces.h"

#include <memory>

// The hit kinds. Each runs on its own worker thread: Execute lets the service fill the common parameters, adds
// its own and asks the service to send the request. A hit whose service is gone does nothing.

class TGoogleAnalyticsPageView : public IGooglePageView,
                                 public ICommand,
                                 public std::enable_shared_from_this<TGoogleAnalyticsPageView>
{
public:
    explicit TGoogleAnalyticsPageView(const IGoogleAnalyticsPtr &Parent)
        : m_parent(Parent)
    {
    }

    // Kept, never sent.
    QString DocumentHostName() const override { return m_documentHostName; }
    IGooglePageView &DocumentHostName(const QString &Value) override;
    QString Page() const override { return m_page; }
    IGooglePageView &Page(const QString &Value) override;
    QString Title() const override { return m_title; }
    IGooglePageView &Title(const QString &Value) override;
    ICommandPtr Send() override { return shared_from_this(); }

    // "en" = "page_view", "dl" = the page, "dt" = the title.
    ICommand &Execute() override;

private:
    std::weak_ptr<IGoogleAnalytics> m_parent;
    QString m_documentHostName;
    QString m_page;
    QString m_title;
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

class TGoogleAnalyticsFirstVisit : public IGoogleFirstVisit,
                                   public ICommand,
                                   public std::enable_shared_from_this<TGoogleAnalyticsFirstVisit>
{
public:
    explicit TGoogleAnalyticsFirstVisit(const IGoogleAnalyticsPtr &Parent)
        : m_parent(Parent)
    {
    }

    // Kept, never sent.
    QString DocumentHostName() const override { return m_documentHostName; }
    IGoogleFirstVisit &DocumentHostName(const QString &Value) override;
    QString Page() const override { return m_page; }
    IGoogleFirstVisit &Page(const QString &Value) override;
    QString Title() const override { return m_title; }
    IGoogleFirstVisit &Title(const QString &Value) override;
    ICommandPtr Send() override { return shared_from_this(); }

    // "en" = "first_visit", "dl" = the page, "dt" = the title.
    ICommand &Execute() override;

private:
    std::weak_ptr<IGoogleAnalytics> m_parent;
    QString m_documentHostName;
    QString m_page;
    QString m_title;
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
