/*
 * Turns a grade's stored progress files into level lists, totals and recommendations, and writes a
 * player's results back. Registration loads the grade copy and deals the recommendation bins;
 * loadUserXML() then puts the current player's copy into the same shared document. parseDocument()
 * rebuilds the cached domain list, table and names from the XML tree, and listeners are told by
 * notification. The level setters edit the tree only while the current player's copy is loaded,
 * then save and parse again. Some queries read the tree and others the cache, which leaves out
 * hidden levels, so their counts can differ.
 */
#include "model/ProgressProxy.h"

#include <cmath>

#include "model/AppConstants.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/StoredFiles.h"
#include "engine/core/Trace.h"
#include "maths/LevelXml.h"
#include "maths/NumberText.h"
#include "maths/Random.h"
#include "model/AppKeys.h"
#include "engine/store/StoreCommit.h"
#include "model/LocalStorage.h"
#include "model/SessionConstants.h"
#include "model/platform/PlatformMode.h"
#include "engine/core/RunState.h"

namespace zumora {
namespace fs = std::filesystem;
using engine::core::Trace;
using json = nlohmann::json;
using Kind = ProgressDocument::Kind;

// Static, so all proxy instances work on the same document, bins and current names; the run reset
// at the end empties them.
ProgressDocument ProgressProxy::progressConfig;
std::map<std::string, std::string> ProgressProxy::TopicsData;
// Bin number, then sub-bin number, then topics in the form "Domain:Level". The maps are ordered,
// so getNextReco() starts at the lowest bin.
std::map<int, std::map<int, std::vector<std::string>>> ProgressProxy::binHash;
std::string ProgressProxy::lastRecoGiven;
std::string ProgressProxy::curMacroLevlName;
std::string ProgressProxy::curMicroLevlName;
std::string ProgressProxy::curMacroDispName;

namespace {

// getNextReco() passes over a topic that has this many stars or more: 1 star is still recommended,
// 2 is not.
constexpr int kMasteredStars = 2;
// Bounds the random draws in getNextReco(), after which it takes the first candidate instead.
constexpr int kRandomPickTries = 100;

const std::string& gradeFolder() { return AppConstants::curGrade; }

std::string playerFolder(int player) { return "User" + std::to_string(player); }

// "User" + N + "/" + G + "/progress.xml": the player's file of the current grade.
std::string playerProgressPath() {
    return playerFolder(AppConstants::curUser) + "/" + gradeFolder() + "/" +
           ProgressProxy::PROGRESS_FILE;
}

std::string gradeFile(const std::string& grade, const char* file) { return grade + "/" + file; }

std::string installed(const std::string& relative) {
    return std::string(AppConstants::XML_PATH) + relative;
}

// Player operations pick "User1" for player 1 and "User2" for every other value.
std::string_view playerKey() {
    return AppConstants::curUser == 1 ? SessionConstants::PLAYER1 : SessionConstants::PLAYER2;
}

// Text of nothing but white space gives an empty string, and the early return keeps the length sum
// below from working with npos.
std::string trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    std::size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}

// Gives nothing both for an unreadable file and for bad JSON. With exceptions turned off,
// json::parse() marks a bad text as discarded instead of throwing, so that mark has to be tested.
std::optional<json> readJsonFile(const std::string& storage) {
    auto read = engine::store::StoreCommit::readFile(engine::core::AppFolders::data() / storage,
                                                     engine::core::FileLimits::LIST);
    if (!read) {
        Trace::log("progress", storage + " " + engine::core::describe(read.trouble));
        return std::nullopt;
    }
    const std::optional<std::string>& text = read.text;
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        Trace::log("progress", "cannot parse " + storage);
        return std::nullopt;
    }
    return parsed;
}

