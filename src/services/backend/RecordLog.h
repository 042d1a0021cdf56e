#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Given.h"

namespace zumora {

// Takes records for the logging service: the address suffix and the record. Root gives the
// event logger; with none given a refreshed player record is saved to the backend only and the
// play records go nowhere.
class RecordLog : public engine::core::Given<RecordLog> {
public:
    virtual ~RecordLog() = default;
    virtual void post(const std::string& suffix, const nlohmann::json& record) = 0;
};

}  // namespace zumora
