#pragma once
#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/StoredFiles.h"

namespace zumora {

// The one progress document the progress proxy holds, and which file it came from: the
// grade copy of a grade, or a player's copy of a grade. Keeping that explicit is what keeps
// a save from writing the grade catalogue over a child's progress (or the other way round).
// It also owns the file's text form, which the shipped files and the content update share:
// two-space indent, empty-element tags, no declaration, unknown elements kept in place.
class ProgressDocument {
public:
    enum class Kind { None, GradeCopy, PlayerCopy };

    Kind kind() const { return loadedKind; }
    // The player number of a loaded player copy (0 otherwise).
    int player() const { return loadedPlayer; }
    // The grade folder ("Grade - 3") of the loaded document (empty when none).
    const std::string& grade() const { return loadedGrade; }
    bool isGradeCopy(std::string_view gradeFolder) const;
    bool isPlayerCopy(int playerNumber, std::string_view gradeFolder) const;

    // Reads and parses the file; only a file that read whole and parsed replaces the
    // document held before (a failed load keeps it, and says why in the trace). A file that
    // reads but does not parse is damaged: it is kept aside under a name of its own
    // (DAMAGED_MARK and the time) and its last good version, when there is one, takes its
    // place and is loaded. A file that cannot be read (not a plain file, a link, too large,
    // refused by the system) is left as it is: loadTrouble() says why.
    bool load(const std::filesystem::path& file, Kind kind, int playerNumber,
              std::string gradeFolder);
    // Writes the document in its text form, atomically (a kill leaves old or new, whole).
    // The file it replaces, when it parses, is kept first as its last good version.
    bool save(const std::filesystem::path& file) const;
    // Why the last load could not read its file (None when it read, also when it was damaged).
    engine::core::FileTrouble loadTrouble() const { return trouble; }

    // What is put between a progress file's name and its extension for its last good version.
    static inline constexpr const char* LAST_GOOD_MARK = ".last-good";
    // What is added to a damaged progress file's name, before the time, when it is kept aside.
    static inline constexpr const char* DAMAGED_MARK = ".damaged-";
    // The last good version kept beside a progress file.
    static std::filesystem::path lastGoodOf(const std::filesystem::path& file);
    // Forgets the document (hosted runs hold none).
    void clear();

    // The document in its file's text form.
    std::string text() const;
    pugi::xml_document& document() { return doc; }
    const pugi::xml_document& document() const { return doc; }
    // progress/FW/domains, or an empty node.
    pugi::xml_node domains() const;

    // The first level of that name in the domains of that name, in file order.
    pugi::xml_node firstLevel(std::string_view domain, std::string_view level) const;
    // The first domain of that name.
    pugi::xml_node firstDomain(std::string_view domain) const;
    // Every level of that name in every domain of that name (setters change them all).
    void forEachLevel(std::string_view domain, std::string_view level,
                      const std::function<void(pugi::xml_node)>& visit) const;

    // Text of the named child; "" when missing or empty.
    static std::string childText(pugi::xml_node node, const char* name);
    // Number of the named child; 0 when missing, empty or unreadable.
    static double childNumber(pugi::xml_node node, const char* name);
    // Sets the named child's text, appending the child last when missing. An empty value
    // leaves the element without children, so it is written as <name />.
    static void setChildText(pugi::xml_node node, const char* name, std::string_view value);

    // Parses progress text with the options every reader of progress files uses.
    static bool parse(pugi::xml_document& into, std::string_view text, std::string* error);

private:
    // Keeps a damaged file aside and loads its last good version in its place, if any.
    bool recover(const std::filesystem::path& file, pugi::xml_document& into);

    pugi::xml_document doc;
    engine::core::FileTrouble trouble = engine::core::FileTrouble::None;
    Kind loadedKind = Kind::None;
    int loadedPlayer = 0;
    std::string loadedGrade;
};

}  // namespace zumora
