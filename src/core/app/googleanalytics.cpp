/*
 * Builds one analytics service from the installation's settings and hands the same object to every
 * caller. The measurement identifier and the environment are read when the service is created, so
 * a later change of those settings does not reach it; name, version and login are renewed on each
 * call.
 */
#include "googleanalytics.h"

#include "core/analytics/constants.h"
#include "core/analytics/googleanalytics.h"
#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/data/sharedmodules.h"
#include "core/helpers/general.h"

#include <stdexcept>

namespace core {
namespace {

QString measurementId()
{
    return installationSetting(QStringLiteral("ANALYTICS_ID_MEDICAO"), QString()).trimmed();
}

TCadCli &sessionContext()
{
    Tdm *central = dm();
    if (!central || !central->CadCli)
        throw std::runtime_error("no session context");
    return *central->CadCli;
}

TGoogleAnalyticsEnvironment environment()
{
    TGoogleAnalyticsEnvironment result;
    result.configurationFile = miruIniFileName();
    // City and state are looked up when the service asks for them, not here; without a session
    // context that lookup throws.
    result.clientCity = [] { return sessionContext().CIDADE(); };
    result.clientState = [] { return sessionContext().Estado(); };
    result.collectionUrl
        = installationSetting(QStringLiteral("ANALYTICS_URL"), QString::fromUtf16(GAConstants::DefaultCollectionUrl));
    return result;
}

} // namespace

bool analyticsAtivo()
{
    // Just "N", in either case and with blanks around it, switches off; other values leave the
    // identifier to decide.
    return installationSetting(QStringLiteral("ANALYTICS_ATIVO"), QStringLiteral("S")).trimmed().toUpper() != u"N"
        && !measurementId().isEmpty();
}

IGoogleAnalyticsPtr RetornaGoogleAnalytics()
{
    static IGoogleAnalyticsPtr service;
    if (!service)
        service = TGoogleAnalytics::New(measurementId(), QString(), environment());
    service->AppInfo()->AppName(QStringLiteral("Contas")).AppVersion(RetornaVersaoExe(QString()));
    service->UserID(UsuarioLogin);
    return service;
}

} // namespace core
