#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace zumora {

// What a downloaded level file must pass before a content update stores it: it finds what
// would keep a child from answering one of its questions. Root gives the content checker;
// with none given no downloaded level is stored.
class LevelCheck {
public:
    virtual ~LevelCheck() = default;

    // The first thing wrong with the level file over builds builds, or "" when nothing is.
    virtual std::string firstFault(const std::filesystem::path& file, int builds) const = 0;

    // The run's check, or null when none was given. The run's reset takes it away.
    static const LevelCheck* current();
    // Root (or a test) gives the run its check; null takes it away.
    static void give(std::shared_ptr<const LevelCheck> check);
};

}  // namespace zumora
