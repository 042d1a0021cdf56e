#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace zumora {

// Loads a packaged text file (a level file) by path, on a later frame as a real load would
// arrive. A file that cannot be read calls the failure callback (logged) instead of leaving
// its caller waiting.
class XmlLoader {
public:
    XmlLoader() = delete;

    using Loaded = std::function<void(const std::string& text)>;
    using Failed = std::function<void()>;

    static void loadXml(const std::filesystem::path& xmlPath, Loaded callback, Failed onFailure = {});
};

}  // namespace zumora
