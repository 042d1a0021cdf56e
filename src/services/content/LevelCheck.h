#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Given.h"

namespace zumora {

// What a downloaded level file must pass before a content update stores it: it finds what
// would keep a child from answering one of its questions. Root gives the content checker;
// with none given (current() is null) no downloaded level is stored.
class LevelCheck : public engine::core::Given<LevelCheck> {
public:
    virtual ~LevelCheck() = default;

    // The first thing wrong with the level file over builds builds, or "" when nothing is.
    virtual std::string firstFault(const std::filesystem::path& file, int builds) const = 0;
};

}  // namespace zumora
