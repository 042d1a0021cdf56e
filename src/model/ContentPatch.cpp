/*
 * Turns the content service's reply into checked values and applies them to a progress document in
 * two steps. The parsed sequence, its refused numbers and the topics go into patch, which matches
 * them to levels by display number and returns the changed entries. commitLids later writes the
 * ids, and until then a repeated patch returns the same levels again. The two steps share no state
 * except the document, and neither saves it.
 */
#include "model/ContentPatch.h"

#include "engine/core/Trace.h"
#include "maths/LevelXml.h"

namespace zumora {

using nlohmann::json;

namespace {

constexpr std::size_t MAX_CONTENT_ID = 20;

void trace(const std::string& text) { engine::core::Trace::log("content", text); }

// Nothing is converted: a levelnumber sent as the number 12 counts as missing, while the text "12"
// passes.
std::optional<std::string> textMember(const json& record, const char* name) {
    auto found = record.find(name);
    if (found == record.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::string trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    std::size_t b = s.find_first_not_of(ws);
    // An all-blank text has to leave here, because substr would throw on npos. For "  Adding " b
    // is 2 and the last kept character is at 7, so 6 characters are copied.
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(ws) - b + 1));
}

}  // namespace

bool ContentPatch::isContentId(std::string_view lid) {
    if (lid.empty() || lid.size() > MAX_CONTENT_ID) return false;
    for (char c : lid)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<ContentPatch::Topics> ContentPatch::topicList(const json& reply) {
    auto found = reply.find("topiclist");
    if (found == reply.end() || !found->is_object() || found->empty()) return std::nullopt;
    Topics topics;
    for (auto it = found->begin(); it != found->end(); ++it) {
        // One bad value rejects the whole list, whereas sequence drops only the bad entry.
        if (!it.value().is_string()) return std::nullopt;
        topics[it.key()] = it.value().get<std::string>();
    }
    return topics;
}

// The result points into reply, so it is valid only while reply lives unchanged.
const json* ContentPatch::levelList(const json& reply, const std::string& contentId) {
    auto files = reply.find("files");
    if (files == reply.end() || !files->is_object()) return nullptr;
    auto entry = files->find(contentId);
    if (entry == files->end() || !entry->is_object()) return nullptr;
    auto list = entry->find("levellist");
    if (list == entry->end() || !list->is_array()) return nullptr;
    return &*list;
}

ContentPatch::Sequence ContentPatch::sequence(const json& list, std::set<std::string>& refused) {
    Sequence out;
    for (const json& entry : list) {
        if (!entry.is_object()) {
            trace("sequence entry that is no record skipped");
            continue;
        }
        auto number = textMember(entry, "levelnumber");
        auto lid = textMember(entry, "LID");
        auto topic = textMember(entry, "topics");
        if (!number || !lid || !topic || !LevelXml::isLevelFileName(*number) || !isContentId(*lid)) {
            trace("sequence entry refused: its level number or content id is not of the form of a level file");
            // An entry whose number is missing or no text cannot be recorded here, so unless
            // another entry names its level, patch finds no match and hides it.
            if (number) refused.insert(*number);
            continue;
        }
        // A repeated level number keeps the last usable entry. If another entry with that number
        // was refused, patch leaves the level alone, since it tests refused first.
        out[*number] = SequenceEntry{*number, *lid, *topic};
    }
    return out;
}

// Checks only that the three members are texts; unlike sequence, it does not test the form of the
// level number or the content id.
std::optional<json> ContentPatch::binList(const json& list, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<json> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!list.is_array()) return refuse("it is not a list");
    if (list.empty()) return refuse("it is empty");
    for (const json& entry : list)
        if (!entry.is_object() || !textMember(entry, "topics") || !textMember(entry, "levelnumber") ||
            !textMember(entry, "LID"))
            return refuse("an entry is not a record of texts");
    return list;
}

std::vector<SequenceEntry> ContentPatch::patch(ProgressDocument& document, const Sequence& sequence,
                                               const Topics& topics, const std::set<std::string>& refused) {
    std::vector<SequenceEntry> changed;
    for (pugi::xml_node domain : document.domains().children("domain")) {
        for (pugi::xml_node level : domain.child("levels").children("level")) {
            const std::string disp = ProgressDocument::childText(level, "disp");
            // Has to come before the lookup: a refused number normally has no entry in the
            // sequence, so its level would be hidden below.
            if (!disp.empty() && refused.count(disp)) continue;
            auto entry = sequence.find(disp);
            if (disp.empty() || entry == sequence.end()) {
                ProgressDocument::setChildText(level, "levelXml", "");
                ProgressDocument::setChildText(level, "lid", "");
                continue;
            }
            const std::string lid = ProgressDocument::childText(level, "lid");
            // A hidden level has an empty id and so never counts as up to date; it gets its file
            // name back when its number returns to the sequence.
            if (!lid.empty() && lid == entry->second.LID) continue;
            ProgressDocument::setChildText(level, "levelXml", entry->second.levelnumber);
            // A topic the list lacks, or a text without its one ":", names nothing: the level
            // and its domain keep their names.
            auto topic = topics.find(entry->second.topics);
            // "Numbers: Adding" has its only colon at 7 and gives the domain "Numbers" and the
            // level "Adding"; "A:B:C" has a second colon and renames nothing.
            const std::size_t colon = topic == topics.end() ? std::string::npos : topic->second.find(':');
            if (colon != std::string::npos && topic->second.find(':', colon + 1) == std::string::npos) {
                const std::string domainName = trim(std::string_view(topic->second).substr(0, colon));
                ProgressDocument::setChildText(level, "levelName", trim(std::string_view(topic->second).substr(colon + 1)));
                ProgressDocument::setChildText(domain, "name", domainName);
                ProgressDocument::setChildText(domain, "disp", domainName);
            } else {
                trace("topic " + entry->second.topics + " of level " + disp + " names no level; names kept");
            }
            // Reached with or without new names, since the level's file has changed either way.
            changed.push_back(entry->second);
        }
    }
    return changed;
}

void ContentPatch::commitLids(ProgressDocument& document, const std::map<std::string, std::string>& ids) {
    for (pugi::xml_node domain : document.domains().children("domain"))
        for (pugi::xml_node level : domain.child("levels").children("level")) {
            // The keys are display numbers, not content ids. A level without a key keeps its old
            // id, which lets patch pick it up again.
            auto id = ids.find(ProgressDocument::childText(level, "disp"));
            if (id != ids.end()) ProgressDocument::setChildText(level, "lid", id->second);
        }
}

}  // namespace zumora
