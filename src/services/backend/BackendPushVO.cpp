/*
 * Turns a push notification's three texts into a backend record and queues its save. The rows have
 * no wire names, as there is no logging form.
 */
#include "services/backend/BackendPushVO.h"

#include <array>

namespace zumora {

namespace {

using F = backend::Field<BackendPushVO>;
using V = BackendPushVO;

const std::array<F, 3> FIELDS{{
    {"deviceid", nullptr, &V::deviceid},
    {"payload", nullptr, &V::payload},
    {"open_method", nullptr, &V::open_method},
}};

}  // namespace

nlohmann::json BackendPushVO::toRecord() const { return backend::toRecord<V>(*this, FIELDS); }

void BackendPushVO::saveQueued() { backend::saveQueued<V>(*this, FIELDS); }

}  // namespace zumora
