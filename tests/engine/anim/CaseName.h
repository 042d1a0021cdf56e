#pragma once
#include <cctype>
#include <string>

// Turns the name of a table row into a test name GoogleTest accepts.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    }
};