// A bin-list "levelnumber" such as "4.2.1": its bin and sub-bin numbers.
std::optional<std::pair<int, int>> binAndSubBin(const std::string& levelNumber) {
    // "4.2.1" gives bin 4 and sub-bin 2: the dots stand at 1 and 3, so the second part is one
    // character long. "4.2" gives the same pair, and "4" gives nothing because it has no dot.
    std::size_t first = levelNumber.find('.');
    if (first == std::string::npos) return std::nullopt;
    std::size_t second = levelNumber.find('.', first + 1);
    double bin = NumberText::parse(std::string_view(levelNumber).substr(0, first));
    double sub = NumberText::parse(std::string_view(levelNumber).substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    // Both numbers must be whole and from 1 to a million, which keeps the casts to int in range. A
    // NaN fails too, since it never equals its own floor.
    if (bin < 1 || sub < 1 || bin != std::floor(bin) || sub != std::floor(sub) || bin > 1e6 ||
        sub > 1e6)
        return std::nullopt;
    return std::make_pair(static_cast<int>(bin), static_cast<int>(sub));
}

// Accepts a number stored as text as well; a missing field or another type counts as 0, so a sum
// can start from a record that has no such field.
double recordNumber(const json& record, const char* field) {
    auto it = record.find(field);
    if (it == record.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return NumberText::parse(it->get<std::string>());
    return 0;
}

// Whole numbers stay whole in the stored record, so readers see 30, not 30.0.
json recordValue(double v) {
    // The limit lies just under 2 to the power 53, up to which a double holds each whole number
    // exactly, and well inside long long. So 30.0 is stored as 30, while 12.5 and an infinity stay
    // doubles.
    if (v == std::floor(v) && std::fabs(v) < 9e15) return static_cast<long long>(v);
    return v;
}

}  // namespace

ProgressProxy::ProgressProxy() : Proxy(NAME) {}

void ProgressProxy::notify(std::string_view name, json body) {
    sendNotification(std::string(name), std::move(body));
}

void ProgressProxy::onRegister() {
    // A hosted run leaves here with an empty document, without bins being built and without the
    // loaded notification.
    if (AppConstants::isHosted()) {
        progressConfig.clear();
        return;
    }
    auto self = weak_from_this().lock();  // a listener may register a new proxy before we return
    const std::string grade = gradeFolder();
    // With false, files already in the data folder are kept, so a restart does not undo changes to
    // the grade copy or the lists.
    for (const char* file : {PROGRESS_FILE, BIN_LIST_FILE, TOPIC_LIST_FILE})
        copyProgressFile(false, installed(gradeFile(grade, file)), gradeFile(grade, file));
    readXMLFile(gradeFile(grade, PROGRESS_FILE), Kind::GradeCopy, 0, grade);
    // Has to follow the copies, because it reads the lists from the data folder, and to precede
    // the notification, so that a listener asking for a recommendation finds the bins dealt.
    buildBins();
    parseProgressConfig(true);
}

// AppConstants must already name the player and grade. When the file cannot be loaded, the
// document held before is parsed again and the notification still goes out; unless that document
// is this player's copy, playerCopyIsCurrent() then refuses the level setters.
void ProgressProxy::loadUserXML() {
    auto self = weak_from_this().lock();
    const std::string path = playerProgressPath();
    if (AppConstants::curUser != 1 && AppConstants::curUser != 2)
        Trace::log("progress", "player progress asked for without a current player");
    copyProgressFile(false, installed(path), path);
    if (!readXMLFile(path, Kind::PlayerCopy, AppConstants::curUser, gradeFolder()) &&
        progressConfig.loadTrouble() == engine::core::FileTrouble::None) {
        // Damaged with no last good version, and kept aside: the player starts the grade again
        // from its template rather than play into the grade copy, where nothing is saved.
        if (copyProgressFile(false, installed(path), path))
            readXMLFile(path, Kind::PlayerCopy, AppConstants::curUser, gradeFolder());
    }
    parseUserProgressConfig(true);
}

bool ProgressProxy::readXMLFile(const std::string& path, Kind kind, int player,
                                const std::string& grade) {
    return progressConfig.load(engine::core::AppFolders::data() / path, kind, player, grade);
}

bool ProgressProxy::writeXMLFile(const std::string& path) {
    return progressConfig.save(engine::core::AppFolders::data() / path);
}

namespace {
// Copies a progress file over another, through a temp file, only when the source read whole
// and parsed; otherwise the target stays as it was.
bool copyWholeFile(const fs::path& source, const fs::path& target, const std::string& what) {
    auto text = engine::store::StoreCommit::readFile(source, engine::core::FileLimits::PROGRESS).text;
    if (!text) {
        Trace::log("progress", "missing " + what);
        return false;
    }
    bool sound = true;
    // The source's extension picks the check: ".xml" goes through the progress parser, everything
    // else must be valid JSON. Checking before the save keeps a broken source from replacing a
    // working target.
    if (source.extension() == ".xml") {
        pugi::xml_document check;
        sound = ProgressDocument::parse(check, *text, nullptr);
    } else {
        sound = !json::parse(*text, nullptr, false).is_discarded();
    }
    if (!sound) {
        Trace::log("progress", "broken " + what);
        return false;
    }
    return engine::store::StoreCommit::saveFile(target, std::move(*text));
}
}  // namespace

// True means that the target is there, not that it was copied: without reset, an existing target
// is left alone and its content is not looked at.
bool ProgressProxy::copyProgressFile(bool reset, const std::string& source,
                                     const std::string& storage) {
    const fs::path target = engine::core::AppFolders::data() / storage;
    if (!reset && engine::store::StoreCommit::exists(target)) return true;
    return copyWholeFile(engine::core::AppFolders::install() / source, target,
                         "installed file " + source + "; " + storage + " left as it was");
}

// Joins two lists. If the topic list maps "T1" to "Add:L2" and a bin entry has topics "T1" and
// levelnumber "4.2.1", then "Add:L2" lands in binHash[4][2]. Both maps are emptied first, so
// nothing from another grade stays; if a list cannot be read the bins stay empty and getNextReco()
// falls back to a random level.
void ProgressProxy::buildBins() {
    TopicsData.clear();
    binHash.clear();
    const std::string grade = gradeFolder();
    auto topics = readJsonFile(gradeFile(grade, TOPIC_LIST_FILE));
    if (topics && topics->is_object()) {
        for (auto it = topics->begin(); it != topics->end(); ++it)
            if (it.value().is_string()) TopicsData[it.key()] = trim(it.value().get<std::string>());
    }
    auto bins = readJsonFile(gradeFile(grade, BIN_LIST_FILE));
    if (!bins || !bins->is_array()) return;
    for (const json& entry : *bins) {
        if (!entry.is_object()) continue;
        auto topic = entry.find("topics");
        auto number = entry.find("levelnumber");
        if (topic == entry.end() || !topic->is_string() || number == entry.end() ||
            !number->is_string())
            continue;
        auto named = TopicsData.find(topic->get<std::string>());
        auto place = binAndSubBin(number->get<std::string>());
        if (named == TopicsData.end() || !place) {
            Trace::log("progress", "bin list entry " + topic->get<std::string>() + " skipped");
            continue;
        }
        // Missing bins and sub-bins are created here, and topics keep the order of the bin list
        // within their sub-bin.
        binHash[place->first][place->second].push_back(named->second);
    }
    // Deal each bin's sub-bin lists out again to its sub-bin numbers in a random order.
    for (auto& [bin, subBins] : binHash) {
        // Whole lists change places, but only inside their bin. With sub-bin 1 holding A and
        // sub-bin 2 holding B and C, the result may be 1 with B and C and 2 with A. The deal below
        // relies on getting back as many lists as it handed in.
        std::vector<std::vector<std::string>> lists;
        for (auto& [sub, list] : subBins) lists.push_back(std::move(list));
        std::vector<std::vector<std::string>> dealt = Random::shuffleArray(lists);
        std::size_t next = 0;
        for (auto& [sub, list] : subBins) list = std::move(dealt[next++]);
    }
}

// The cache is a snapshot: an edit of the tree shows in it only after this has run again.
void ProgressProxy::parseDocument() {
    domains.clear();
    domainTable.clear();
    domainNames.clear();
    // Only a player copy refreshes the star lists in AppConstants; after a grade copy is parsed
    // they keep their earlier content.
    const bool player = progressConfig.kind() == Kind::PlayerCopy;
    std::vector<std::string> starLevels[4];
    for (pugi::xml_node d : progressConfig.domains().children("domain")) {
        auto vo = std::make_shared<DomainVO>();
        vo->domainName = ProgressDocument::childText(d, "name");
        vo->disp = ProgressDocument::childText(d, "disp");
        vo->status = ProgressDocument::childText(d, "status");
        double stars = 0;
        int levelCount = 0;
        for (pugi::xml_node l : d.child("levels").children("level")) {
            // Counted before the hidden test, so a hidden level still adds 3 to the total. Four
            // levels, one of them hidden and the others with 3, 2 and 0 stars, give 5 of 12.
            ++levelCount;
            MicroLevelVO level;
            level.levelXml = ProgressDocument::childText(l, "levelXml");
            if (level.levelXml.empty()) continue;  // hidden level
            level.levelName = ProgressDocument::childText(l, "levelName");
            level.status = ProgressDocument::childText(l, "status");
            level.stars = ProgressDocument::childNumber(l, "stars");
            level.coins = ProgressDocument::childNumber(l, "coins");
            level.score = ProgressDocument::childNumber(l, "score");
            stars += level.stars;
            // The range and whole-number tests protect the index into the four lists. A level with
            // 2.5 or 4 stars goes into no list but still adds to the domain's sum.
            if (player && level.stars >= 0 && level.stars <= 3 && level.stars == std::floor(level.stars))
                starLevels[static_cast<int>(level.stars)].push_back(vo->domainName + ":" + level.levelName);
            vo->microLevels.push_back(std::move(level));
        }
        vo->currentStars = NumberText::shortest(stars);
        vo->totalStars = NumberText::shortest(3.0 * levelCount);
        // A domain with no visible level is left out, so each cached domain has at least one
        // level. getRandomMicro() depends on that when it picks an index.
        if (vo->microLevels.empty()) continue;
        domains.push_back(vo);
        domainNames.push_back(vo->domainName);
        // When a name occurs twice, the list and the names hold both domains, but the table keeps
        // the later one.
        domainTable[vo->domainName] = vo;
    }
    if (player) {
        AppConstants::star0Levels = std::move(starLevels[0]);
        AppConstants::star1Levels = std::move(starLevels[1]);
        AppConstants::star2Levels = std::move(starLevels[2]);
        AppConstants::star3Levels = std::move(starLevels[3]);
    }
}

// Differs from parseUserProgressConfig() only in the notification it sends; with noteFlag false
// the cache is refreshed silently.
void ProgressProxy::parseProgressConfig(bool noteFlag) {
    parseDocument();
    if (noteFlag) notify(AppConstants::PROGRESS_PROXY_LOADED);
}

void ProgressProxy::parseUserProgressConfig(bool noteFlag) {
    parseDocument();
    if (noteFlag) notify(AppConstants::USER_PROGRESS_LOADED);
}

// Here starText is the sum of scores over the number of visible levels: scores 1, 0 and 1 give
// "2/3". getAllMacroLevels() fills the same field with stars over three per level.
json ProgressProxy::getMacroLevels(bool notificationFlag) {
    json records = json::array();
    for (const auto& d : domains) {
        double scores = 0;
        for (const auto& level : d->microLevels)
            scores += ProgressDocument::childNumber(
                progressConfig.firstLevel(d->domainName, level.levelName), "score");
        records.push_back({{"name", d->domainName},
                           {"starText", NumberText::shortest(scores) + "/" +
                                            NumberText::shortest(static_cast<double>(d->microLevels.size()))},
                           {"lockStatus", d->status},
                           {"disp", d->disp}});
    }
    if (notificationFlag) {
        auto self = weak_from_this().lock();
        notify(AppConstants::SET_MACRO_LEVELS, records);
    }
    return records;
}

// In MICRO mode the domain name is ignored and the list comes from MICRO_DATA, with an "xml" field
// and no "score". Otherwise an unknown domain sends an empty array, so listeners get an answer
// either way.
void ProgressProxy::getMicroLevels(const std::string& domainName) {
    auto self = weak_from_this().lock();
    json records = json::array();
    if (AppConstants::PLATFORM_MODE == PlatformMode::MICRO) {
        for (const auto& entry : AppConstants::MICRO_DATA)
            records.push_back({{"name", entry.microno},
                               {"xml", entry.xmlPath},
                               {"stars", entry.currentStars},
                               {"lockStatus", entry.status}});
    } else if (auto it = domainTable.find(domainName); it != domainTable.end()) {
        for (const auto& level : it->second->microLevels)
            records.push_back({{"name", level.levelName},
                               {"stars", level.stars},
                               {"score", level.score},
                               {"lockStatus", level.status}});
    }
    notify(AppConstants::SET_MICRO_LEVELS, std::move(records));
}

// Player and grade must both match, so after curUser or curGrade changes, level writes are refused
// until loadUserXML() has loaded the matching file.
bool ProgressProxy::playerCopyIsCurrent(std::string_view what) const {
    if (progressConfig.isPlayerCopy(AppConstants::curUser, gradeFolder())) return true;
    // Writing now would put the grade catalogue (or another child's file) over this
    // player's progress.
    Trace::log("progress", std::string(what) + " ignored: the current player's progress is not loaded");
    return false;
}

// The path is built from the current player and grade, not from the loaded document, so a caller
// must have passed playerCopyIsCurrent() first. Parsing again brings the cache in line with the
// edited tree.
void ProgressProxy::writeProgressXML() {
    auto self = weak_from_this().lock();
    writeXMLFile(playerProgressPath());
    parseProgressConfig(true);
}

void ProgressProxy::setLevelValue(const char* element, const std::string& domain,
                                  const std::string& level, double value) {
    if (!playerCopyIsCurrent(element)) return;
    // NaN and infinity are stopped before they become text in the file, where they would spoil
    // later sums.
    if (!std::isfinite(value)) {
        Trace::log("progress", std::string(element) + " ignored: not a finite number");
        return;
    }
    const std::string text = NumberText::shortest(value);
    // Each level of that name in each domain of that name gets the value. Names that match nothing
    // change nothing, though the file is still written and the notification sent.
    progressConfig.forEachLevel(domain, level, [&](pugi::xml_node l) {
        ProgressDocument::setChildText(l, element, text);
    });
    writeProgressXML();
}

// Overwrites the stored number, even with a lower one, and does not limit it to 0 to 3. A caller
// that wants to keep the best result has to compare with getCurrentStars() first.
void ProgressProxy::setStars(const std::string& domain, const std::string& level, double stars) {
    setLevelValue("stars", domain, level, stars);
}

void ProgressProxy::setScore(const std::string& domain, const std::string& level, double score) {
    setLevelValue("score", domain, level, score);
}

// These are the coins of a single level; the player's running total is separate and grows through
// addToGlobalCoins().
void ProgressProxy::setCoins(const std::string& domain, const std::string& level, double coins) {
    setLevelValue("coins", domain, level, coins);
}

// An empty level name unlocks the domain itself, and only the first of that name; an unknown
// domain gives an empty node, which setChildText() ignores.
void ProgressProxy::unlockLevel(const std::string& domain, const std::string& level) {
    if (!playerCopyIsCurrent("unlock")) return;
    if (level.empty()) {
        ProgressDocument::setChildText(progressConfig.firstDomain(domain), "status", UNLOCKED);
    } else {
        for (pugi::xml_node d : progressConfig.domains().children("domain")) {
            if (ProgressDocument::childText(d, "name") != domain) continue;
            for (pugi::xml_node l : d.child("levels").children("level")) {
                if (ProgressDocument::childText(l, "levelName") != level) continue;
                ProgressDocument::setChildText(l, "status", UNLOCKED);
                // Leaves the inner loop only: the first match in this domain is enough, but later
                // domains of the same name are still searched.
                break;
            }
        }
    }
    writeProgressXML();
}

// The name comes back as a copy, so it stays valid while unlockLevel() causes domainNames to be
// rebuilt. After the last domain nothing is unlocked.
void ProgressProxy::unlockNextMacroLevel() {
    if (auto next = getNextMacroLevelName()) unlockLevel(*next);
}

// Stays inside the current domain: on its last visible level nothing is unlocked, and the next
// domain needs unlockNextMacroLevel().
void ProgressProxy::unlockNextMicroLevel() {
    if (auto next = getNextMicroLevelName()) unlockLevel(curMacroLevlName, *next);
}

// Keeps two totals, one in the student record, stored at once, and one in the player's document. A
// negative amount lowers both.
void ProgressProxy::addToGlobalCoins(double coins) {
    if (AppConstants::curUser != 1 && AppConstants::curUser != 2)
        Trace::log("progress", "coins added without a current player go to slot 2");
    if (!std::isfinite(coins)) {
        Trace::log("progress", "coins ignored: not a finite number");
        return;
    }
    // A missing record is not created here; the coins then count only in the document, if a player
    // copy is loaded.
    if (auto record = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, playerKey());
        record && record->is_object()) {
        (*record)["globalCoins"] = recordValue(recordNumber(*record, "globalCoins") + coins);
        LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, playerKey(), *record);
    }
    // The running total at the root of the player's file; carried to disk by the next save.
    if (progressConfig.kind() != Kind::PlayerCopy) return;
    pugi::xml_node root = progressConfig.document().child("progress");
    if (!root) return;
    // Grows from the document's own old total, not from the record's, so the two need not be
    // equal.
    double total = ProgressDocument::childNumber(root, "globalCoins") + coins;
    ProgressDocument::setChildText(root, "globalCoins", NumberText::shortest(total));
}

