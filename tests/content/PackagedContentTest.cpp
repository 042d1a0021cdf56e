// The packaged grades must hang together: the recommendation walks the bin list, looks each
// topic up in the topic list and finds the level in the progress file, whose levelXml names
// the level file. One broken link leaves a child with a recommended icon that leads nowhere,
// or a level on the map that cannot start.
#include "content/AuthoredGrades.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The grade folders and the player copies under User1 and User2 are all resolved from this root,
// whose base directory is a macro the build has to define.
const fs::path kXmlRoot = fs::path(ZUMORA_RUNTIME_DIR) / "FW" / "xml";

// Reads in binary so that two files can be compared byte for byte, line endings included. A file
// that cannot be opened gives an empty string rather than an error, so a caller that compares
// texts must first rule out the empty one.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole text has to match, so 13 or 15 digits, or a trailing space, is refused.
bool isContentId(const std::string& text) { return std::regex_match(text, std::regex("[0-9]{14}")); }

// Filled by position in readProgress, so the order of the fields matters. An element absent from
// the XML arrives here as an empty string and is left for the tests to reject.
struct Level {
    std::string domain, name, disp, levelXml, lid, status;
};

struct Domain {
    std::string name, status;
    std::vector<Level> levels;
};

// Keeps domains and levels in document order, which the tests rely on for numbering and for the
// order of play. A failed load is recorded with EXPECT, because ASSERT cannot be used in a
// function that returns a value; a missing file then yields an empty list.
std::vector<Domain> readProgress(const fs::path& file) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    std::vector<Domain> domains;
    for (pugi::xml_node d : doc.child("progress").child("FW").child("domains").children("domain")) {
        Domain domain{d.child_value("name"), d.child_value("status"), {}};
        for (pugi::xml_node l : d.child("levels").children("level"))
            domain.levels.push_back({domain.name, l.child_value("levelName"), l.child_value("disp"),
                                     l.child_value("levelXml"), l.child_value("lid"), l.child_value("status")});
        domains.push_back(domain);
    }
    return domains;
}

// Text of nothing but whitespace gives "". For " a:b " the first kept index is 1 and the last is
// 3, so 3 - 1 + 1 = 3 characters are copied.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The parameter is the grade number: 3 makes folder() end in "Grade - 3".
class PackagedGrade : public ::testing::TestWithParam<int> {
protected:
    fs::path folder() const { return kXmlRoot / ("Grade - " + std::to_string(GetParam())); }
};

TEST_P(PackagedGrade, ProgressTemplateNamesPlayableLevelsWithTheirFirstStepsOpen) {
    const auto domains = readProgress(folder() / "progress.xml");
    ASSERT_GE(domains.size(), 8u);
    EXPECT_LE(domains.size(), 12u);
    // Both sets span the whole grade, while levelNames below starts afresh in each domain: two
    // domains may share a level name but never a content id.
    std::set<std::string> domainNames, lids;
    for (std::size_t d = 0; d < domains.size(); ++d) {
        const Domain& domain = domains[d];
        SCOPED_TRACE(domain.name);
        EXPECT_TRUE(domainNames.insert(domain.name).second) << "domain name used twice";
        EXPECT_EQ(domain.name.find(':'), std::string::npos) << "a colon would split the topic text";
        EXPECT_EQ(domain.status, d == 0 ? "unlocked" : "locked");
        ASSERT_GE(domain.levels.size(), 3u);
        EXPECT_LE(domain.levels.size(), 8u);
        std::set<std::string> levelNames;
        for (std::size_t l = 0; l < domain.levels.size(); ++l) {
            const Level& level = domain.levels[l];
            SCOPED_TRACE(level.name);
            EXPECT_TRUE(levelNames.insert(level.name).second) << "level name used twice in its domain";
            EXPECT_EQ(level.name.find(':'), std::string::npos);
            // The first level is open in every domain, including the domains that are themselves
            // still locked.
            EXPECT_EQ(level.status, l == 0 ? "unlocked" : "locked");
            // Indexes count from 0 and the display number from 1, so d = 1 and l = 2 must read
            // "2.3".
            EXPECT_EQ(level.disp, std::to_string(d + 1) + "." + std::to_string(l + 1));
            EXPECT_TRUE(isContentId(level.lid)) << level.lid;
            EXPECT_TRUE(lids.insert(level.lid).second) << "content id used twice";
            // the level file exists and carries the same content id
            pugi::xml_document file;
            // levelXml carries no extension. ASSERT ends the test here, since the content id below
            // is read from this document.
            ASSERT_TRUE(file.load_file((folder() / (level.levelXml + ".xml")).c_str())) << level.levelXml;
            EXPECT_EQ(std::string(file.child("level").child_value("LID")), level.lid);
        }
    }
}

