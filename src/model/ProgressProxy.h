#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mvc/Proxy.h"
#include "model/ProgressDocument.h"
#include "model/vo/DomainVO.h"

namespace zumora {

// The model of a child's progress in one grade: it copies the grade's files from the
// installed app into app storage, holds the grade catalogue or the current player's progress
// file, answers the maps with their lists, writes every scored level back to the player's
// file and picks the next recommended level from the grade's topic bins.
//
// Notifications go out synchronously, and their receivers may register a new proxy (which
// removes this one) before the call returns; every sending method keeps this instance alive
// until it returns and touches nothing after its last notification.
class ProgressProxy : public engine::mvc::Proxy,
                      public std::enable_shared_from_this<ProgressProxy> {
public:
    static constexpr const char* NAME = "ProgressProxy";
    // Asks for the current player's copy; answered by "user_progress_loaded".
    static constexpr const char* LOAD_USER_PROGRESS = "loadUserProgress";
    // The two lists of a grade beside its progress file.
    static constexpr const char* PROGRESS_FILE = "progress.xml";
    static constexpr const char* BIN_LIST_FILE = "productfile.txt";
    static constexpr const char* TOPIC_LIST_FILE = "topiclist.txt";
    static constexpr const char* UNLOCKED = "unlocked";

    // The one loaded document (grade copy or the current player's copy) and which it is.
    static ProgressDocument progressConfig;
    // Topic key -> "Domain:Level", values trimmed.
    static std::map<std::string, std::string> TopicsData;
    // Bin number -> sub-bin number -> "Domain:Level" texts in file order. The sub-bin lists
    // are dealt to the sub-bin numbers in a random order at each registration.
    static std::map<int, std::map<int, std::vector<std::string>>> binHash;
    static std::string lastRecoGiven;
    static std::string curMacroLevlName;
    static std::string curMicroLevlName;
    static std::string curMacroDispName;

    ProgressProxy();

    // Standalone: copies missing grade files, loads the grade copy and the bins, then sends
    // "progress_proxy_loaded". Hosted: holds no document and sends nothing.
    void onRegister() override;

    // Loads "User" + N + "/" + G + "/progress.xml" (copied from its template when missing)
    // and sends "user_progress_loaded".
    void loadUserXML();
    // Rebuild the domain list from the loaded document; the first sends
    // "progress_proxy_loaded", the second "user_progress_loaded", when asked.
    void parseProgressConfig(bool noteFlag = true);
    void parseUserProgressConfig(bool noteFlag = true);

    // Reads a storage file (relative to app storage) into the loaded document; a file that
    // cannot be read or parsed keeps the document held before.
    static bool readXMLFile(const std::string& path, ProgressDocument::Kind kind, int player,
                            const std::string& grade);
    // Writes the loaded document to a storage file, atomically, in the file's text form.
    static bool writeXMLFile(const std::string& path);
    // Copies an installed file (relative to the installed tree) over a storage file when the
    // storage file is missing or reset is on. Copies only a source that read whole and
    // parsed, through a temp file, so a failed copy leaves the storage file as it was.
    static bool copyProgressFile(bool reset, const std::string& source, const std::string& storage);

    // The domain records of the map ({name, starText, lockStatus, disp}); sent with
    // "set_macro_levels" when asked.
    nlohmann::json getMacroLevels(bool notificationFlag = true);
    // Sends the level records of one domain with "set_micro_levels" ({name, stars, score,
    // lockStatus}); in "MICRO" mode one record per host entry ({name, xml, stars, lockStatus}).
    void getMicroLevels(const std::string& domainName);

    // Setters of the current player's copy; each writes the file and sends
    // "progress_proxy_loaded". Outside the current player's copy they log and do nothing.
    void setStars(const std::string& domain, const std::string& level, double stars);
    void setScore(const std::string& domain, const std::string& level, double score);
    void setCoins(const std::string& domain, const std::string& level, double coins);
    // With a level: the first level of that name in every domain of that name; without
    // (empty): the first domain of that name.
    void unlockLevel(const std::string& domain, const std::string& level = "");
    void unlockNextMacroLevel();
    void unlockNextMicroLevel();

    // The wallet in the player record, and the running total at the file's root.
    void addToGlobalCoins(double coins);
    double getGlobalCoins() const;

    // Empty names stand for "none".
    double getCurrentStars(const std::string& domain = "", const std::string& level = "") const;
    double getCurrentScore(const std::string& domain = "", const std::string& level = "") const;
    double getCurrentCoins(const std::string& domain = "", const std::string& level = "") const;
    double getTotalStars() const;
    double getTotalCoins() const;
    // Text of the level's child element of that name ("" when the level lacks it); none when
    // a name is empty or the level is not found.
    std::optional<std::string> getProperty(const std::string& name, const std::string& domain,
                                           const std::string& level) const;
    int getMacroNumber(const std::string& domain) const;
    int getMicroNumber(const std::string& domain, const std::string& level) const;
    std::optional<std::string> getNextMicroLevelName() const;
    std::optional<std::string> getNextMacroLevelName() const;
    nlohmann::json getAllMacroLevels() const;
    nlohmann::json getAllMicroLevels(const std::string& domain = "") const;
    std::vector<std::string> getAllMacroMicroNames() const;

    // The recommendation: "Domain:Level", remembered in the player record. None only when
    // the grade has no playable level at all.
    std::optional<std::string> getNextReco();
    std::optional<std::string> getRandomMacro() const;
    std::optional<std::string> getRandomMicro(const std::string& domain) const;

    // The grade copy for the content update: "get" loads it, "set" writes the loaded grade
    // copy back, "reset" restores it from its template and loads it.
    void updateAppProgressConfig(const std::string& todo, bool parse = true, bool noteFlag = false);
    // Put a player's files of the current grade (every grade in the universal edition) back to
    // unplayed: each from its grade's stored copy, which keeps the content update's changes,
    // or from the installed template when there is none. The grade copies, which the other
    // player shares, stay as they are; nothing is loaded or sent.
    void resetProgressXML1();
    void resetProgressXML2();

    // The domain list built by the last parse (domains with playable levels, file order).
    const std::vector<std::shared_ptr<DomainVO>>& domainList() const { return domains; }

private:
    void parseDocument();
    void buildBins();
    void writeProgressXML();
    bool playerCopyIsCurrent(std::string_view what) const;
    void setLevelValue(const char* element, const std::string& domain, const std::string& level,
                       double value);
    double sumOf(const char* element, const std::string& domain, const std::string& level) const;
    double sumOfFirstMatches(const char* element) const;
    void resetPlayerFiles(int player);
    void notify(std::string_view name, nlohmann::json body = nullptr);

    std::vector<std::shared_ptr<DomainVO>> domains;
    std::map<std::string, std::shared_ptr<DomainVO>> domainTable;
    std::vector<std::string> domainNames;
};

}  // namespace zumora
