#pragma once
#include <filesystem>
#include <string>

namespace engine::core {

// Service addresses and keys of the run: read from the edition's settings file shipped with
// the app ("config/" + edition + ".json" in the installed tree, a flat JSON object), each
// overridable by an environment variable "ZUMORA_" + the key in upper case. Values are never
// written to the trace: a failure names the file only.
class Settings {
public:
    // The installed settings file of an edition.
    static std::filesystem::path editionFile(const std::string& edition);
    // Reads the edition's file (replacing what was loaded). False when it is missing or
    // unreadable; the run goes on with environment values and fallbacks.
    static bool loadEdition(const std::string& edition);
    // Reads a settings file (replacing what was loaded).
    static bool loadFile(const std::filesystem::path& file);
    // The value of a key: the environment first, then the file, else fallback.
    static std::string get(const std::string& key, const std::string& fallback = {});
    // The value of a key that names a service address: an https address, or a plain http one
    // only when it points at this machine (the test stand-ins). Anything else is refused with
    // a trace line naming the key, and gives the empty text, as an unset address does.
    static std::string serviceAddress(const std::string& key);
    // True for an https address, or an http one whose host is this machine (localhost,
    // 127.x.x.x, [::1]).
    static bool isSafeServiceAddress(const std::string& address);
    // True when the environment or the file gives the key a value.
    static bool has(const std::string& key);
    // Sets a value for the rest of the run (tests, command-line options); it wins over both.
    static void set(const std::string& key, const std::string& value);
    // Forgets what was loaded and set.
    static void reset();
    // The environment variable that overrides a key: "ZUMORA_" + key in upper case, with
    // every character that is no letter or digit as "_".
    static std::string environmentName(const std::string& key);
};

}  // namespace engine::core