TEST_P(PackagedGrade, PlayerTemplatesAreTheGradeCopyWithoutProgress) {
    const std::string grade = readText(folder() / "progress.xml");
    // Without this check a missing grade file and missing player copies would all read as "" and
    // compare equal.
    ASSERT_FALSE(grade.empty());
    // Searching backwards from position 0 can match only at the very start, so leading whitespace
    // or a byte order mark fails as well.
    EXPECT_NE(grade.rfind("<progress>", 0), std::string::npos) << "no XML declaration before the root";
    const std::string sub = "Grade - " + std::to_string(GetParam());
    for (const char* user : {"User1", "User2"}) EXPECT_EQ(readText(kXmlRoot / user / sub / "progress.xml"), grade) << user;
}

// Levels are compared as "domain:level" texts. The checks in the loop name the faulty entry; the
// set comparison at the end also catches a level that has no topic.
TEST_P(PackagedGrade, TopicListNamesEveryPlayableLevelOnceAndNothingElse) {
    const auto domains = readProgress(folder() / "progress.xml");
    std::set<std::string> playable;
    for (const Domain& d : domains)
        for (const Level& l : d.levels) playable.insert(d.name + ":" + l.name);
    const auto topics = nlohmann::json::parse(readText(folder() / "topiclist.txt"));
    ASSERT_TRUE(topics.is_object());
    // For grade 3 a key such as "zmor307" fits: the grade digit, then exactly two more digits.
    const std::regex key("zmor" + std::to_string(GetParam()) + "[0-9]{2}");
    std::set<std::string> named;
    for (const auto& [k, v] : topics.items()) {
        EXPECT_TRUE(std::regex_match(k, key)) << k;
        const std::string text = trim(v.get<std::string>());
        EXPECT_EQ(std::count(text.begin(), text.end(), ':'), 1) << text;
        EXPECT_TRUE(playable.count(text)) << text << " is not a playable level";
        EXPECT_TRUE(named.insert(text).second) << text << " named twice";
    }
    EXPECT_EQ(named, playable);
}

// Only the first two parts of a level number shape the bins. The third has to be present and
// numeric but is not counted or checked for gaps.
TEST_P(PackagedGrade, BinListUsesKnownTopicsInGaplessBinsAndSubBins) {
    const auto topics = nlohmann::json::parse(readText(folder() / "topiclist.txt"));
    const auto bins = nlohmann::json::parse(readText(folder() / "productfile.txt"));
    ASSERT_TRUE(bins.is_array());
    std::map<int, std::map<int, int>> shape;  // bin -> sub-bin -> topics
    std::set<std::string> lidsOfGrade;
    for (const Domain& d : readProgress(folder() / "progress.xml"))
        for (const Level& l : d.levels) lidsOfGrade.insert(l.lid);
    for (const auto& entry : bins) {
        const std::string topic = entry.at("topics").get<std::string>();
        EXPECT_TRUE(topics.contains(topic)) << topic;
        EXPECT_TRUE(lidsOfGrade.count(entry.at("LID").get<std::string>())) << topic;
        std::smatch m;
        // The match results point into this string, so it has to be a named variable that outlives
        // them.
        const std::string number = entry.at("levelnumber").get<std::string>();
        ASSERT_TRUE(std::regex_match(number, m, std::regex("([0-9]+)\\.([0-9]+)\\.([0-9]+)"))) << number;
        // A missing entry starts at 0, so "4.2.1" followed by "4.2.2" leaves shape[4][2] at 2.
        ++shape[std::stoi(m[1])][std::stoi(m[2])];
    }
    ASSERT_GE(shape.size(), 18u);
    EXPECT_LE(shape.size(), 22u);
    int expectedBin = 1;
    // The map iterates in ascending order, so counting along exposes a gap: bins 1, 2, 4 compare 4
    // with 3.
    for (const auto& [bin, subs] : shape) {
        EXPECT_EQ(bin, expectedBin++) << "bins run without gaps";
        EXPECT_LE(subs.size(), 5u);
        int expectedSub = 1;
        for (const auto& [sub, count] : subs) {
            EXPECT_EQ(sub, expectedSub++) << "sub-bins of bin " << bin << " run without gaps";
            EXPECT_LE(count, 3) << "bin " << bin << "." << sub;
        }
    }
}

