#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "services/backend/BackendFields.h"

namespace zumora {

// A push notification through which the app came back to the front, or whose alert was
// dismissed; saved to the backend only.
struct BackendPushVO {
    using Text = backend::Text;
    // The backend's record type.
    static inline constexpr const char* TYPE = "BackendPushVO";

    std::string id;
    Text deviceid;
    Text payload;
    Text open_method;
    // The record as the backend stores it.
    nlohmann::json toRecord() const;
    // Queues the save with the game backend; the record takes the id the backend gives it.
    void saveQueued();
};

}  // namespace zumora
