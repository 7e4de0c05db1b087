/*
 * Builds the parameters of each kind of hit and passes them to the analytics service, and creates
 * the hit objects. Setters store values on the hit; Execute later reads them without a lock, so a
 * hit must be fully configured before it is queued. The Execute methods go through sendHit, which
 * pins the service, collects parameters and sends them in one synchronous call. Page views and
 * first visits share one template and differ in their event name.
 */
#include "hits.h"

#include "appinfo.h"

namespace {

// Runs one hit: common parameters, the hit's own, then the request.
template <typename Fill>
void sendHit(const std::weak_ptr<IGoogleAnalytics> &parent, Fill fill, const TGooglePairs *body = nullptr)
{
    // The strong reference keeps the service alive until SendRequest returns, even if its other
    // owners release it meanwhile.
    const IGoogleAnalyticsPtr service = parent.lock();
    if (!service)
        return;
    TGoogleParams params;
    // This also counts the hit, so it must run exactly once per hit.
    service->PrepareParams(params);
    fill(params);
    service->SendRequest(params, body);
}

} // namespace

IGoogleEvent &TGoogleAnalyticsEvent::Action(const QString &Value)
{
    m_action = Value;
    return *this;
}

IGoogleEvent &TGoogleAnalyticsEvent::EventParams(const TGooglePairs &Value)
{
    // Replaces the whole list, including pairs added earlier through EventParam.
    m_eventParams = Value;
    return *this;
}

IGoogleEvent &TGoogleAnalyticsEvent::EventParam(const QString &Name, const QString &Value)
{
    // Names are not checked for duplicates; a repeated name adds a second pair.
    m_eventParams.append({ Name, Value });
    return *this;
}

ICommand &TGoogleAnalyticsEvent::Execute()
{
    // Passing the member's address is enough because sendHit returns only after SendRequest has
    // finished with it.
    sendHit(
        m_parent, [this](TGoogleParams &params) { params.set(QStringLiteral("en"), m_action); }, &m_eventParams);
    return *this;
}

IGoogleException &TGoogleAnalyticsException::Description(const QString &Value)
{
    m_description = Value;
    return *this;
}

IGoogleException &TGoogleAnalyticsException::isFatal(bool Value)
{
    m_fatal = Value;
    return *this;
}

ICommand &TGoogleAnalyticsException::Execute()
{
    const TGooglePairs body { { QStringLiteral("description"), m_description },
        { QStringLiteral("fatal"), m_fatal ? QStringLiteral("-1") : QStringLiteral("0") } };
    sendHit(
        m_parent, [](TGoogleParams &params) { params.set(QStringLiteral("en"), QStringLiteral("error")); }, &body);
    return *this;
}

IGoogleScreenView &TGoogleAnalyticsScreenView::ScreenName(const QString &Value)
{
    m_screenName = Value;
    return *this;
}

ICommand &TGoogleAnalyticsScreenView::Execute()
{
    // The service is needed here already, for the application name. Holding it also means that the
    // second lock inside sendHit succeeds.
    const IGoogleAnalyticsPtr service = m_parent.lock();
    if (!service)
        return *this;
    const TGooglePairs body { { QStringLiteral("app_name"), service->AppInfo()->AppName() },
        { QStringLiteral("screen_name"), m_screenName } };
    sendHit(
        m_parent, [](TGoogleParams &params) { params.set(QStringLiteral("en"), QStringLiteral("screen_view")); },
        &body);
    return *this;
}

template <typename Interface> ICommand &TGoogleAnalyticsPageHit<Interface>::Execute()
{
    sendHit(m_parent, [this](TGoogleParams &params) {
        params.set(QStringLiteral("en"), m_eventName);
        params.set(QStringLiteral("dl"), m_page);
        params.set(QStringLiteral("dt"), m_title);
    });
    return *this;
}

// Execute is defined in this source file, so both instantiations must be listed here; a page hit
// over another interface needs its own line to link.
template class TGoogleAnalyticsPageHit<IGooglePageView>;
template class TGoogleAnalyticsPageHit<IGoogleFirstVisit>;

IGoogleAppInfoPtr TGoogleAnalyticsFactory::AppInfo()
{
    return std::make_shared<TGoogleAppInfo>();
}

IGoogleScreenViewPtr TGoogleAnalyticsFactory::ScreeView(const IGoogleAnalyticsPtr &Parent)
{
    return std::make_shared<TGoogleAnalyticsScreenView>(Parent);
}

IGooglePageViewPtr TGoogleAnalyticsFactory::PageView(const IGoogleAnalyticsPtr &Parent)
{
    return std::make_shared<TGoogleAnalyticsPageView>(Parent);
}

IGoogleFirstVisitPtr TGoogleAnalyticsFactory::FirstVisit(const IGoogleAnalyticsPtr &Parent)
{
    return std::make_shared<TGoogleAnalyticsFirstVisit>(Parent);
}

IGoogleEventPtr TGoogleAnalyticsFactory::Event(const IGoogleAnalyticsPtr &Parent)
{
    return std::make_shared<TGoogleAnalyticsEvent>(Parent);
}

IGoogleExceptionPtr TGoogleAnalyticsFactory::Exception(const IGoogleAnalyticsPtr &Parent)
{
    return std::make_shared<TGoogleAnalyticsException>(Parent);
}