// Reads the total from the student record, not the one at the root of the progress document.
double ProgressProxy::getGlobalCoins() const {
    if (AppConstants::curUser != 1 && AppConstants::curUser != 2) return 0;
    auto record = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, playerKey());
    return record && record->is_object() ? recordNumber(*record, "globalCoins") : 0;
}

// Has three cases. Domain and level give the value of the first match; a domain alone gives the
// sum over the first domain of that name; neither gives the sum over the whole document. With
// stars 3, 2 and 0 in "Add", the domain gives 5 and its second level 2. A level without a domain
// gives 0. The tree is read directly, so hidden levels count.
double ProgressProxy::sumOf(const char* element, const std::string& domain,
                            const std::string& level) const {
    if (!level.empty()) {
        if (domain.empty()) return 0;
        return ProgressDocument::childNumber(progressConfig.firstLevel(domain, level), element);
    }
    pugi::xml_node only = domain.empty() ? pugi::xml_node() : progressConfig.firstDomain(domain);
    // In the loop below an empty node stands for all domains, so an unknown domain has to leave
    // here or it would return the sum of the whole document.
    if (!domain.empty() && !only) return 0;
    double sum = 0;
    for (pugi::xml_node d : progressConfig.domains().children("domain")) {
        // Compares nodes, not names, so a second domain of the same name is not added.
        if (only && d != only) continue;
        for (pugi::xml_node l : d.child("levels").children("level"))
            sum += ProgressDocument::childNumber(l, element);
    }
    return sum;
}

