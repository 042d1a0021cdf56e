#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProgressDocument.h"

namespace zumora {

// One level of the content service's level sequence, checked: its level number (the level's
// display number and the name of its file), its content id and its topic key.
struct SequenceEntry {
    std::string levelnumber;
    std::string LID;
    std::string topics;
};

// What the content update does to a progress document, and the checks that every piece of the
// content service's reply passes before it can touch a document, a path or an address. The
// reply is outside text: a member of the wrong type counts as missing, and an entry whose level
// number or content id could name anything but a level file is refused.
class ContentPatch {
public:
    ContentPatch() = delete;

    // Level number -> entry.
    using Sequence = std::map<std::string, SequenceEntry>;
    // Topic key -> "Domain:Level".
    using Topics = std::map<std::string, std::string>;

    // The reply's topic list: a non-empty object whose every value is a text; none for anything
    // else.
    static std::optional<Topics> topicList(const nlohmann::json& reply);
    // The level list under a content id of the reply's files: none unless it is an array.
    static const nlohmann::json* levelList(const nlohmann::json& reply, const std::string& contentId);
    // The sequence's usable entries (records of three texts, a level number of the display
    // form, an all-digit content id). The level numbers of refused entries that are texts go to
    // refused: those levels are left as they are rather than hidden.
    static Sequence sequence(const nlohmann::json& list, std::set<std::string>& refused);
    // The bin list when it is valid as a whole: a non-empty array whose every entry is a record
    // whose "topics", "levelnumber" and "LID" are texts. None otherwise, with the reason in why:
    // a stored list is replaced only by a valid one.
    static std::optional<nlohmann::json> binList(const nlohmann::json& list, std::string* why = nullptr);
    // True for a content id: 1 to 20 digits.
    static bool isContentId(std::string_view lid);

    // Rewrites the level entries of a document from the sequence, level by level in file
    // order: a level whose display number has an entry with another content id takes the
    // entry's file name and level name, and its domain the entry's domain name (so the last
    // changed level of a domain names it); it is returned, to be downloaded. A level whose
    // display number has no entry is hidden (no file name, no content id). Levels of refused
    // entries are left alone. Content ids are set by commitLids, once the files are stored,
    // so a level whose file did not arrive is tried again by the next update.
    static std::vector<SequenceEntry> patch(ProgressDocument& document, const Sequence& sequence,
                                            const Topics& topics, const std::set<std::string>& refused);
    // Sets the content id of every level whose display number is a key of ids.
    static void commitLids(ProgressDocument& document, const std::map<std::string, std::string>& ids);
};

}  // namespace zumora
