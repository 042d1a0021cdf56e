/*
 * Holds one parsed progress tree together with a record of which file it came from, and offers
 * lookups and edits on that tree. Loading replaces tree and origin together, and clearing empties
 * both, so the origin checks describe the tree in memory. Lookups return pugixml handles into the
 * tree, so edits made through them appear in the next text or save. Missing nodes come back as
 * empty handles, not as errors.
 */
#include "model/ProgressDocument.h"

#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Trace.h"
#include "maths/NumberText.h"

namespace zumora {
namespace fs = std::filesystem;
using engine::core::Trace;

bool ProgressDocument::isGradeCopy(std::string_view gradeFolder) const {
    return loadedKind == Kind::GradeCopy && loadedGrade == gradeFolder;
}

bool ProgressDocument::isPlayerCopy(int playerNumber, std::string_view gradeFolder) const {
    return loadedKind == Kind::PlayerCopy && loadedPlayer == playerNumber &&
           loadedGrade == gradeFolder;
}

// Fills the given document and not the held one, so a failure here cannot touch loaded progress.
// The error pointer may be null. load_buffer copies the text, so the caller may release it
// afterwards.
bool ProgressDocument::parse(pugi::xml_document& into, std::string_view text,
                             std::string* error) {
    // No DTD or entity expansion exists in pugixml; white-space-only text is dropped so the
    // indentation is rebuilt on save rather than kept as text children.
    pugi::xml_parse_result res =
        into.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        if (error) *error = std::string(res.description()) + " at offset " + std::to_string(res.offset);
        return false;
    }
    if (!into.document_element()) {
        if (error) *error = "no root element";
        return false;
    }
    return true;
}

bool ProgressDocument::load(const fs::path& file, Kind kind, int playerNumber,
                            std::string gradeFolder) {
    auto text = engine::core::readFile(file);
    if (!text) {
        Trace::log("progress", "cannot read " + file.string() + "; the loaded progress stays");
        return false;
    }
    // Parsing into a separate document keeps the old tree intact until the new one is known to be
    // good.
    pugi::xml_document fresh;
    std::string error;
    if (!parse(fresh, *text, &error)) {
        Trace::log("progress", "cannot parse " + file.string() + " (" + error +
                                   "); the loaded progress stays");
        return false;
    }
    // This destroys the old tree, so node handles taken before a successful load must not be used
    // after it.
    doc = std::move(fresh);
    loadedKind = kind;
    // A grade copy stores 0 whatever number was passed, which keeps the player number meaningful
    // only for player copies.
    loadedPlayer = kind == Kind::PlayerCopy ? playerNumber : 0;
    loadedGrade = std::move(gradeFolder);
    return true;
}

std::string ProgressDocument::text() const {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(out).str();
}

bool ProgressDocument::save(const fs::path& file) const {
    // Without this check an empty document would overwrite the progress file, for example after
    // clear().
    if (loadedKind == Kind::None) {
        Trace::log("progress", "no progress document loaded; nothing written to " + file.string());
        return false;
    }
    return engine::core::writeFileAtomic(file, text());
}

void ProgressDocument::clear() {
    doc.reset();
    loadedKind = Kind::None;
    loadedPlayer = 0;
    loadedGrade.clear();
}

pugi::xml_node ProgressDocument::domains() const {
    // The chain needs no checks between steps, because child() on an empty pugixml node gives
    // another empty node.
    return doc.child("progress").child("FW").child("domains");
}

pugi::xml_node ProgressDocument::firstDomain(std::string_view domain) const {
    for (pugi::xml_node d : domains().children("domain"))
        if (childText(d, "name") == domain) return d;
    return {};
}

// The search goes on past a matching domain that lacks the level. With two domains of the same
// name and the level only in the second, it is still found, which looking only inside firstDomain
// would miss.
pugi::xml_node ProgressDocument::firstLevel(std::string_view domain, std::string_view level) const {
    for (pugi::xml_node d : domains().children("domain")) {
        if (childText(d, "name") != domain) continue;
        for (pugi::xml_node l : d.child("levels").children("level"))
            if (childText(l, "levelName") == level) return l;
    }
    return {};
}

// The visitor gets a writable handle although the method is const. It may change the level's
// children, but must not remove the level itself, since the loop steps on from that node.
void ProgressDocument::forEachLevel(std::string_view domain, std::string_view level,
                                    const std::function<void(pugi::xml_node)>& visit) const {
    for (pugi::xml_node d : domains().children("domain")) {
        if (childText(d, "name") != domain) continue;
        for (pugi::xml_node l : d.child("levels").children("level"))
            if (childText(l, "levelName") == level) visit(l);
    }
}

std::string ProgressDocument::childText(pugi::xml_node node, const char* name) {
    // The text is copied into a string, so the result outlives later edits of the node.
    return node.child(name).text().get();
}

double ProgressDocument::childNumber(pugi::xml_node node, const char* name) {
    return NumberText::parse(node.child(name).text().get());
}

void ProgressDocument::setChildText(pugi::xml_node node, const char* name,
                                    std::string_view value) {
    // An empty node, such as a failed lookup, is ignored without a trace.
    if (!node) return;
    pugi::xml_node child = node.child(name);
    if (!child) child = node.append_child(name);
    while (child.first_child()) child.remove_child(child.first_child());
    // set_value needs null-terminated text, which a string_view does not promise, hence the
    // temporary string. pugixml copies it and escapes characters such as & when saving.
    if (!value.empty()) child.append_child(pugi::node_pcdata).set_value(std::string(value).c_str());
}

}  // namespace zumora