double ProgressProxy::getCurrentStars(const std::string& domain, const std::string& level) const {
    return sumOf("stars", domain, level);
}

double ProgressProxy::getCurrentScore(const std::string& domain, const std::string& level) const {
    return sumOf("score", domain, level);
}

double ProgressProxy::getCurrentCoins(const std::string& domain, const std::string& level) const {
    return sumOf("coins", domain, level);
}

// If "Add" holds "L1" twice, with 3 stars and then 1, this gives 3 + 3 = 6, where
// getCurrentStars() for that domain gives 4.
double ProgressProxy::sumOfFirstMatches(const char* element) const {
    // Each level element counts with the value of the first level of its names, so a
    // name that stands twice counts the first one's value twice (the leaderboard's totals).
    double sum = 0;
    for (pugi::xml_node d : progressConfig.domains().children("domain"))
        for (pugi::xml_node l : d.child("levels").children("level"))
            sum += sumOf(element, ProgressDocument::childText(d, "name"),
                         ProgressDocument::childText(l, "levelName"));
    return sum;
}

double ProgressProxy::getTotalStars() const { return sumOfFirstMatches("stars"); }

double ProgressProxy::getTotalCoins() const { return sumOfFirstMatches("coins"); }

// No value means that a name was empty or the level does not exist; a level that merely lacks the
// element gives an empty string.
std::optional<std::string> ProgressProxy::getProperty(const std::string& name,
                                                      const std::string& domain,
                                                      const std::string& level) const {
    if (name.empty() || domain.empty() || level.empty()) return std::nullopt;
    pugi::xml_node l = progressConfig.firstLevel(domain, level);
    if (!l) return std::nullopt;
    return ProgressDocument::childText(l, name.c_str());
}

