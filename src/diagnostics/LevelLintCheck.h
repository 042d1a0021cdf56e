#pragma once
#include <filesystem>
#include <string>

#include "services/content/LevelCheck.h"

namespace zumora {

// The content checker as the check a content update passes each downloaded level through:
// with teaching off, so only what keeps a child from answering refuses a level.
class LevelLintCheck : public LevelCheck {
public:
    // The first finding's text, or "" when the checker found nothing.
    std::string firstFault(const std::filesystem::path& file, int builds) const override;
};

}  // namespace zumora
