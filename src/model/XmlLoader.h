#pragma once
#include <filesystem>
#include <string>

#include "engine/anim/OwnedCall.h"

namespace zumora {

// Loads a packaged text file (a level file) by path, on a later frame as a real load would
// arrive. A file that cannot be read calls the failure callback (logged) instead of leaving
// its caller waiting. Both callbacks belong to their caller: once it is gone neither runs.
class XmlLoader {
public:
    XmlLoader() = delete;

    using Loaded = engine::anim::OwnedCall<void(const std::string& text)>;
    using Failed = engine::anim::OwnedCall<void()>;

    static void loadXml(const std::filesystem::path& xmlPath, Loaded callback, Failed onFailure = {});
};

}  // namespace zumora