// Counts from 1 in the tree, including domains without a visible level, which the cached lists
// leave out. 0 means not found.
int ProgressProxy::getMacroNumber(const std::string& domain) const {
    if (domain.empty()) return 0;
    int position = 0;
    for (pugi::xml_node d : progressConfig.domains().children("domain")) {
        ++position;
        if (ProgressDocument::childText(d, "name") == domain) return position;
    }
    return 0;
}

// Counts from 1 among visible levels only: with a hidden level first, then "L1" and "L2", "L2" is
// number 2.
int ProgressProxy::getMicroNumber(const std::string& domain, const std::string& level) const {
    auto it = domainTable.find(domain);
    if (it == domainTable.end()) return 0;
    const auto& levels = it->second->microLevels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].levelName == level) return static_cast<int>(i) + 1;
    return 0;
}

// Nothing is returned both when the current level is the last one and when the current names are
// not found. Hidden levels are stepped over, since the cache does not hold them.
std::optional<std::string> ProgressProxy::getNextMicroLevelName() const {
    auto it = domainTable.find(curMacroLevlName);
    if (it == domainTable.end()) return std::nullopt;
    const auto& levels = it->second->microLevels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].levelName == curMicroLevlName)
            return i + 1 < levels.size() ? std::optional(levels[i + 1].levelName) : std::nullopt;
    return std::nullopt;
}

