#pragma once
#include <any>
#include <string>

namespace engine::mvc {

// One message through the facade: a name, an optional body of any kind and an optional type.
class Notification {
public:
    explicit Notification(std::string name, std::any body = {}, std::string type = {});

    // The notification's name, which selects its listeners.
    const std::string& getName() const { return name; }
    // The body the sender attached (empty when none).
    const std::any& getBody() const { return body; }
    // The optional type text.
    const std::string& getType() const { return type; }

    // The body as T when it holds exactly a T, else null.
    template <typename T>
    const T* bodyAs() const {
        return std::any_cast<T>(&body);
    }
    // The body read as a number: any arithmetic type, or text that reads as a number;
    // fallback for anything else (coins, scores and counts travel this way).
    double bodyNumber(double fallback = 0) const;
    // The body read as text: a std::string or a C string; fallback for anything else.
    std::string bodyText(const std::string& fallback = {}) const;

private:
    std::string name;
    std::any body;
    std::string type;
};

}  // namespace engine::mvc
