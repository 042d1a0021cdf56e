/*
 * Holds one progress XML tree, together with tags that say which file it came from, and loads,
 * repairs, queries, edits and saves it. A load parses into a separate tree and swaps it in only on
 * success; text that does not parse sends it through recover(), which puts the last good sibling
 * back in place. A save first keeps the file on disk as that sibling, if it parses, and then
 * replaces it. The lookups hand out pugixml handles into the held tree, so none may be used after
 * a later load() or clear().
 */
#include "model/ProgressDocument.h"

#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "engine/core/Clock.h"

#include "engine/core/Files.h"
#include "engine/core/StoredFiles.h"
#include "engine/core/Trace.h"
#include "engine/store/StoreCommit.h"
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

// The sibling stays in the same folder and so normally on the same file system, which link() and
// rename() in save() need.
fs::path ProgressDocument::lastGoodOf(const fs::path& file) {
    // "progress.last-good.xml": still a ".xml", so the start-up clean-up knows its temp files.
    return file.parent_path() / (file.stem().string() + LAST_GOOD_MARK + file.extension().string());
}

bool ProgressDocument::load(const fs::path& file, Kind kind, int playerNumber,
                            std::string gradeFolder) {
    engine::core::FileRead read = engine::store::StoreCommit::readFile(file, engine::core::FileLimits::PROGRESS);
    // A missing file is reported as None, the same as a damaged one. ProgressProxy::loadUserXML()
    // takes None after a failed load as leave to lay down the template, and any other trouble as
    // an order to leave the file alone.
    trouble = read.trouble == engine::core::FileTrouble::Missing ? engine::core::FileTrouble::None : read.trouble;
    if (!read) {
        Trace::log("progress", "cannot read " + file.string() + ": it " + engine::core::describe(read.trouble) +
                                   "; the loaded progress stays");
        return false;
    }
    // load_buffer() empties its target before it parses, so parsing straight into doc would lose
    // the held progress on a bad file.
    pugi::xml_document fresh;
    std::string error;
    if (!parse(fresh, *read.text, &error)) {
        Trace::log("progress", "cannot parse " + file.string() + " (" + error + ")");
        if (!recover(file, fresh)) return false;
    }
    doc = std::move(fresh);
    loadedKind = kind;
    // The number counts only for a player copy; for a grade copy 0 is stored, whatever was passed
    // in.
    loadedPlayer = kind == Kind::PlayerCopy ? playerNumber : 0;
    loadedGrade = std::move(gradeFolder);
    return true;
}

// The damaged file is moved away before the last good one is looked for. So even when this returns
// false for want of a good version, the file's own name is free, and a copy that skips existing
// targets can fill it.
bool ProgressDocument::recover(const fs::path& file, pugi::xml_document& into) {
    // Kept for whoever looks into it later, under a name no earlier damaged copy has.
    const std::string stamp = std::to_string(static_cast<long long>(engine::core::Clock::current().epochMs()));
    fs::path aside = file;
    aside += DAMAGED_MARK + stamp;
    std::error_code ec;
    // rename() would silently replace an existing file, so a free name is searched first: the mark
    // and time alone, then with "-2", "-3" and so on. symlink_status() also sees a link whose
    // target is gone.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += DAMAGED_MARK + stamp + "-" + std::to_string(n);
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        Trace::log("progress", file.string() + " is damaged and cannot be kept aside; the loaded progress stays");
        return false;
    }
    const fs::path good = lastGoodOf(file);
    engine::core::FileRead last = engine::core::readRegularFile(good, engine::core::FileLimits::PROGRESS);
    if (!last || !parse(into, *last.text, nullptr)) {
        Trace::log("progress", file.string() + " is damaged; kept as " + aside.filename().string() +
                                   "; there is no last good version, so the loaded progress stays");
        return false;
    }
    // The good text goes back under the file's own name, so the next load reads it directly. If
    // that write fails, load() drops the tree already parsed here and keeps the old document.
    if (!engine::core::writeFileAtomic(file, *last.text)) return false;
    Trace::log("progress", file.string() + " is damaged; kept as " + aside.filename().string() +
                               "; its last good version is used");
    return true;
}