// Goes by the cached names, so a domain without visible levels is never offered as the next one.
std::optional<std::string> ProgressProxy::getNextMacroLevelName() const {
    for (std::size_t i = 0; i < domainNames.size(); ++i)
        if (domainNames[i] == curMacroLevlName)
            return i + 1 < domainNames.size() ? std::optional(domainNames[i + 1]) : std::nullopt;
    return std::nullopt;
}

// For a repeated name the later record replaces the earlier one but keeps its place, so each name
// appears once, at the position of its first domain.
json ProgressProxy::getAllMacroLevels() const {
    json records = json::array();
    for (const auto& d : domains) {
        json record = {{"name", d->domainName},
                       {"starText", d->currentStars + "/" + d->totalStars},
                       {"lockStatus", d->status},
                       {"disp", d->disp}};
        auto same = std::find_if(records.begin(), records.end(),
                                 [&](const json& r) { return r["name"] == d->domainName; });
        if (same != records.end()) *same = std::move(record);
        else records.push_back(std::move(record));
    }
    return records;
}

// An empty domain name lists the levels of all domains; a level name that occurs again is listed
// once, at its first position.
json ProgressProxy::getAllMicroLevels(const std::string& domain) const {
    json records = json::array();
    for (const auto& d : domains) {
        if (!domain.empty() && d->domainName != domain) continue;
        for (const auto& level : d->microLevels) {
            auto same = std::find_if(records.begin(), records.end(),
                                     [&](const json& r) { return r["name"] == level.levelName; });
            if (same == records.end()) records.push_back({{"name", level.levelName}});
        }
        if (!domain.empty()) break;  // the first domain of that name only
    }
    return records;
}

