#pragma once
#include <cctype>
#include <sstream>
#include <string>

// A table row's label as a test name GoogleTest accepts: the parts written one after the other,
// every character but letters and digits turned into '_'. Names stay the same from run to run,
// so a failing case can be run again by its name.
template <typename... Parts>
std::string caseName(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    std::string n = text.str();
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n.empty() ? "empty" : n;
}

// Names each case of a table by its row's name field.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return caseName(info.param.name);
    }
};
