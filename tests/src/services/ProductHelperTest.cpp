/*
 * Runs ProductHelper's content update against in-process services and checks what it leaves
 * behind: the grade document in memory, the players' progress files, the stored lists and level
 * files, the callback and the trace. The fixture prepares a good content reply, two level files
 * and player 1's progress. A test bends one of these, calls update(), and then lets the network
 * settle or moves the clock by hand. The callback counts into calls and keeps its document in
 * returned. The parameterized suites send many bad replies and downloads down the same path.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Scope.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "diagnostics/LevelLintCheck.h"
#include "engine/net/HttpClient.h"
#include "model/AppConstants.h"
#include "model/ProgressDocument.h"
#include "model/SessionConstants.h"
#include "services/content/LevelCheck.h"
#include "services/content/ProductHelper.h"
#include "support/CaseName.h"
#include "MakerServicesFixture.h"

using json = nlohmann::json;
using zumora::AppConstants;
using zumora::LevelCheck;
using zumora::LevelLintCheck;
using zumora::ProductHelper;
using zumora::ProgressDocument;
using zumora::SessionConstants;
using zumora::fakes::MakerServices;
using Service = MakerServices::Service;
namespace fs = std::filesystem;

namespace {

// Names the grade's folder in the packaged levels, in the data folder and under each player's
// folder. SetUp selects the grade with setGradeData(1), and the tests look for the update's files
// under this name, so the two have to agree.
constexpr const char* GRADE = "Grade - 1";

// A grade of two domains: 1.1 is up to date, 1.2 and 2.1 have newer content, 1.3 is no
// longer in the sequence.
const char* PROGRESS = R"(<progress>
  <FW>
    <domains>
      <domain>
        <name>Counting</name>
        <disp>Counting</disp>
        <status>unlocked</status>
        <levels>
          <level><levelName>How Many</levelName><disp>1.1</disp><levelXml>1.1</levelXml><lid>14000000000011</lid><status>unlocked</status><stars>2</stars></level>
          <level><levelName>Count to 20</levelName><disp>1.2</disp><levelXml>1.2</levelXml><lid>14000000000012</lid><status>locked</status><stars>1</stars></level>
          <level><levelName>Old Level</levelName><disp>1.3</disp><levelXml>1.3</levelXml><lid>14000000000013</lid><status>locked</status></level>
        </levels>
      </domain>
      <domain>
        <name>Tens</name>
        <disp>Tens</disp>
        <status>locked</status>
        <levels>
          <level><levelName>Blocks</levelName><disp>2.1</disp><levelXml>2.1</levelXml><lid>14000000000021</lid><status>locked</status></level>
        </levels>
      </domain>
    </domains>
  </FW>
</progress>
)";

// The two lists sit under these ids in the reply's "files". SetUp registers them with
// SessionConstants, and the request is expected to send them in the order sequence, bins.
const std::string SEQ_ID = "seq-g1";
const std::string BINS_ID = "bins-g1";

// One record of a level list with all three values as texts. A case that needs a value of another
// type has to build its record by hand.
json entry(const std::string& number, const std::string& lid, const std::string& topic) {
    return {{"levelnumber", number}, {"LID", lid}, {"topics", topic}};
}

// Measured against PROGRESS, 1.1 has the same content id, 1.2 goes from ...12 to ...99, 2.1 goes
// from ...21 to ...98, and 1.3 is missing. A topic text holds the domain name, a colon and the
// level name, so zmor102 yields "Numbers to 20" and "Count to Twenty". The space at its end is
// there on purpose: the tests expect the name without it.
json goodReply() {
    return {{"topiclist",
             {{"zmor101", "Counting:How Many"},
              {"zmor102", "Numbers to 20:Count to Twenty "},
              {"zmor201", "Tens and Ones:Blocks"}}},
            {"PFID", "pf-new"},
            {"files",
             {{SEQ_ID,
               {{"levellist",
                 {entry("1.1", "14000000000011", "zmor101"), entry("1.2", "14000000000099", "zmor102"),
                  entry("2.1", "14000000000098", "zmor201")}}}},
              {BINS_ID,
               {{"levellist",
                 {{{"topics", "zmor101"}, {"levelnumber", "1.1.1"}, {"LID", "1"}, {"tags", {{"game", "x"}}}}}}}}}}};
}

// Reads a real level from the runtime folder, so that a download has content the checker can
// accept. A file that cannot be read gives an empty text.
std::string packagedLevel(const char* name) {
    return engine::core::readFile(fs::path(ZUMORA_RUNTIME_DIR) / "FW/xml" / GRADE / name).value_or("");
}

// Player 1 is the only player with a progress file unless a test calls writePlayer(2) before
// update().
class ProductHelperTest : public zumora::testing::MakerServicesTest {
protected:
    // The base comes first because it empties the data folder and resets the services; a file or
    // an answer set up before it would be lost.
    void SetUp() override {
        MakerServicesTest::SetUp();
        // One test takes the checker away with give(nullptr), and the checker is not held by the
        // test object, so every test gets a new one here.
        LevelCheck::give(std::make_shared<LevelLintCheck>());
        AppConstants::setGradeData(1);
        // The hash is static, so ids from an earlier test would still be in it.
        SessionConstants::PFIDHash.clear();
        SessionConstants::setContentId(SessionConstants::SEQUENCE, SEQ_ID);
        SessionConstants::setContentId(SessionConstants::BINS, BINS_ID);
        services->setContentReply(goodReply());
        level12 = packagedLevel("1.2.xml");
        level21 = packagedLevel("2.1.xml");
        // An empty text means the packaged level could not be read, and comparing stored files
        // with it would prove nothing. A fatal failure in SetUp also keeps the test body from
        // running.
        ASSERT_FALSE(level12.empty());
        // These are the new ids that goodReply() gives to 1.2 and 2.1; the service hands out a
        // level file by its id.
        services->setLevelFile("14000000000099", level12);
        services->setLevelFile("14000000000098", level21);
        writePlayer(1);
    }
    // ProductHelper's state is static and outlives the test object. It is reset before the base
    // closes the store and removes the data folder.
    void TearDown() override {
        ProductHelper::reset();
        MakerServicesTest::TearDown();
    }

    std::string level12, level21;
    // Stands for the caller that waits for the callback. Once a test ends it, the callback no
    // longer runs, though the update itself goes on.
    engine::anim::Scope scope;
    // Adds up over all updates of one test, so a test that updates twice expects 2 or sets it back
    // to 0 in between.
    int calls = 0;
    std::shared_ptr<ProgressDocument> returned;

    fs::path storage(const std::string& relative) const { return data / relative; }
    static std::string playerPath(int player) { return "User" + std::to_string(player) + "/" + GRADE + "/progress.xml"; }
    void writePlayer(int player) const {
        // ASSERT_TRUE leaves only this helper: a failed write marks the test as failed, but the
        // test body goes on.
        ASSERT_TRUE(engine::core::writeFileAtomic(storage(playerPath(player)), PROGRESS));
    }
    // Loads the document from a file of its own, .grade.xml, with the same content as the players'
    // files, so a change to the grade and a change to a player can be told apart. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<ProgressDocument> gradeDocument() const {
        auto doc = std::make_shared<ProgressDocument>();
        EXPECT_TRUE(engine::core::writeFileAtomic(storage(".grade.xml"), PROGRESS));
        EXPECT_TRUE(doc->load(storage(".grade.xml"), ProgressDocument::Kind::GradeCopy, 0, GRADE));
        return doc;
    }
    // The callback may run inside this call, as it does offline or while another update is
    // running, or later when the replies are polled in. The pointer is kept, so tests can check
    // that the very same document came back.
    void update(std::shared_ptr<ProgressDocument> doc) {
        ProductHelper::updateData(std::move(doc), {scope, [this](const std::shared_ptr<ProgressDocument>& d) {
                                                       ++calls;
                                                       returned = d;
                                                   }});
    }
    // The text of a level's child in a document.
    static std::string levelField(const ProgressDocument& doc, const std::string& disp, const char* field) {
        for (pugi::xml_node d : doc.domains().children("domain"))
            for (pugi::xml_node l : d.child("levels").children("level"))
                if (ProgressDocument::childText(l, "disp") == disp) return ProgressDocument::childText(l, field);
        // Differs from an empty field on purpose: a hidden level is still in the document with an
        // empty levelXml, and that must not look the same as a level that was removed.
        return "<no level>";
    }
    // The index counts domains from 0 in document order: 0 is the domain of the 1.x levels, 1 that
    // of 2.1.
    static std::string domainField(const ProgressDocument& doc, int index, const char* field) {
        int i = 0;
        for (pugi::xml_node d : doc.domains().children("domain"))
            if (i++ == index) return ProgressDocument::childText(d, field);
        return "<no domain>";
    }
    // Reads the file again on each call, so the result shows what is on disk now and not what an
    // earlier call saw. It is empty when the file is missing or does not load.
    std::optional<ProgressDocument> player(int n) const {
        ProgressDocument doc;
        if (!doc.load(storage(playerPath(n)), ProgressDocument::Kind::PlayerCopy, n, GRADE)) return std::nullopt;
        return doc;
    }
    std::optional<std::string> stored(const std::string& relative) const { return engine::core::readFile(storage(relative)); }
    // Every regular file under the folder, relative, for "nothing else was written".
    static std::vector<std::string> filesUnder(const fs::path& root) {
        std::vector<std::string> out;
        // With the error code, a root that cannot be opened gives an empty list and no exception.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
            if (it->is_regular_file()) out.push_back(fs::relative(it->path(), root).string());
        // The order in which a folder is walked is unspecified; sorting keeps the list the same
        // from run to run.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ProductHelperTest, OfflineCallsBackAtOnceAndTouchesNothing) {
    setOnline(false);
    auto doc = gradeDocument();
    const std::string before = doc->text();
    update(doc);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(returned, doc);
    EXPECT_EQ(doc->text(), before);
    // Gives a request that was queued after all the chance to reach the service, so the empty list
    // below means that none was sent.
    settleNetwork();
    EXPECT_TRUE(services->received(Service::ContentList).empty());
    EXPECT_FALSE(stored(std::string(GRADE) + "/topiclist.txt"));
}

TEST_F(ProductHelperTest, AFullUpdatePatchesTheGradeAndThePlayersAndStoresTheNewLevels) {
    auto doc = gradeDocument();
    update(doc);
    EXPECT_EQ(calls, 0);  // the reply comes later
    settleNetwork();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(returned, doc);

    auto list = services->received(Service::ContentList);
    ASSERT_EQ(list.size(), 1u);
    // The request carries ProductHelper::PFID, while the id that comes back in the reply goes to
    // SessionConstants::PFID.
    EXPECT_EQ(list[0].fields.find("pid")->second, ProductHelper::PFID);
    EXPECT_EQ(json::parse(list[0].fields.find("pfids")->second), json::array({SEQ_ID, BINS_ID}));
    EXPECT_EQ(SessionConstants::PFID, "pf-new");

    // The changed levels take the sequence's file, id and names; the domain takes the name of
    // its last changed level; the level gone from the sequence is hidden; 1.1 is left alone.
    auto player1 = player(1);
    ASSERT_TRUE(player1);
    // The update patches the document in memory and the player's file separately, so the same
    // checks run over both.
    for (const ProgressDocument* d : {doc.get(), &*player1}) {
        EXPECT_EQ(levelField(*d, "1.2", "lid"), "14000000000099");
        EXPECT_EQ(levelField(*d, "1.2", "levelName"), "Count to Twenty");
        EXPECT_EQ(domainField(*d, 0, "name"), "Numbers to 20");
        EXPECT_EQ(domainField(*d, 0, "disp"), "Numbers to 20");
        // Hiding empties levelXml and lid but leaves the level in place; if it were removed,
        // levelField() would return "<no level>" here.
        EXPECT_EQ(levelField(*d, "1.3", "levelXml"), "");
        EXPECT_EQ(levelField(*d, "1.3", "lid"), "");
        EXPECT_EQ(levelField(*d, "1.1", "levelName"), "How Many");
        EXPECT_EQ(levelField(*d, "2.1", "lid"), "14000000000098");
        EXPECT_EQ(domainField(*d, 1, "name"), "Tens and Ones");
        EXPECT_EQ(levelField(*d, "1.2", "status"), "locked");  // progress stays
    }
    EXPECT_FALSE(fs::exists(storage(playerPath(2))));  // a player file that does not exist stays so
    EXPECT_EQ(stored(std::string(GRADE) + "/1.2.xml"), level12);
    EXPECT_EQ(stored(std::string(GRADE) + "/2.1.xml"), level21);
    // The lists are compared as parsed JSON, so spacing and key order in the stored file do not
    // matter.
    EXPECT_EQ(json::parse(*stored(std::string(GRADE) + "/topiclist.txt")), goodReply()["topiclist"]);
    EXPECT_EQ(json::parse(*stored(std::string(GRADE) + "/productfile.txt")),
              goodReply()["files"][BINS_ID]["levellist"]);
    // Two requests and not three: the sequence gives 1.1 the id it already has, so its file is not
    // asked for.
    EXPECT_EQ(services->received(Service::LevelFile).size(), 2u);
    EXPECT_FALSE(ProductHelper::isRunning());
}

// The sequence repeats the ids in PROGRESS, so no level counts as changed. The topic for 1.2 says
// "Count to Twenty", yet the level stays "Count to 20": names are patched only along with a
// changed id. Level 1.3 is hidden in the grade document, while the player's file stays the same
// byte for byte.
TEST_F(ProductHelperTest, NothingChangedWritesTheListsAndHidesOnlyInTheGradeDocument) {
    json reply = goodReply();
    reply["files"][SEQ_ID]["levellist"] = {entry("1.1", "14000000000011", "zmor101"), entry("1.2", "14000000000012", "zmor102"),
                                          entry("2.1", "14000000000021", "zmor201")};
    services->setContentReply(reply);
    auto doc = gradeDocument();
    const std::string playerBefore = *stored(playerPath(1));
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(levelField(*doc, "1.3", "levelXml"), "");
    EXPECT_EQ(levelField(*doc, "1.2", "levelName"), "Count to 20");
    EXPECT_EQ(*stored(playerPath(1)), playerBefore);
    EXPECT_TRUE(services->received(Service::LevelFile).empty());
    EXPECT_TRUE(stored(std::string(GRADE) + "/topiclist.txt"));
    EXPECT_TRUE(stored(std::string(GRADE) + "/productfile.txt"));
}

// A level whose file did not arrive keeps its old content id everywhere, so the next update
// asks for it again; the levels that arrived are not asked for twice.
TEST_F(ProductHelperTest, AFailedDownloadIsTriedAgainByTheNextUpdate) {
    services->setLevelFile("14000000000098", "<html><body>Internal error</body></html>", 500);
    writePlayer(2);
    auto doc = gradeDocument();
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(levelField(*doc, "2.1", "lid"), "14000000000021");
    EXPECT_EQ(levelField(*doc, "1.2", "lid"), "14000000000099");
    for (int n : {1, 2}) {
        EXPECT_EQ(levelField(*player(n), "2.1", "lid"), "14000000000021") << n;
        EXPECT_EQ(levelField(*player(n), "1.2", "lid"), "14000000000099") << n;
    }
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/2.1.xml")));  // no error page stored as a level

    services->setLevelFile("14000000000098", level21);
    // The same document goes in again. It now holds ...99 for 1.2 but still ...21 for 2.1, so 2.1
    // is the only level that differs from the sequence.
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 2);
    auto files = services->received(Service::LevelFile);
    // Two requests come from the first update and one from the second; the last must be for 2.1.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[2].suffix, "14000000000098");
    EXPECT_EQ(levelField(*doc, "2.1", "lid"), "14000000000098");
    EXPECT_EQ(levelField(*player(2), "2.1", "lid"), "14000000000098");
    EXPECT_EQ(stored(std::string(GRADE) + "/2.1.xml"), level21);
}

TEST_F(ProductHelperTest, ALevelFileCutOffMidwayIsNotStored) {
    // The true cuts the body off while the status stays 200, so the status alone does not show the
    // failure. The switch covers the whole level file service, so neither level arrives complete.
    services->setSwitches(Service::LevelFile, {0, 200, true});
    auto doc = gradeDocument();
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/1.2.xml")));
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/2.1.xml")));
    EXPECT_EQ(levelField(*doc, "1.2", "lid"), "14000000000012");
    EXPECT_EQ(levelField(*player(1), "1.2", "lid"), "14000000000012");
    // The names are patched all the same; the content id waits for the file.
    EXPECT_EQ(levelField(*player(1), "1.2", "levelName"), "Count to Twenty");
}

// A run that was given no content checker stores no downloaded level: nothing unchecked
// reaches a child.
TEST_F(ProductHelperTest, WithoutAContentCheckerNoDownloadedLevelIsStored) {
    // The downloads are still the good ones from SetUp, so the missing checker is the only reason
    // for them not to be stored.
    LevelCheck::give(nullptr);
    auto doc = gradeDocument();
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/1.2.xml")));
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/2.1.xml")));
    EXPECT_EQ(levelField(*player(1), "1.2", "lid"), "14000000000012");
}

// The content list's own time limit, on the game's clock: a list that takes longer ends the
// update when the limit is up, and changes nothing.
TEST_F(ProductHelperTest, AServerThatNeverAnswersEndsInTheCallback) {
    ProductHelper::LIST_TIMEOUT_MS = 200;
    services->setSwitches(Service::ContentList, {1500, 200, false});
    auto doc = gradeDocument();
    const std::string before = doc->text();
    update(doc);
    // At 199 ms the list is still awaited. One millisecond more reaches the limit of 200, and that
    // already ends the update, long before the answer due at 1500.
    advance(199);
    pollNetwork();
    EXPECT_EQ(calls, 0);
    advance(1);
    pollNetwork();
    EXPECT_EQ(calls, 1);
    // The late answer must not bring a second callback or a late change.
    settleNetwork();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(doc->text(), before);
    EXPECT_FALSE(stored(std::string(GRADE) + "/topiclist.txt"));
}

// A level file's own time limit, on the game's clock: a file that takes the whole limit counts
// as failed, one a moment quicker is stored.
TEST_F(ProductHelperTest, ASlowLevelFileCountsAsFailedAndTheOthersAreStored) {
    ProductHelper::FILE_TIMEOUT_MS = 300;
    services->setLevelDelay("14000000000099", 299);
    services->setLevelDelay("14000000000098", 300);
    auto doc = gradeDocument();
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 1);
    // The delay of 300 equals the limit and fails, so 2.1 keeps its old id, while 1.2 with 299 is
    // in time.
    EXPECT_EQ(levelField(*doc, "2.1", "lid"), "14000000000021");
    EXPECT_EQ(stored(std::string(GRADE) + "/1.2.xml"), level12);
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/2.1.xml")));
}

TEST_F(ProductHelperTest, ASecondUpdateWhileOneRunsGetsItsDocumentBackAtOnce) {
    auto first = gradeDocument();
    update(first);
    auto second = std::make_shared<ProgressDocument>();
    // This document was never loaded; it comes back as it is, from inside the call. The callbacks
    // therefore run in the order second, first, and the single content list request belongs to the
    // first update.
    update(second);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(returned, second);
    settleNetwork();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(returned, first);
    EXPECT_EQ(services->received(Service::ContentList).size(), 1u);
}

TEST_F(ProductHelperTest, AGoneCallerHearsNothingAndTheUpdateStillEnds) {
    auto doc = gradeDocument();
    update(doc);
    // The scope ends after the request went out and before the reply is polled in. Unlike
    // ProductHelper::cancel(), this silences only the callback.
    scope.end();
    settleNetwork();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ProductHelper::isRunning());
}

// Hostile or broken replies: whatever the service sends, nothing is stored outside the grade's
// folder, no error page or other non-level becomes a level file, and a damaged list never
// replaces a good one.
struct HostileCase {
    const char* name;
    std::function<void(json& reply)> edit;  // changes the good reply
    std::string listBody;                   // when set, sent instead of the reply
    std::string levelBody;                  // when set, the body of 1.2's file
    // Used only together with levelBody; when that is empty, the good file from SetUp stays in
    // place and this status has no effect.
    int levelStatus = 200;
    // When false, nothing is checked about the topic list, as a good one in the reply may replace
    // the stored one.
    bool topicsKept = false;                // the stored topic list must not change
};

// Adds the parameter to the same fixture, so these cases use the same SetUp and helpers as the
// plain tests.
class ProductHelperHostileTest : public ProductHelperTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(ProductHelperHostileTest, NothingOutsideTheGradeAndNoNonLevelIsStored) {
    const HostileCase& c = GetParam();
    const std::string goodTopics = R"({"zmor101":"Counting:How Many"})";
    // A good list is stored beforehand, so that a damaged one written over it would show.
    ASSERT_TRUE(engine::core::writeFileAtomic(storage(std::string(GRADE) + "/topiclist.txt"), goodTopics));
    json reply = goodReply();
    // Cuts the sequence down to 1.2, so 1.2.xml is the only level file that may appear in the
    // grade's folder. The case's own edit runs after this and may replace the list again.
    reply["files"][SEQ_ID]["levellist"] = {entry("1.2", "14000000000099", "zmor102")};
    if (c.edit) c.edit(reply);
    // A listBody replaces the whole reply, including what edit changed.
    if (!c.listBody.empty()) services->setContentReply(c.listBody);
    else services->setContentReply(reply);
    if (!c.levelBody.empty()) services->setLevelFile("14000000000099", c.levelBody, c.levelStatus);
    // This is where the level number "../../zumora-outside" would lead: from the grade's folder
    // two steps up is the parent of the data folder. A file left there by an earlier run is
    // removed first, or it would fail the test.
    const fs::path outside = data.parent_path() / "zumora-outside.xml";
    fs::remove_all(outside);

    auto doc = gradeDocument();
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(fs::exists(outside));
    for (const std::string& file : filesUnder(data)) {
        // Looks only at .xml files in the grade's folder. "User1/Grade - 1/progress.xml" is passed
        // over because it does not begin with the grade's name, and topiclist.txt because of its
        // ending. The size check comes before substr, since size() - 4 would wrap around for a
        // shorter name.
        if (file.rfind(GRADE, 0) != 0 || file.size() < 4 || file.substr(file.size() - 4) != ".xml") continue;
        // Even the permitted file must match the packaged level exactly, so an error page under
        // the right name fails too.
        if (file == std::string(GRADE) + "/1.2.xml") EXPECT_EQ(stored(file), level12) << file;
        else ADD_FAILURE() << "stored " << file;
    }
    if (c.topicsKept) {
        EXPECT_EQ(stored(std::string(GRADE) + "/topiclist.txt"), goodTopics);
    }
    // The documents still parse and name only level files of the display form.
    auto player1 = player(1);
    ASSERT_TRUE(player1);
    for (const ProgressDocument* d : {doc.get(), &*player1})
        for (const char* disp : {"1.1", "1.2", "1.3", "2.1"}) {
            const std::string xml = levelField(*d, disp, "levelXml");
            // Empty means hidden. Otherwise a level may name only its own file, so a number such
            // as "1.2/../../x" must not get into a document.
            EXPECT_TRUE(xml.empty() || xml == disp) << disp << " -> " << xml;
        }
}

// topicsKept is true for the cases whose reply holds no usable topic list; in the others the
// damage lies in the level lists or in the level file.
INSTANTIATE_TEST_SUITE_P(
    Replies, ProductHelperHostileTest,
    ::testing::Values(
        HostileCase{"LevelNumberLeavesTheFolder",
                    [](json& r) { r["files"][SEQ_ID]["levellist"] = {entry("../../zumora-outside", "14000000000099", "zmor102")}; },
                    "", "", 200, false},
        HostileCase{"LevelNumberWithASlash",
                    [](json& r) { r["files"][SEQ_ID]["levellist"] = {entry("1.2/../../x", "14000000000099", "zmor102")}; },
                    "", "", 200, false},
        HostileCase{"ContentIdIsAPath",
                    [](json& r) { r["files"][SEQ_ID]["levellist"] = {entry("1.2", "../../etc/passwd", "zmor102")}; },
                    "", "", 200, false},
        HostileCase{"ContentIdNotDigits",
                    [](json& r) { r["files"][SEQ_ID]["levellist"] = {entry("1.2", "1400a?x=1", "zmor102")}; },
                    "", "", 200, false},
        HostileCase{"LevelNumberNotAText",
                    [](json& r) {
                        // Here the level number is the JSON number 1.2 and not the text "1.2".
                        r["files"][SEQ_ID]["levellist"] = {{{"levelnumber", 1.2}, {"LID", "14000000000099"}, {"topics", "zmor102"}}};
                    },
                    "", "", 200, false},
        HostileCase{"TopicListAnArray", [](json& r) { r["topiclist"] = json::array({"Counting:How Many"}); }, "", "", 200, true},
        HostileCase{"TopicListOfNumbers", [](json& r) { r["topiclist"] = {{"zmor101", 5}}; }, "", "", 200, true},
        HostileCase{"TopicListMissing", [](json& r) { r.erase("topiclist"); }, "", "", 200, true},
        HostileCase{"LevelListARecord", [](json& r) { r["files"][SEQ_ID]["levellist"] = {{"a", 1}}; }, "", "", 200, false},
        HostileCase{"FilesAText", [](json& r) { r["files"] = "nothing"; }, "", "", 200, false},
        HostileCase{"ReplyAnArray", nullptr, R"([1,2,3])", "", 200, true},
        HostileCase{"ReplyNotJson", nullptr, "<html>Service Unavailable</html>", "", 200, true},
        HostileCase{"LevelFileAnErrorPage", nullptr, "", "<html><body>Oops</body></html>", 200, false},
        HostileCase{"LevelFileNotXml", nullptr, "", "{\"error\": \"no such level\"}", 200, false},
        HostileCase{"LevelFileCutShort", nullptr, "", "<level><global-data><data><totalTrials>3", 200, false},
        HostileCase{"LevelFileUnanswerable", nullptr, "",
                    "<level><global-data><data><totalTrials>1</totalTrials></data></global-data><items></items></level>", 200,
                    false},
        HostileCase{"LevelFileWithAnErrorStatus", nullptr, "", "<level/>", 403, false}),
    CaseName());

// Every write of the final step may fail on its own (here: a folder stands where the file or
// its temporary copy would go): each file stays whole, and no level gets the content id of a
// file that was not stored.
TEST_F(ProductHelperTest, AFailingWriteLeavesEveryFileWholeAndNoIdWithoutItsFile) {
    writePlayer(2);
    // A folder with the level's name stands in the way, so storing 2.1.xml fails although its
    // download was good.
    fs::create_directories(storage(std::string(GRADE) + "/2.1.xml"));
    const std::string player2Before = *stored(playerPath(2));
    // Blocks the temporary copy of player 2's file. The name has to match the one the write uses,
    // the target followed by ".tmp-" and the process id; if that pattern changes, this folder
    // blocks nothing.
    fs::create_directories(storage(playerPath(2) + ".tmp-" + std::to_string(::getpid())));
    auto doc = gradeDocument();
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(levelField(*doc, "2.1", "lid"), "14000000000021");
    EXPECT_EQ(levelField(*doc, "1.2", "lid"), "14000000000099");
    EXPECT_EQ(levelField(*player(1), "2.1", "lid"), "14000000000021");
    EXPECT_EQ(levelField(*player(1), "1.2", "lid"), "14000000000099");
    // Player 2 keeps the old ids for both levels, also for 1.2 whose file was stored: one player's
    // failed write holds back neither the grade document nor player 1.
    EXPECT_EQ(*stored(playerPath(2)), player2Before);
    EXPECT_EQ(stored(std::string(GRADE) + "/1.2.xml"), level12);
}

// A reply the game must not store: each stored list stays as it was, the trace says why, and
// the update still calls back. A list deeper than any real one is refused whole before any of
// it is built or written out again (writing a 100,000-deep array back to text overflowed the
// stack).
struct KeptListCase {
    const char* name;
    std::function<void(json& reply)> edit;  // changes the good reply
    // Sent as plain text and never turned into a json value in the test, which allows nesting that
    // dump() could not write out.
    std::string listBody;                   // when set, sent instead of the reply
    bool topicsKept;
    // When true, the stored file must be unchanged; when false, nothing is checked. gradeUnchanged
    // works the same way, but a false topicsKept demands that the stored list equals the reply's.
    bool binsKept;
    bool gradeUnchanged;   // the grade document is not patched at all
    const char* traced;    // a fragment of the trace line that says why
};

class ProductHelperKeptListTest : public ProductHelperTest, public ::testing::WithParamInterface<KeptListCase> {};

TEST_P(ProductHelperKeptListTest, TheStoredListsStayAndTheTraceSaysWhy) {
    const KeptListCase& c = GetParam();
    const std::string topicsFile = std::string(GRADE) + "/topiclist.txt";
    const std::string binsFile = std::string(GRADE) + "/productfile.txt";
    const std::string goodTopics = R"({"zmor101":"Counting:How Many"})";
    const std::string goodBins = R"([{"LID":"7","levelnumber":"1.1.1","topics":"zmor101"}])";
    // Both files exist before the update, so a kept list can be told from one that was never
    // written.
    ASSERT_TRUE(engine::core::writeFileAtomic(storage(topicsFile), goodTopics));
    ASSERT_TRUE(engine::core::writeFileAtomic(storage(binsFile), goodBins));
    json reply = goodReply();
    if (c.edit) c.edit(reply);
    services->setContentReply(c.listBody.empty() ? reply.dump() : c.listBody);
    auto doc = gradeDocument();
    const std::string before = doc->text();
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 1);
    if (c.topicsKept) {
        EXPECT_EQ(stored(topicsFile), goodTopics);
    } else {
        EXPECT_EQ(json::parse(*stored(topicsFile)), reply["topiclist"]);
    }
    if (c.binsKept) {
        EXPECT_EQ(stored(binsFile), goodBins);
    }
    if (c.gradeUnchanged) {
        EXPECT_EQ(doc->text(), before);
    }
    EXPECT_TRUE(trace.contains(c.traced)) << trace.text();
}

// The parts of a reply are judged separately. One wrong entry refuses the whole bin list while the
// new topic list is still stored, and a sequence without a usable level leaves the grade unpatched
// but not the topic list. Only a reply that nests too deep is refused as a whole, so there
// everything stays.
INSTANTIATE_TEST_SUITE_P(
    Replies, ProductHelperKeptListTest,
    ::testing::Values(
        KeptListCase{"ABinEntryNested100000Deep", nullptr,
                     R"({"topiclist":{"zmor101":"Counting:How Many"},"files":{"bins-g1":{"levellist":[{"topics":"zmor101","levelnumber":"1","LID":"1","tags":)" +
                         MakerServices::deepArray(100000) + "}]}}}",
                     true, true, true, "nested deeper than"},
        KeptListCase{"ATopicNested65Deep",
                     nullptr,
                     R"({"topiclist":{"zmor101":)" + MakerServices::deepArray(65) + "}}",
                     true, true, true, "nested deeper than"},
        KeptListCase{"EveryBinEntryOfTheWrongShape",
                     [](json& r) { r["files"][BINS_ID]["levellist"] = json::array({1, "x", json::array(), {{"LID", 5}}}); },
                     "", false, true, false, "bin list is refused (an entry is not a record of texts)"},
        KeptListCase{"OneBinEntryOfTheWrongShape",
                     [](json& r) { r["files"][BINS_ID]["levellist"].push_back({{"topics", "zmor101"}, {"levelnumber", 1}}); },
                     "", false, true, false, "bin list is refused (an entry is not a record of texts)"},
        KeptListCase{"AnEmptyBinList", [](json& r) { r["files"][BINS_ID]["levellist"] = json::array(); }, "", false,
                     true, false, "bin list is refused (it is empty)"},
        KeptListCase{"AnEmptyTopicList", [](json& r) { r["topiclist"] = json::object(); }, "", true, false, false,
                     "topic list is missing"},
        KeptListCase{"ASequenceWithoutOneUsableLevel",
                     [](json& r) { r["files"][SEQ_ID]["levellist"] = json::array({1, 2, json::object()}); }, "", false,
                     false, true, "holds no usable level"},
        KeptListCase{"AnEmptySequence", [](json& r) { r["files"][SEQ_ID]["levellist"] = json::array(); }, "", false,
                     false, true, "holds no usable level"}),
    CaseName());

// Every refused download leaves a trace line that names its level, also when the reader's own
// lines are kept quiet.
struct RefusedDownloadCase {
    const char* name;
    // The word "deep" is a marker: the test puts the packaged level nested 100,000 deep in its
    // place. Unlike in HostileCase, an empty body is really sent as an empty file.
    std::string body;
    int status;
    // Follows "level 1.2 " in the trace, as in "level 1.2 not downloaded: HTTP status 500".
    const char* traced;
};

class ProductHelperRefusedDownloadTest : public ProductHelperTest,
                                         public ::testing::WithParamInterface<RefusedDownloadCase> {};

TEST_P(ProductHelperRefusedDownloadTest, IsNotStoredAndIsTraced) {
    const RefusedDownloadCase& c = GetParam();
    services->setLevelFile("14000000000099", c.body == "deep" ? MakerServices::deepLevel(level12, 100000) : c.body, c.status);
    auto doc = gradeDocument();
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/1.2.xml")));
    EXPECT_EQ(levelField(*doc, "1.2", "lid"), "14000000000012");
    EXPECT_TRUE(trace.contains(std::string("level 1.2 ") + c.traced)) << trace.text();
    EXPECT_EQ(stored(std::string(GRADE) + "/2.1.xml"), level21);  // the other level is stored
}

// The wording tells where a file was stopped: "not downloaded" for a failed request, "refused" for
// content that did arrive. The Unanswerable body is a well-formed level without items, so it
// passes as a level file and is stopped by the content checker.
INSTANTIATE_TEST_SUITE_P(
    Downloads, ProductHelperRefusedDownloadTest,
    ::testing::Values(RefusedDownloadCase{"NotXml", "{\"error\": \"no such level\"}", 200, "refused: the download is no level file"},
                      RefusedDownloadCase{"NotALevel", "<html><body>Oops</body></html>", 200, "refused: the download is no level file"},
                      RefusedDownloadCase{"NestedTooDeep", "deep", 200,
                                          "refused: the download is no level file"},
                      RefusedDownloadCase{"Empty", "", 200, "refused: the download is empty"},
                      RefusedDownloadCase{"Unanswerable",
                                          "<level><global-data><data><totalTrials>1</totalTrials></data></global-data><items></items></level>",
                                          200, "refused by the content checker"},
                      RefusedDownloadCase{"AnErrorStatus", "<level/>", 500, "not downloaded: HTTP status 500"}),
    CaseName());

// The content list carries its fields in its body: a redirect of it is not followed (307
// would send them to another address, 302 would lose them), and nothing changes. A level file
// follows a redirect on the content service's own host only.
TEST_F(ProductHelperTest, TheContentListFollowsNoRedirect) {
    for (int status : {302, 307}) {
        // The redirect leads to a service that records what it receives, so an empty record shows
        // that it was not followed.
        services->setSwitches(Service::ContentList, MakerServices::Switches::redirecting(status, "/sink"));
        auto doc = gradeDocument();
        const std::string before = doc->text();
        // Both statuses run in one test, and the count would otherwise carry over from the first
        // to the second.
        calls = 0;
        update(doc);
        settleNetwork();
        ASSERT_EQ(calls, 1) << status;
        EXPECT_EQ(doc->text(), before) << status;
        EXPECT_FALSE(stored(std::string(GRADE) + "/topiclist.txt")) << status;
        EXPECT_TRUE(services->received(Service::Sink).empty()) << status;
        EXPECT_TRUE(trace.contains("HTTP status " + std::to_string(status))) << trace.text();
    }
}

TEST_F(ProductHelperTest, ALevelFileFollowsARedirectOnTheServicesHostOnly) {
    // The file comes from 5555.xml, but the document must take ...99, the id in the sequence, and
    // not the one in the redirect's address.
    services->setLevelRedirect("14000000000099", 302, "/level/get/5555.xml");
    services->setLevelFile("5555", level12);
    // The path is the usual one for this level and only the place differs, so the refusal cannot
    // come from the path.
    services->setLevelRedirect("14000000000098", 302,
                               zumora::fakes::InProcessTransport::unserved("/level/get/14000000000098.xml"));
    auto doc = gradeDocument();
    update(doc);
    settleNetwork();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(stored(std::string(GRADE) + "/1.2.xml"), level12);
    EXPECT_EQ(levelField(*doc, "1.2", "lid"), "14000000000099");
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/2.1.xml")));
    EXPECT_EQ(levelField(*doc, "2.1", "lid"), "14000000000021");
    EXPECT_TRUE(trace.contains("level 2.1 not downloaded: redirect to another host or scheme not followed")) << trace.text();
}

// A whole update has a time limit (a setting), decided on the game's clock: past it the update
// ends, the level files that came whole are stored, and the level still downloading keeps its
// old content id everywhere, so the next update asks for it again.
TEST_F(ProductHelperTest, AnUpdatePastItsLimitKeepsWhatCameWholeAndTheRestWaits) {
    engine::core::Settings::set(ProductHelper::UPDATE_LIMIT_SETTING, "30");
    // Slower than the whole update may take, quicker than a level file's own limit.
    services->setLevelDelay("14000000000098", 45000);
    writePlayer(2);
    auto doc = gradeDocument();
    update(doc);
    auto& client = engine::net::HttpClient::shared();
    // Polls without moving the clock until both level files were asked for and the quick one has
    // answered. Ten rounds are an upper bound, so a stuck update fails at the checks below and
    // does not hang the test.
    for (int i = 0; i < 10 && !(services->received(Service::LevelFile).size() == 2 && client.pending() == 1); ++i)
        pollNetwork();
    ASSERT_EQ(services->received(Service::LevelFile).size(), 2u);
    ASSERT_EQ(client.pending(), 1u) << "only the slow level is still out";
    advance(29000);
    pollNetwork();
    EXPECT_EQ(calls, 0);
    // 29,000 and 1,000 ms make up the 30 s of the setting. The update ends inside advance(), with
    // no poll in between.
    advance(1000);
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(ProductHelper::isRunning());
    // The slow request is dropped with the update and does not stay open until its 45 s are over.
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_TRUE(trace.contains("took longer than 30 s")) << trace.text();
    EXPECT_EQ(stored(std::string(GRADE) + "/1.2.xml"), level12);
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/2.1.xml")));
    EXPECT_EQ(levelField(*doc, "1.2", "lid"), "14000000000099");
    EXPECT_EQ(levelField(*doc, "2.1", "lid"), "14000000000021");
    for (int n : {1, 2}) {
        EXPECT_EQ(levelField(*player(n), "1.2", "lid"), "14000000000099") << n;
        EXPECT_EQ(levelField(*player(n), "2.1", "lid"), "14000000000021") << n;
    }
    // Settings are shared by the whole run, so a limit of 30 s could carry over into later tests.
    engine::core::Settings::set(ProductHelper::UPDATE_LIMIT_SETTING, "");
}

TEST_F(ProductHelperTest, AContentListLaterThanTheLimitChangesNothing) {
    // The list's own limit is longer than the whole update's here: the update's decides.
    const int limitMs = ProductHelper::DEFAULT_UPDATE_LIMIT_S * 1000;
    ProductHelper::LIST_TIMEOUT_MS = 2 * limitMs;
    // The answer is due 1,000 ms after the update's limit but well before the list's own, which is
    // twice as long, so only the update's limit can end this run.
    services->setSwitches(Service::ContentList, {limitMs + 1000, 200, false});
    auto doc = gradeDocument();
    const std::string before = doc->text();
    update(doc);
    advance(limitMs - 1);
    pollNetwork();
    EXPECT_EQ(calls, 0);
    advance(1);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(doc->text(), before);
    EXPECT_EQ(engine::net::HttpClient::shared().pending(), 0u);
    // Moves to the moment when the list would have answered: the callback must not run again and
    // nothing may be stored.
    advance(1000);
    settleNetwork();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stored(std::string(GRADE) + "/topiclist.txt"));
}

// Cancelled (the child left the panel): nothing more is stored and the callback does not run.
TEST_F(ProductHelperTest, ACancelledUpdateStoresNothingMore) {
    // Holds 2.1 back so that the update is still under way when it is cancelled.
    services->setLevelDelay("14000000000098", 300);
    auto doc = gradeDocument();
    const std::string playerBefore = *stored(playerPath(1));
    update(doc);
    for (int i = 0; i < 10 && services->received(Service::LevelFile).size() < 2; ++i) pollNetwork();
    ASSERT_EQ(services->received(Service::LevelFile).size(), 2u);
    ProductHelper::cancel();
    EXPECT_FALSE(ProductHelper::isRunning());
    settleNetwork();
    // Moves past the whole time limit, so a limit still running for the cancelled update would
    // show up as a callback.
    advance(ProductHelper::DEFAULT_UPDATE_LIMIT_S * 1000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(*stored(playerPath(1)), playerBefore);
    // 1.2 was not delayed, yet it is not stored either: cancelling drops everything, whereas an
    // update that passes its time limit keeps the files that came whole.
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/1.2.xml")));
    EXPECT_FALSE(fs::exists(storage(std::string(GRADE) + "/2.1.xml")));
}

}  // namespace