// Uses the same "Domain:Level" form as the topics in the bins and the star lists. Repeated names
// are kept.
std::vector<std::string> ProgressProxy::getAllMacroMicroNames() const {
    std::vector<std::string> names;
    for (const auto& d : domains)
        for (const auto& level : d->microLevels) names.push_back(d->domainName + ":" + level.levelName);
    return names;
}

std::optional<std::string> ProgressProxy::getRandomMacro() const {
    if (domains.empty()) return std::nullopt;
    return domains[LevelXml::pickIndex(domains.size())]->domainName;
}

// An unknown domain falls back to the first one, so nothing is returned only when no domain is
// cached at all.
std::optional<std::string> ProgressProxy::getRandomMicro(const std::string& domain) const {
    if (domains.empty()) return std::nullopt;
    auto it = std::find_if(domains.begin(), domains.end(),
                           [&](const auto& d) { return d->domainName == domain; });
    const DomainVO& d = it != domains.end() ? **it : *domains.front();
    return d.microLevels[LevelXml::pickIndex(d.microLevels.size())].levelName;
}

// Picks the first topic, from the lowest bin and sub-bin up, that has fewer than 2 stars and is
// not the one given last. If a sub-bin starts with "Add:L1" and "Add:L2", both unmastered and with
// no earlier candidate, the calls alternate between them as long as the student record stores the
// last one. With no such topic a random level is chosen.
std::optional<std::string> ProgressProxy::getNextReco() {
    auto record = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, playerKey());
    const bool stored = record && record->is_object();
    // Without a stored topic this stays empty, and an empty optional differs from each string, so
    // no candidate is ruled out.
    std::optional<std::string> last;
    if (stored) {
        auto it = record->find("lastRecoGiven");
        if (it != record->end() && it->is_string()) last = it->get<std::string>();
    }
    // A topic that names no level of the document has 0 stars.
    auto starsOf = [this](const std::string& topic) {
        // Split at the first colon: "Add:L1" asks for the stars of level "L1" in domain "Add".
        std::size_t colon = topic.find(':');
        if (colon == std::string::npos) return 0.0;
        return getCurrentStars(topic.substr(0, colon), topic.substr(colon + 1));
    };
    std::optional<std::string> reco;
    for (const auto& [bin, subBins] : binHash) {
        // The sub-bins are visited in order; since the stars do not change during the call,
        // a second pass over them could find nothing the first did not.
        for (const auto& [sub, topics] : subBins) {
            for (const auto& topic : topics) {
                if (starsOf(topic) < kMasteredStars && topic != last) {
                    reco = topic;
                    break;
                }
            }
            if (reco) break;
        }
        if (reco) break;
    }
    if (!reco) {
        // Any playable level other than the last one; the only level when it is the last one.
        std::vector<std::string> others;
        for (const auto& d : domains) {
            auto first = std::find_if(domains.begin(), domains.end(),
                                      [&](const auto& e) { return e->domainName == d->domainName; });
            if (first->get() != d.get()) continue;  // levels a random pick can reach
            for (const auto& level : d->microLevels) {
                std::string text = d->domainName + ":" + level.levelName;
                if (text != last) others.push_back(text);
            }
        }
        // Each cached domain has a level, so with domains present an empty list means that the
        // only level is the last one given. So last surely holds a value when it is reused below.
        if (others.empty()) {
            if (domains.empty()) {
                Trace::log("progress", "no playable level to recommend");
                return std::nullopt;
            }
            reco = last;
        }
        // Draws a domain first and then a level in it, so a level in a small domain comes up more
        // often than one in a large domain. Both picks have a value, because domains is not empty
        // here.
        for (int i = 0; !reco && i < kRandomPickTries; ++i) {
            std::string domain = *getRandomMacro();
            std::string text = domain + ":" + *getRandomMicro(domain);
            if (text != last) reco = text;
        }
        // The list has an entry here, since the empty case above has either returned or already
        // set reco.
        if (!reco) reco = others.front();
    }
    lastRecoGiven = *reco;
    // The next call reads the last topic from this record, not from lastRecoGiven, so without a
    // record it may give the same topic again.
    if (stored) {
        (*record)["lastRecoGiven"] = *reco;
        LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, playerKey(), *record);
    }
    return reco;
}

