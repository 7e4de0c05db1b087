/*
 * watch() seeds one shared value with the current reachability and then lets Qt's change signal
 * overwrite it, while isOnline() just reads that value and never touches Qt's object. Until
 * watch() has run, the value is Unknown and counts as online.
 */
#include "networkstate.h"

#include <QCoreApplication>
#include <QNetworkInformation>

#include <atomic>

namespace GANetworkList {
namespace {

std::atomic<int> reachability { int(QNetworkInformation::Reachability::Unknown) };
std::atomic<bool> watching { false };

} // namespace

void watch()
{
    // exchange() lets one caller through, even if two arrive together, so the signal is connected
    // once; a failed backend load is not tried again.
    if (watching.exchange(true))
        return;
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return;
    QNetworkInformation *information = QNetworkInformation::instance();
    if (!information)
        return;
    reachability = int(information->reachability());
    QObject::connect(information, &QNetworkInformation::reachabilityChanged, information,
        [](QNetworkInformation::Reachability value) { reachability = int(value); });
}

bool isOnline()
{
    switch (QNetworkInformation::Reachability(reachability.load())) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
        return false;
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return true;
}

} // namespace GANetworkList