TEST_P(PackagedGrade, LevelFilesAreWellFormedWithUniqueItemIds) {
    // Declared outside the file loop, so an item id may not recur in another level of the grade
    // either.
    std::set<std::string> iids;
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(folder())) {
        // The progress file lies in the same folder but is not a level.
        if (entry.path().extension() != ".xml" || entry.path().filename() == "progress.xml") continue;
        ++levels;
        SCOPED_TRACE(entry.path().filename().string());
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str()));
        pugi::xml_node data = doc.child("level").child("global-data").child("data");
        // A missing or non-numeric value reads as 0 and so fails the lower bound; quesTime below
        // relies on the same rule.
        const int trials = data.child("totalTrials").text().as_int();
        EXPECT_GE(trials, 5);
        EXPECT_LE(trials, 18);
        const std::string demo = data.child_value("demoFlag");
        EXPECT_TRUE(demo == "true" || demo == "false") << demo;
        int items = 0;
        for (pugi::xml_node item : doc.child("level").child("items").children("item")) {
            ++items;
            const std::string iid = item.child_value("IID");
            EXPECT_TRUE(isContentId(iid)) << iid;
            EXPECT_TRUE(iids.insert(iid).second) << iid << " used twice";
            EXPECT_GT(item.child("data").child("question").child("quesTime").text().as_int(), 0) << iid;
        }
        EXPECT_GE(items, trials) << "every question of a play is its own item";
    }
    // A folder without level files would otherwise pass with nothing checked.
    EXPECT_GT(levels, 0);
}

TEST_P(PackagedGrade, TheHandShowsOnTheFirstLevelOfEachNewMechanicOnly) {
    // Walked in map order: a child meets the demonstration the first time a mechanic comes up,
    // and never again for that mechanic in the grade.
    std::set<std::string> met;
    // The progress file supplies the order of play; a directory listing has no guaranteed order.
    for (const Domain& d : readProgress(folder() / "progress.xml")) {
        for (const Level& l : d.levels) {
            SCOPED_TRACE(l.levelXml);
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file((folder() / (l.levelXml + ".xml")).c_str()));
            bool bringsNew = false;
            // The |= operator does not short-circuit, so every item's mechanic enters the set even
            // after a new one is found. Stopping early would make a second new mechanic of this
            // level look new again in a later one.
            for (pugi::xml_node item : doc.child("level").child("items").children("item"))
                bringsNew |= met.insert(item.child("data").child("question").child_value("mechanicType")).second;
            // The std::string makes this a comparison of text; two plain character pointers would
            // be compared by address.
            EXPECT_EQ(std::string(doc.child("level").child("global-data").child("data").child_value("demoFlag")),
                      bringsNew ? "true" : "false");
        }
    }
    EXPECT_TRUE(met.count("Mcq"));
}

// Each test runs once per authored grade, with a suffix such as "Grade3" in its name.
INSTANTIATE_TEST_SUITE_P(Grades, PackagedGrade, ::testing::ValuesIn(authoredGrades()),
                         [](const auto& info) { return "Grade" + std::to_string(info.param); });

}  // namespace