std::string ProgressDocument::text() const {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(out).str();
}

bool ProgressDocument::save(const fs::path& file) const {
    // After clear() the tree is empty, and writing it would wipe the progress in the file.
    if (loadedKind == Kind::None) {
        Trace::log("progress", "no progress document loaded; nothing written to " + file.string());
        return false;
    }
    // The file being replaced becomes the last good version when it parses (a damaged one
    // never replaces a good one). A link to it under the other name costs no copy, and the
    // atomic write below replaces the file's name, never its content in place.
    engine::core::FileRead current = engine::core::readRegularFile(file, engine::core::FileLimits::PROGRESS);
    pugi::xml_document check;
    if (current && parse(check, *current.text, nullptr)) {
        const fs::path good = lastGoodOf(file);
        fs::path temp = good;
        temp += ".tmp-" + std::to_string(::getpid());
        ::unlink(temp.c_str());
        // link() refuses a name that exists, so the link is made under the temp name and then
        // renamed over the old good copy in one step.
        bool kept = ::link(file.c_str(), temp.c_str()) == 0 && ::rename(temp.c_str(), good.c_str()) == 0;
        // When the good copy already is that file (a save that holds the file for its commit
        // saves it again before replacing it), the rename leaves the link where it was.
        ::unlink(temp.c_str());
        if (!kept) {
            ::unlink(temp.c_str());
            // Where no hard link can be made, the text read above is written out as a real copy
            // instead.
            kept = engine::core::writeFileAtomic(good, *current.text);
        }
        // A lost last good version is only traced; the save itself still goes ahead and decides
        // the result.
        if (!kept) Trace::log("progress", "the last good version of " + file.string() + " could not be kept");
    }
    return engine::store::StoreCommit::saveFile(file, text());
}

void ProgressDocument::clear() {
    doc.reset();
    loadedKind = Kind::None;
    loadedPlayer = 0;
    loadedGrade.clear();
}

// In pugixml, child() of an empty node is again an empty node, so the chain needs no checks, and a
// loop over the result runs zero times.
pugi::xml_node ProgressDocument::domains() const {
    return doc.child("progress").child("FW").child("domains");
}

pugi::xml_node ProgressDocument::firstDomain(std::string_view domain) const {
    for (pugi::xml_node d : domains().children("domain"))
        if (childText(d, "name") == domain) return d;
    return {};
}

// When the first domain of that name lacks the level, the search goes on in later domains of the
// same name.
pugi::xml_node ProgressDocument::firstLevel(std::string_view domain, std::string_view level) const {
    for (pugi::xml_node d : domains().children("domain")) {
        if (childText(d, "name") != domain) continue;
        for (pugi::xml_node l : d.child("levels").children("level"))
            if (childText(l, "levelName") == level) return l;
    }
    return {};
}

// The visitor may change a level's children but must not remove the level itself, because the loop
// steps on from that node.
void ProgressDocument::forEachLevel(std::string_view domain, std::string_view level,
                                    const std::function<void(pugi::xml_node)>& visit) const {
    for (pugi::xml_node d : domains().children("domain")) {
        if (childText(d, "name") != domain) continue;
        for (pugi::xml_node l : d.child("levels").children("level"))
            if (childText(l, "levelName") == level) visit(l);
    }
}

std::string ProgressDocument::childText(pugi::xml_node node, const char* name) {
    return node.child(name).text().get();
}

double ProgressDocument::childNumber(pugi::xml_node node, const char* name) {
    return NumberText::parse(node.child(name).text().get());
}

// An empty node is ignored, so callers can pass a lookup result unchecked. The old children are
// all removed first, so no earlier text is left beside the new value.
void ProgressDocument::setChildText(pugi::xml_node node, const char* name,
                                    std::string_view value) {
    if (!node) return;
    pugi::xml_node child = node.child(name);
    if (!child) child = node.append_child(name);
    while (child.first_child()) child.remove_child(child.first_child());
    // A string_view need not end in a zero byte, which set_value() requires, hence the temporary
    // string.
    if (!value.empty()) child.append_child(pugi::node_pcdata).set_value(std::string(value).c_str());
}

}  // namespace zumora
