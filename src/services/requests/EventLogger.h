#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace zumora {

// What the screens hand to the maker's services as forms: the parents' subscription and the
// feedback form. Replies are not read and nothing is reported back.
class EventLogger {
public:
    // Posts a form to the address whose fields are the record's own members (each value as its
    // text, form-encoded). The post belongs to no screen: it goes on when the form that sent it
    // has closed. An address that is not set sends nothing. A failed post is traced with its
    // status only, never with its fields; it is not kept for a later try (no stored queue yet).
    static void logData(const std::string& address, const nlohmann::json& record);
};

}  // namespace zumora
