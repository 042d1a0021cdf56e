/*
 * Keeps two text maps, one filled from a JSON file and one by set(), and answers a lookup in the
 * order set value, environment variable, file value, fallback. Loading replaces the file map
 * alone, so values from set() last until reset() clears both. Service addresses take the same
 * lookup and then a check of scheme and host, which turns a refused address into empty text.
 */
#include "engine/core/Settings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"

namespace engine::core {
namespace {
struct Values {
    std::map<std::string, std::string> file;
    std::map<std::string, std::string> overrides;
};
Values& values() {
    static Values v;
    return v;
}
[[maybe_unused]] const bool settingsReset =
    RunState::add("engine settings", RunState::Depth::Engine, [] { Settings::reset(); });
}  // namespace

std::filesystem::path Settings::editionFile(const std::string& edition) {
    return AppFolders::install() / "config" / (edition + ".json");
}

bool Settings::loadEdition(const std::string& edition) {
    // The name becomes part of a path, so separators and dots are refused: "../x" would leave the
    // config folder. A refused name still drops the values of the edition loaded before.
    if (edition.empty() || edition.find_first_of("/\\.") != std::string::npos) {
        values().file.clear();
        Trace::log("settings", "no settings file for an edition name that is not a plain name");
        return false;
    }
    return loadFile(editionFile(edition));
}

bool Settings::loadFile(const std::filesystem::path& file) {
    auto& loaded = values().file;
    loaded.clear();
    auto text = readFile(file);
    if (!text) {
        Trace::log("settings", "settings file missing: " + file.filename().string());
        return false;
    }
    // With exceptions turned off by the last argument, malformed text gives a discarded value,
    // which is_object() rejects along with arrays and bare scalars.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Trace::log("settings", "settings file unreadable: " + file.filename().string());
        return false;
    }
    // Numbers and booleans are kept as their JSON text, so true reads back as "true". Nulls,
    // arrays and nested objects are skipped, leaving their keys unset in this map.
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            loaded[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            loaded[key] = value.dump();
    }
    return true;
}

std::string Settings::environmentName(const std::string& key) {
    std::string name = "ZUMORA_";
    // "api.url2" becomes ZUMORA_API_URL2. Keys that differ only in case or punctuation share one
    // variable.
    for (unsigned char c : key) name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    return name;
}

std::string Settings::get(const std::string& key, const std::string& fallback) {
    const auto& v = values();
    if (auto o = v.overrides.find(key); o != v.overrides.end()) return o->second;
    // A variable that exists but is empty still counts, and hides the file's value.
    if (const char* env = std::getenv(environmentName(key).c_str())) return env;
    if (auto f = v.file.find(key); f != v.file.end()) return f->second;
    return fallback;
}

namespace {
std::string lowerText(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.a.b.c, four dotted decimal parts.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 1, digits = 0;
    for (char c : host) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && ++digits <= 3) {
        } else {
            return false;
        }
    }
    return parts == 4 && digits > 0;
}
}  // namespace

bool Settings::isSafeServiceAddress(const std::string& address) {
    const std::string text = lowerText(address);
    if (text.rfind("https://", 0) == 0) return text.size() > 8;
    if (text.rfind("http://", 0) != 0) return false;
    std::string authority = text.substr(7, text.find_first_of("/?#", 7) - 7);
    // Whatever stands before an "@" is a user name, not where the request goes.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (authority.empty()) return false;
    // A bracketed host holds colons itself, so it is cut after the bracket: "[::1]:8080" gives
    // "[::1]", while "localhost:8080" gives "localhost". With no closing bracket, npos + 1 wraps
    // to 0 and the empty host is refused.
    std::string host = authority.front() == '[' ? authority.substr(0, authority.find(']') + 1)
                                                : authority.substr(0, authority.find(':'));
    return isLoopbackHost(host);
}

std::string Settings::serviceAddress(const std::string& key) {
    std::string address = get(key);
    if (address.empty() || isSafeServiceAddress(address)) return address;
    Trace::log("settings", "service address " + key + " refused: it must be https (plain http only on this machine)");
    return {};
}

bool Settings::has(const std::string& key) {
    const auto& v = values();
    return v.overrides.count(key) || std::getenv(environmentName(key).c_str()) || v.file.count(key);
}

void Settings::set(const std::string& key, const std::string& value) { values().overrides[key] = value; }

void Settings::reset() {
    values().file.clear();
    values().overrides.clear();
}

}  // namespace engine::core