// "get" loads the grade copy, first laying it down if it is missing; "reset" overwrites it from
// the installed file before loading; "set" writes it out. Any other word only parses. After "get"
// or "reset" the grade copy is in the shared document, so the level setters are refused until
// loadUserXML() runs.
void ProgressProxy::updateAppProgressConfig(const std::string& todo, bool parse, bool noteFlag) {
    auto self = weak_from_this().lock();
    const std::string grade = gradeFolder();
    const std::string path = gradeFile(grade, PROGRESS_FILE);
    if (todo == "get" || todo == "reset") {
        copyProgressFile(todo == "reset", installed(path), path);
        readXMLFile(path, Kind::GradeCopy, 0, grade);
    } else if (todo == "set") {
        // Without this test a loaded player's copy would be written over the grade's catalogue.
        if (progressConfig.isGradeCopy(grade)) writeXMLFile(path);
        else Trace::log("progress", "grade copy not written: another document is loaded");
    }
    if (parse) parseProgressConfig(noteFlag);
}

// Works on the files only: a player copy already in memory stays as it is until it is loaded
// again. In a universal build the current grade may be in the list twice, and the second round
// just repeats the copy.
void ProgressProxy::resetPlayerFiles(int player) {
    std::vector<std::string> grades{gradeFolder()};
    if (AppConstants::isUniversal)
        for (int g = 1; g <= 5; ++g) grades.push_back("Grade - " + std::to_string(g));
    for (const auto& grade : grades) {
        const std::string gradeCopy = gradeFile(grade, PROGRESS_FILE);
        // For player 1 and "Grade - 3" this is "User1/Grade - 3/progress.xml", beside the grade
        // copy "Grade - 3/progress.xml".
        const std::string playerCopy = playerFolder(player) + "/" + gradeCopy;
        // The grade copy is both players' catalogue and carries the content update's changes:
        // it stays, and the slot starts again from it, as unplayed as the installed template.
        // Without a stored grade copy (or with a broken one) the template serves.
        const fs::path stored = engine::core::AppFolders::data() / gradeCopy;
        if (engine::store::StoreCommit::exists(stored) &&
            copyWholeFile(stored, engine::core::AppFolders::data() / playerCopy,
                          "grade copy " + gradeCopy + "; " + playerCopy + " reset from its template"))
            continue;
        // Needs true: the player's old file normally exists, and without reset it would be kept.
        copyProgressFile(true, installed(playerCopy), playerCopy);
    }
}

void ProgressProxy::resetProgressXML1() { resetPlayerFiles(1); }

void ProgressProxy::resetProgressXML2() { resetPlayerFiles(2); }

namespace {
// No grade copy, topic list, bins or current level is carried into the next run.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("ProgressProxy", engine::core::RunState::Depth::Game, [] {
        // Sets the kind back to None, so save() and the level setters refuse to write until the
        // next run has loaded a file.
        ProgressProxy::progressConfig.clear();
        ProgressProxy::TopicsData.clear();
        ProgressProxy::binHash.clear();
        ProgressProxy::lastRecoGiven.clear();
        ProgressProxy::curMacroLevlName.clear();
        ProgressProxy::curMicroLevlName.clear();
        ProgressProxy::curMacroDispName.clear();
    });
}  // namespace

}  // namespace zumora
