/*
 * Passes the engine's connection status on as a yes or no.
 */
#include "services/requests/NetworkHelper.h"

#include "engine/net/NetworkStatus.h"

namespace zumora {

bool NetworkHelper::isOnline() { return engine::net::NetworkStatus::isOnline(); }

}  // namespace zumora
