/*
 * Takes the JSON values a host hands over and copies them into the shared AppConstants settings.
 * Plain values go through small readers that overwrite a setting only when the key is present with
 * the right JSON type, so a missing or mistyped entry leaves the earlier value standing. The
 * aspect ratio, level document and level list are instead replaced on every call, ending up empty
 * when the host gives nothing usable. Bad input is at most logged, never reported to the caller.
 */
#include "FWHandler.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <string>

#include "AppConstants.h"
#include "engine/core/Trace.h"
#include "platform/PlatformMode.h"

namespace zumora {

namespace {

using nlohmann::json;

// The character passes as unsigned char because toupper is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Any JSON number is accepted and converted to the field's type, so 12.7 read into an int field
// gives 12. A number in quotes, such as "720", is a string and is ignored.
template <typename T>
void readNumber(const json& values, const char* key, T& field) {
    auto found = values.find(key);
    if (found != values.end() && found->is_number()) field = found->get<T>();
}

void readText(const json& values, const char* key, std::string& field) {
    auto found = values.find(key);
    if (found != values.end() && found->is_string()) field = found->get<std::string>();
}

void readFlag(const json& values, const char* key, bool& field) {
    auto found = values.find(key);
    if (found != values.end() && found->is_boolean()) field = found->get<bool>();
}

// The result is never a null pointer: a missing, null, mistyped or unparsable text all give an
// empty document.
std::shared_ptr<pugi::xml_document> levelDocument(const json& values) {
    auto document = std::make_shared<pugi::xml_document>();
    auto found = values.find("LEVEL_XML");
    if (found == values.end() || found->is_null()) return document;
    if (!found->is_string()) {
        engine::core::Trace::log("guest", "LEVEL_XML is not a text; the level document stays empty");
        return document;
    }
    // pugixml loads no external entities and no DTD, so the host's text cannot reach files.
    std::string text = found->get<std::string>();
    pugi::xml_parse_result parsed = document->load_string(text.c_str(), pugi::parse_default);
    if (!parsed) {
        // A failed parse can leave the nodes read so far in the document, for example the outer
        // element of a text cut off midway. The reset drops them, so no half level is passed on.
        engine::core::Trace::log("guest", std::string("LEVEL_XML does not parse: ") + parsed.description());
        document->reset();
    }
    return document;
}

// The list is all or nothing: if the third entry is not an object, the two already read are
// dropped too. A missing key or a value that is not an array gives an empty list without a log
// line.
std::vector<PlatformMicroVO> microData(const json& values) {
    std::vector<PlatformMicroVO> list;
    auto found = values.find("MICRO_DATA");
    if (found == values.end() || !found->is_array()) return list;
    for (const json& entry : *found) {
        if (!entry.is_object()) {
            engine::core::Trace::log("guest", "MICRO_DATA is not a list of level entries; it is left empty");
            return {};
        }
        // Made anew for each entry, so a field the entry lacks keeps its default instead of the
        // previous entry's value.
        PlatformMicroVO vo;
        readText(entry, "microno", vo.microno);
        readText(entry, "xmlPath", vo.xmlPath);
        readText(entry, "status", vo.status);
        readNumber(entry, "currentStars", vo.currentStars);
        readNumber(entry, "totalStars", vo.totalStars);
        readNumber(entry, "coins", vo.coins);
        readText(entry, "lid", vo.lid);
        readText(entry, "disp", vo.disp);
        readText(entry, "ver", vo.ver);
        list.push_back(std::move(vo));
    }
    return list;
}

}  // namespace

void FWHandler::setConstants(const GameConstants& gameConstants) {
    const json& values = gameConstants.values;
    readText(values, "DEVICE", AppConstants::DEVICE);
    readNumber(values, "DEVICE_HEIGHT", AppConstants::DEVICE_HEIGHT);
    readNumber(values, "DEVICE_WIDTH", AppConstants::DEVICE_WIDTH);
    readNumber(values, "SCREEN_HEIGHT", AppConstants::SCREEN_HEIGHT);
    readNumber(values, "SCREEN_WIDTH", AppConstants::SCREEN_WIDTH);
    readFlag(values, "MUSIC_FLAG", AppConstants::musicFlag);
    readFlag(values, "SOUND_FLAG", AppConstants::soundFlag);
    readNumber(values, "xOffset", AppConstants::BROWAER_XOFFSET);

    // Starts empty, so a missing ratio clears the earlier one and is logged as unknown.
    std::string aspect;
    readText(values, "ASPECT_RATIO", aspect);
    // Upper case lets "16x9" match "16X9" below. An unknown class is logged but still stored.
    AppConstants::aspectRatio = upper(aspect);
    if (AppConstants::aspectRatio != "4X3" && AppConstants::aspectRatio != "4X3HD" &&
        AppConstants::aspectRatio != "16X9" && AppConstants::aspectRatio != "3X2")
        engine::core::Trace::log("guest", "unknown aspect class \"" + AppConstants::aspectRatio + "\"");

    // The parts are read one by one: a viewport holding only a width changes the width and leaves
    // x, y and height alone.
    auto viewport = values.find("VIEWPORT");
    if (viewport != values.end() && viewport->is_object()) {
        readNumber(*viewport, "x", AppConstants::VIEWPORT.x);
        readNumber(*viewport, "y", AppConstants::VIEWPORT.y);
        readNumber(*viewport, "width", AppConstants::VIEWPORT.width);
        readNumber(*viewport, "height", AppConstants::VIEWPORT.height);
    }
    // Read only: the game never writes under a host's root.
    readText(values, "ROOT_PATH", AppConstants::ROOT_PATH);
    readText(values, "PLATFORM_MODE", AppConstants::PLATFORM_MODE);
    // The mode text is stored either way; this check only logs. Without the key it tests the value
    // set earlier.
    if (!PlatformMode::isHosted(AppConstants::PLATFORM_MODE))
        engine::core::Trace::log("guest", "unknown hosted mode \"" + AppConstants::PLATFORM_MODE +
                                              "\"; the game runs as on its own");
    AppConstants::LEVEL_XML = levelDocument(values);
    AppConstants::MICRO_DATA = microData(values);
}

}  // namespace zumora
