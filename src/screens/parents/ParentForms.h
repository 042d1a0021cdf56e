#pragma once
#include <string>

namespace zumora {

// What the grown-ups' forms (the subscription, the feedback) send besides what was typed.
class ParentForms {
public:
    // A member of the device's app record as text ("deviceID", "OS"); "" when missing.
    static std::string appField(const char* name);
    // Now, as ISO 8601 UTC text.
    static std::string now();
};

}  // namespace zumora
