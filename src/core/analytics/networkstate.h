#pragma once

// Whether the machine can reach the Internet, as Qt's network information reports it. Queried from
// worker threads: the state is kept in an atomic value that the user-interface thread refreshes.
namespace GANetworkList {

// Loads Qt's network-information backend (user-interface thread; later calls do nothing).
void watch();
// False only when the backend reports no Internet access (disconnected, or only the local network or site);
// true when it reports Internet access, when its answer is unknown, and when the platform has no backend.
bool isOnline();

} // namespace GANetworkList
