/*
 * Drives the level model from registration to the last question served, with a fake in place of
 * the progress store, file loader and player records. Registering a LevelProxy makes it look for
 * its level: a downloaded copy or a host's document is read at once, while a packaged file is
 * asked for through the fake and arrives when the test completes the load. A finished build fills
 * the question lists and sends one notification, which a listener counts; questions are then drawn
 * one by one with getQuestionVOByType. Settings, counters and sources are static, so a test sets
 * coins, mode and random source before it registers the proxy.
 */
#include "model/LevelProxy.h"

#include "model/AppConstants.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "engine/mvc/Facade.h"
#include "model/ScoreProxy.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

using zumora::AppConstants;
using zumora::LevelProxy;
using zumora::QuestionVO;
using engine::core::ScopedRandom;
using engine::core::ScriptedRandom;
using engine::core::TraceCapture;
namespace fs = std::filesystem;

namespace {

// The progress store, packaged files and player records as the level model sees them: one
// current level with its file name and stored coins, loads that complete when told.
class FakeSources : public zumora::LevelSources {
public:
    // No value stands for a player without a progress entry, which is different from an empty
    // name: the first loads nothing quietly, the second is refused with a trace line.
    std::optional<std::string> levelXml = "1.1";
    std::string levelName = "1";
    double coins = 0;
    std::map<std::string, std::string> packaged;  // path -> text
    // Requests in the order they were made, each with the callback that delivers its text.
    std::vector<std::pair<std::string, std::function<void(std::string)>>> pending;
    std::map<std::string, int> stored;  // player key -> itemsPlayed written

    std::optional<std::string> levelXmlName() override { return levelXml; }
    std::string currentLevelName() override { return levelName; }
    double currentLevelCoins() override { return coins; }
    void loadText(const std::string& path, std::function<void(std::string)> done) override {
        // The callback is kept, not called, so a test can look at the state between request and
        // arrival, or remove the proxy in between.
        pending.emplace_back(path, std::move(done));
    }
    void storeItemsPlayed(const std::string& key, int count) override { stored[key] = count; }

    // Completes every pending load whose file exists, as the loader would on a later frame.
    void completeLoads() {
        // The list is moved out before any callback runs, so a callback that asks for another load
        // adds to a fresh list and doesn't disturb this loop. A load whose path has no packaged
        // text is dropped without a call.
        auto loads = std::move(pending);
        pending.clear();
        for (auto& [path, done] : loads)
            if (auto it = packaged.find(path); it != packaged.end()) done(it->second);
    }
};

// Counts "level_proxy_loaded".
class LoadedListener : public engine::mvc::Mediator {
public:
    LoadedListener() : Mediator("LoadedListener") {}
    std::vector<std::string> listNotificationInterests() const override {
        return {std::string(AppConstants::LEVEL_PROXY_LOADED)};
    }
    void handleNotification(const engine::mvc::Notification&) override { ++count; }
    int count = 0;
};

// The pieces are raw XML, pasted in unescaped. Where a difficulty stands matters: the bins tests
// put it in tags, the adaptive tests put it in extra, under the question.
struct Item {
    std::string iid;
    std::string extra;      // more children of question
    std::string tags = "";  // children of tags
};

// Builds a level with LID 77 whose settings land in global-data/data. Each item becomes a complete
// question with one bubble, so a test has to spell out just the part it is about.
std::string levelText(const std::string& settings, const std::vector<Item>& items) {
    std::string xml = "<level><LID>77</LID><global-data><data>" + settings + "</data></global-data><items type=\"array\">";
    for (const Item& item : items)
        xml += "<item><IID>" + item.iid + "</IID><tags>" + item.tags + "</tags><data><question><text>Q" + item.iid +
               "</text><mode>Equivalent</mode><mechanicType>Mcq</mechanicType>" + item.extra +
               "<bubbles type=\"array\"><bubble><value>1</value><type>blueBubble</type></bubble></bubbles>"
               "</question></data></item>";
    return xml + "</items></level>";
}

// Items with the ids "1" to count and nothing else; a count of 0 gives an empty list.
std::vector<Item> plainItems(int count) {
    std::vector<Item> items;
    for (int i = 1; i <= count; ++i) items.push_back({std::to_string(i), ""});
    return items;
}

std::vector<std::string> ids(const std::vector<std::shared_ptr<QuestionVO>>& list) {
    std::vector<std::string> out;
    for (const auto& q : list) out.push_back(q->itemID);
    return out;
}

// The path the proxy is expected to form from the grade folder and level name that SetUp and
// FakeSources start with: "Grade - 1" and "1.1".
const std::string kPackaged = "FW/xml/Grade - 1/1.1.xml";

class LevelProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        facade = std::make_shared<engine::mvc::Facade>();
        engine::mvc::Facade::install(facade);
        listener = std::make_shared<LoadedListener>();
        // The listener has to be in place before a proxy is registered, because a downloaded or
        // hosted level is announced while registerProxy is still running.
        facade->registerMediator(listener);
        sources = std::make_shared<FakeSources>();
        LevelProxy::setSources(sources);
        // Each test has a folder of its own name, emptied first, so a copy left by a run that
        // broke off can't be taken for a downloaded level.
        dataDir = std::filesystem::path(ZUMORA_RUNTIME_DIR) / "levels-test-data" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir);
        engine::core::AppFolders::setData(dataDir);
        AppConstants::curGrade = "Grade - 1";
        AppConstants::curUser = 1;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Registers a proxy for a packaged level and lets its load complete.
    std::shared_ptr<LevelProxy> start(const std::string& text) {
        // The text replaces the one from an earlier start, so a test can call this again for a
        // second level. The proxy is returned even when its text was refused; its lists are then
        // empty.
        sources->packaged[kPackaged] = text;
        auto proxy = std::make_shared<LevelProxy>();
        facade->registerProxy(proxy);
        sources->completeLoads();
        return proxy;
    }
    std::vector<std::string> serve(LevelProxy& proxy, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            // A null question is written as "none", which keeps the result at count entries and
            // shows where serving ran dry.
            auto q = proxy.getQuestionVOByType();
            out.push_back(q ? q->itemID : "none");
        }
        return out;
    }

    std::shared_ptr<engine::mvc::Facade> facade;
    std::shared_ptr<LoadedListener> listener;
    std::shared_ptr<FakeSources> sources;
    std::filesystem::path dataDir;
};

}  // namespace

TEST_F(LevelProxyTest, PackagedLevelLoadsLaterAndAnnouncesOnce) {
    sources->packaged[kPackaged] = levelText("<totalTrials>3</totalTrials><sequence>simple</sequence>"
                                             "<demoFlag>true</demoFlag><levelType>moving</levelType>", plainItems(3));
    auto proxy = std::make_shared<LevelProxy>();
    facade->registerProxy(proxy);
    // The request is out but its text hasn't arrived, so nothing may be announced yet.
    EXPECT_EQ(listener->count, 0);
    ASSERT_EQ(sources->pending.size(), 1u);
    EXPECT_EQ(sources->pending[0].first, kPackaged);
    sources->completeLoads();
    EXPECT_EQ(listener->count, 1);
    EXPECT_EQ(LevelProxy::LEVEL_ID, "77");
    EXPECT_EQ(LevelProxy::LEVEL_QUES, 3);
    EXPECT_EQ(LevelProxy::DEMO_FLAG, "true");
    EXPECT_EQ(LevelProxy::LEVEL_TYPE, "moving");
    // The settings above name no coins; 1 is what such a level ends up with.
    EXPECT_EQ(LevelProxy::CORRECT_COINS, 1);
    EXPECT_EQ(ids(proxy->easyQuestionList), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(LevelProxyTest, DownloadedCopyIsPreferredAndReadBeforeRegistrationReturns) {
    ASSERT_TRUE(engine::core::writeFileAtomic(dataDir / "Grade - 1" / "1.1.xml",
                                              levelText("<totalTrials>2</totalTrials>", plainItems(2))));
    auto proxy = std::make_shared<LevelProxy>();
    facade->registerProxy(proxy);
    EXPECT_EQ(listener->count, 1);
    // No request for the packaged file was made, so the two questions can only have come from the
    // copy on disk.
    EXPECT_TRUE(sources->pending.empty());
    EXPECT_EQ(proxy->easyQuestionList.size(), 2u);
}

TEST_F(LevelProxyTest, BrokenDownloadedCopyFallsBackToThePackagedLevel) {
    // The copy exists but its tags are never closed. It has to be found broken before the packaged
    // level is asked for, and the player still gets one announcement.
    ASSERT_TRUE(engine::core::writeFileAtomic(dataDir / "Grade - 1" / "1.1.xml", "<level><items>"));
    TraceCapture trace;
    auto proxy = start(levelText("<totalTrials>2</totalTrials>", plainItems(2)));
    EXPECT_EQ(listener->count, 1);
    EXPECT_EQ(proxy->easyQuestionList.size(), 2u);
    EXPECT_TRUE(trace.contains("playing the packaged level"));
}

// A pipe in a downloaded copy's place hung the level start; a link to /dev/zero or a 2 GB file
// was read whole into memory. Each is passed over for the packaged level.
TEST_F(LevelProxyTest, ADownloadedCopyThatIsNoPlainFileOrFarTooLargeIsPassedOver) {
    const fs::path copy = dataDir / "Grade - 1" / "1.1.xml";
    const std::function<void()> hostile[] = {
        [&] { ASSERT_EQ(::mkfifo(copy.c_str(), 0644), 0); },
        [&] { fs::create_symlink("/dev/zero", copy); },
        [&] {
            int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::ftruncate(fd, 2LL << 30), 0);
            ::close(fd);
        },
    };
    int starts = 0;
    for (const auto& make : hostile) {
        fs::create_directories(copy.parent_path());
        // Clears the previous round's entry so the next can be made under the same name. For the
        // link this removes the link itself, not its target.
        fs::remove(copy);
        make();
        TraceCapture trace;
        auto proxy = start(levelText("<totalTrials>2</totalTrials>", plainItems(2)));
        // The listener lives through all three rounds, so its count has to read 1, 2, 3.
        EXPECT_EQ(listener->count, ++starts);
        EXPECT_EQ(proxy->easyQuestionList.size(), 2u);
        EXPECT_TRUE(trace.contains("playing the packaged level")) << trace.text();
        facade->removeProxy(LevelProxy::NAME);
    }
    fs::remove(copy);
}

TEST_F(LevelProxyTest, LevelNameThatLeavesTheGradeFolderIsRefused) {
    // Separators of both kinds, parent steps, a leading dot and an empty name are refused before
    // any path is asked for. A dot inside the name is fine, as "10.2" shows below.
    for (const char* name : {"../../x", "a/b", "..", ".hidden", "a\\b", ""}) {
        sources->levelXml = name;
        TraceCapture trace;
        facade->registerProxy(std::make_shared<LevelProxy>());
        EXPECT_TRUE(sources->pending.empty()) << name;
        EXPECT_TRUE(trace.contains("refused level file name")) << name;
    }
    EXPECT_EQ(listener->count, 0);
    EXPECT_TRUE(LevelProxy::isPlainLevelName("10.2"));
}

TEST_F(LevelProxyTest, NoProgressEntryMeansNoLoad) {
    sources->levelXml.reset();
    facade->registerProxy(std::make_shared<LevelProxy>());
    EXPECT_TRUE(sources->pending.empty());
    EXPECT_EQ(listener->count, 0);
}

TEST_F(LevelProxyTest, MalformedOrOversizedTextIsNotLoaded) {
    TraceCapture trace;
    start("<level><items>");
    // One byte over the limit. The content is blank and would fail as XML too, so the "too large"
    // trace line is what proves the size was checked.
    start(std::string(LevelProxy::MAX_LEVEL_BYTES + 1, ' '));
    // Well-formed, but with the wrong root element, so being parseable is not enough to count as a
    // level.
    start("<other/>");
    EXPECT_EQ(listener->count, 0);
    EXPECT_TRUE(trace.contains("not well-formed"));
    EXPECT_TRUE(trace.contains("too large"));
}

TEST_F(LevelProxyTest, RemovedProxyIgnoresALateLoad) {
    sources->packaged[kPackaged] = levelText("<totalTrials>2</totalTrials>", plainItems(2));
    auto proxy = std::make_shared<LevelProxy>();
    facade->registerProxy(proxy);
    facade->removeProxy(LevelProxy::NAME);
    // The test's own pointer keeps the proxy alive, so the late callback still has an object it
    // could fill. The empty list shows that removal alone is enough to have the text ignored.
    sources->completeLoads();
    EXPECT_EQ(listener->count, 0);
    EXPECT_TRUE(proxy->easyQuestionList.empty());
}

TEST_F(LevelProxyTest, RoundRobinServesTheSameQuestionObjectsAgain) {
    auto proxy = start(levelText("<totalTrials>6</totalTrials>", plainItems(4)));
    // With 6 trials over 4 items the list starts again after the fourth, giving "1" and "2" a
    // second turn.
    EXPECT_EQ(serve(*proxy, 6), (std::vector<std::string>{"1", "2", "3", "4", "1", "2"}));
    // The fifth question handed out is the very record of the first, with its drawn values.
    proxy = start(levelText("<totalTrials>6</totalTrials>", plainItems(4)));
    std::vector<std::shared_ptr<QuestionVO>> handed;
    for (int i = 0; i < 5; ++i) handed.push_back(proxy->getQuestionVOByType());
    // Compares pointers, not ids: a copy with the same id but freshly drawn values would fail
    // here.
    EXPECT_EQ(handed[0], handed[4]);
}

TEST_F(LevelProxyTest, RandomSequenceOrdersAsSimple) {
    auto proxy = start(levelText("<totalTrials>3</totalTrials><sequence>random</sequence>", plainItems(3)));
    EXPECT_EQ(serve(*proxy, 3), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(LevelProxyTest, ReplayAfterCoinsShufflesButHostedPlayNever) {
    // r = 0.99 always picks the last remaining item: the shuffle reverses the list.
    ScopedRandom scoped(std::make_shared<ScriptedRandom>(std::vector<double>{0.99}));
    // Stored coins mark the level as played before, and that is what turns the shuffle on.
    sources->coins = 12;
    auto proxy = start(levelText("<totalTrials>4</totalTrials>", plainItems(4)));
    EXPECT_EQ(ids(proxy->easyQuestionList), (std::vector<std::string>{"4", "3", "2", "1"}));

    AppConstants::PLATFORM_MODE = "PARENT";
    pugi::xml_document hostDoc;
    hostDoc.load_string(levelText("<totalTrials>4</totalTrials>", plainItems(4)).c_str());
    AppConstants::LEVEL_XML = std::make_shared<pugi::xml_document>();
    // An xml_document can't be copied by assignment; reset with a source document makes a deep
    // copy.
    AppConstants::LEVEL_XML->reset(hostDoc);
    auto hosted = std::make_shared<LevelProxy>();
    facade->registerProxy(hosted);
    // The coins and the 0.99 draws are still in force, so the hosted mode is what keeps the file's
    // order here.
    EXPECT_EQ(ids(hosted->easyQuestionList), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(LevelProxyTest, HostedModesWithoutDocumentLoadNothing) {
    AppConstants::PLATFORM_MODE = "CONTENT";
    facade->registerProxy(std::make_shared<LevelProxy>());
    EXPECT_EQ(listener->count, 0);
    EXPECT_TRUE(sources->pending.empty());
}

TEST_F(LevelProxyTest, HostListedLevelNumberMustBeInTheList) {
    AppConstants::PLATFORM_MODE = "MICRO";
    auto entry = [](const char* no, const char* xml, const char* status) {
        zumora::PlatformMicroVO e;
        e.microno = no;
        e.xmlPath = xml;
        e.status = status;
        return e;
    };
    // Level numbers count from 1, so with two entries "1" is the first and both "0" and "3" fall
    // outside. Entry 2 is in range but locked, which is refused as well.
    AppConstants::MICRO_DATA = {entry("1", "/host/levels/a.xml", "unlocked"), entry("2", "https://x/b.xml", "locked")};
    struct Case { const char* number; bool loads; };
    const Case cases[] = {{"1", true}, {"0", false}, {"3", false}, {"abc", false}, {"", false}, {"1.5", false}, {"2", false}};
    for (const Case& c : cases) {
        // The loads are never completed in this test, so the previous round's request has to be
        // dropped before counting again.
        sources->pending.clear();
        sources->levelName = c.number;
        TraceCapture trace;
        facade->registerProxy(std::make_shared<LevelProxy>());
        EXPECT_EQ(sources->pending.size(), c.loads ? 1u : 0u) << c.number;
        // The host's own path is used as it stands, not one built from the grade folder.
        if (c.loads) EXPECT_EQ(sources->pending[0].first, "/host/levels/a.xml");
        else EXPECT_FALSE(trace.text().empty()) << c.number;
    }
}

TEST_F(LevelProxyTest, MechanicBinReplayTakesTheFirstItemsOfEachGroup) {
    sources->coins = 5;
    std::vector<Item> items;
    // Items 1 to 6 are in group 1, 7 and 8 in group 2, 9 and 10 in group 3.
    for (int i = 1; i <= 10; ++i) items.push_back({std::to_string(i), "<mechanic>" + std::to_string(i <= 6 ? 1 : i <= 8 ? 2 : 3) + "</mechanic>"});
    ScopedRandom scoped(std::make_shared<engine::core::SeededRandom>(5));
    // The n-th number is the count for group n, and the blank after the comma is accepted. Group 1
    // gives its first 3 (1, 2, 3), group 2 both of its items (7, 8) and group 3 its first (9), 6
    // in total. The comparison is by set because the replay may come in any order.
    auto proxy = start(levelText("<totalTrials>6</totalTrials><mechanicBin>3, 2,1</mechanicBin>", items));
    std::vector<std::string> got = ids(proxy->easyQuestionList);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), (std::set<std::string>{"1", "2", "3", "7", "8", "9"}));
}

TEST_F(LevelProxyTest, MechanicBinFirstPlayOrNilUsesThePlainRule) {
    std::vector<Item> items{{"1", "<mechanic>2</mechanic>"}, {"2", "<mechanic>1</mechanic>"}};
    // No coins are stored yet, so this is a first play: the bin is passed over and the items keep
    // the file's order.
    auto proxy = start(levelText("<totalTrials>2</totalTrials><mechanicBin>1,1</mechanicBin>", items));
    EXPECT_EQ(ids(proxy->easyQuestionList), (std::vector<std::string>{"1", "2"}));
    sources->coins = 3;
    // A draw of 0.0 picks the first remaining item each time, so the replay's shuffle leaves the
    // order as it was.
    ScopedRandom scoped(std::make_shared<ScriptedRandom>(std::vector<double>{0.0}));
    proxy = start(levelText("<totalTrials>2</totalTrials><mechanicBin nil=\"true\">1,1</mechanicBin>", items));
    EXPECT_EQ(ids(proxy->easyQuestionList), (std::vector<std::string>{"1", "2"}));
}

TEST_F(LevelProxyTest, MechanicGroupOutsideTheBinIsLeftOutOfReplays) {
    sources->coins = 5;
    // Item 2 has no mechanic and is reported as group 0; item 3 names group 4 while the bin has
    // counts for two groups. Both are left out, even though that makes the level shorter than its
    // 4 trials.
    std::vector<Item> items{{"1", "<mechanic>1</mechanic>"}, {"2", ""}, {"3", "<mechanic>4</mechanic>"}, {"4", "<mechanic>2</mechanic>"}};
    TraceCapture trace;
    ScopedRandom scoped(std::make_shared<ScriptedRandom>(std::vector<double>{0.0}));
    auto proxy = start(levelText("<totalTrials>4</totalTrials><mechanicBin>2,3</mechanicBin>", items));
    // Group 1 holds one item for a count of 2 and group 2 one for 3: each gives all it has.
    std::vector<std::string> got = ids(proxy->easyQuestionList);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), (std::set<std::string>{"1", "4"}));
    EXPECT_TRUE(trace.contains("item 2 names mechanic group 0"));
    EXPECT_TRUE(trace.contains("item 3 names mechanic group 4"));
}

TEST_F(LevelProxyTest, BinsServeEasyMediumThenHard) {
    std::vector<Item> items{{"e1", "", "<difficulty>1</difficulty>"}, {"m1", "", "<difficulty>2</difficulty>"},
                            {"h1", "", "<difficulty>3</difficulty>"}, {"e2", "", "<difficulty>7</difficulty>"},
                            {"m2", "", "<difficulty>2</difficulty>"}, {"h2", "", "<difficulty>3</difficulty>"}};
    auto proxy = start(levelText("<totalTrials>8</totalTrials><sequence>bins</sequence><difficulty>2,2,2</difficulty>", items));
    // Two easy, two medium and two hard make 6 of the 8 questions; the last two go round the hard
    // list again. Item e2 has difficulty 7, which is served among the easy ones.
    EXPECT_EQ(serve(*proxy, 8), (std::vector<std::string>{"e1", "e2", "m1", "m2", "h1", "h2", "h1", "h2"}));

    items.push_back({"v1", "", "<difficulty>4</difficulty>"});
    proxy = start(levelText("<totalTrials>8</totalTrials><sequence>bins</sequence><difficulty>1</difficulty>", items));
    // The setting now gives a count for the easy list alone. After one easy question, medium and
    // hard get no turn, and the item of difficulty 4 is served and repeated.
    EXPECT_EQ(serve(*proxy, 3), (std::vector<std::string>{"e1", "v1", "v1"}));
}

TEST_F(LevelProxyTest, AdaptiveOrderFollowsTheEstimate) {
    std::vector<Item> items{{"b1", "<difficulty>1</difficulty><discrimination>1</discrimination>"},
                            {"b0", "<difficulty>0</difficulty><discrimination>1</discrimination>"},
                            {"b2", "<difficulty>2</difficulty><discrimination>1</discrimination>"},
                            {"bm1", "<difficulty>-1</difficulty><discrimination>1</discrimination>"}};
    auto proxy = start(levelText("<totalTrials>4</totalTrials><sequence>IRT</sequence>", items));
    EXPECT_EQ(proxy->getQuestionVOByType()->itemID, "b0");  // theta 0: nearest 0
    // The answer has to be set before the next question is drawn, since that draw first scores the
    // question handed out before and then chooses by the new theta.
    proxy->curQuesAns = 1;
    // Right at b = 0, a = 1: p = q = 0.5, theta grows by 0.5 / 0.25 = 2.
    EXPECT_EQ(proxy->getQuestionVOByType()->itemID, "b2");
    EXPECT_DOUBLE_EQ(proxy->theta, 2);
    // A right answer at difficulty 0 raises the first counter and leaves the second alone.
    EXPECT_EQ(LevelProxy::starQues1, 1);
    EXPECT_EQ(LevelProxy::starQues2, 0);
    proxy->curQuesAns = 1;
    proxy->getQuestionVOByType();
    // A right answer at difficulty 2 raises all three counters.
    EXPECT_EQ(LevelProxy::starQues1, 2);
    EXPECT_EQ(LevelProxy::starQues2, 1);
    EXPECT_EQ(LevelProxy::starQues3, 1);
    // Three questions are out but two records exist: the third is recorded when a further question
    // is drawn.
    ASSERT_EQ(proxy->curLevelData.size(), 2u);
    EXPECT_EQ(proxy->curLevelData[1].b, 2);
}

TEST_F(LevelProxyTest, AdaptiveOrderSurvivesItemsWithoutDiscrimination) {
    std::vector<Item> items{{"far", "<difficulty>1.5</difficulty>"}, {"near", "<difficulty>0.2</difficulty>"},
                            {"mid", "<difficulty>0.9</difficulty>"}};
    auto proxy = start(levelText("<totalTrials>3</totalTrials><sequence>IRT</sequence>", items));
    // Without a discrimination to go by, the item nearest to theta 0 is chosen: 0.2, then 0.9,
    // then 1.5.
    EXPECT_EQ(proxy->getQuestionVOByType()->itemID, "near");
    proxy->curQuesAns = 1;
    EXPECT_EQ(proxy->getQuestionVOByType()->itemID, "mid");
    // With a discrimination of 0 both parts of theta's step are 0, and dividing them would give
    // NaN, which would upset every later comparison. Theta has to stay at 0 even after a right
    // answer.
    EXPECT_TRUE(std::isfinite(proxy->theta));
    EXPECT_EQ(proxy->theta, 0);
    // Every item is asked at most once; then nothing is left, and that is reported.
    TraceCapture trace;
    EXPECT_EQ(proxy->getQuestionVOByType()->itemID, "far");
    EXPECT_EQ(proxy->getQuestionVOByType(), nullptr);
    EXPECT_TRUE(trace.contains("no question left"));
}

TEST_F(LevelProxyTest, AdaptiveStateStartsAfreshOnEveryPlay) {
    std::vector<Item> items{{"b2", "<difficulty>2</difficulty><discrimination>1</discrimination>"},
                            {"b0", "<difficulty>0</difficulty><discrimination>1</discrimination>"}};
    auto proxy = start(levelText("<totalTrials>2</totalTrials><sequence>IRT</sequence>", items));
    proxy->getQuestionVOByType();
    proxy->curQuesAns = 1;
    // This second draw is what scores the first answer, so there is something for the reset to
    // clear.
    proxy->getQuestionVOByType();
    ASSERT_EQ(LevelProxy::starQues1, 1);
    proxy->resetLevel();
    EXPECT_EQ(LevelProxy::starQues1, 0);
    EXPECT_EQ(proxy->theta, 0);
    EXPECT_TRUE(proxy->curLevelData.empty());
    // A question left over here would be scored by the first draw of the new play.
    EXPECT_EQ(proxy->removedQuestion, nullptr);
    // The first question of the new play records nothing from the old one.
    EXPECT_EQ(proxy->getQuestionVOByType()->itemID, "b0");
    EXPECT_TRUE(proxy->curLevelData.empty());
}

TEST_F(LevelProxyTest, ResetRebuildsQuietlyWithZeroedCounters) {
    auto proxy = start(levelText("<totalTrials>2</totalTrials>", plainItems(2)));
    auto before = proxy->easyQuestionList.front();
    proxy->totalQues = 4;
    proxy->totalCorrect = 3;
    proxy->resetLevel();
    // The count stays at the 1 from loading: a reset rebuilds the level without announcing it.
    EXPECT_EQ(listener->count, 1);
    EXPECT_EQ(proxy->totalQues, 0);
    EXPECT_EQ(proxy->totalCorrect, 0);
    ASSERT_EQ(proxy->easyQuestionList.size(), 2u);
    // The old question is still held by `before`, so its address can't be reused and a different
    // pointer really means a new object.
    EXPECT_NE(proxy->easyQuestionList.front(), before);
}

TEST_F(LevelProxyTest, UnusableTotalTrialsAsksEachItemOnce) {
    // Missing, zero, not a number and negative: each falls back to the number of items, 3.
    for (const char* trials : {"", "<totalTrials>0</totalTrials>", "<totalTrials>many</totalTrials>", "<totalTrials>-2</totalTrials>"}) {
        start(levelText(trials, plainItems(3)));
        EXPECT_EQ(LevelProxy::LEVEL_QUES, 3) << trials;
    }
    start(levelText("<totalTrials>18</totalTrials>", plainItems(3)));
    // A usable value stands even when it exceeds the number of items; the questions then repeat.
    EXPECT_EQ(LevelProxy::LEVEL_QUES, 18);
}

TEST_F(LevelProxyTest, EmptyLevelServesNothing) {
    auto proxy = start(levelText("<totalTrials>3</totalTrials>", {}));
    EXPECT_EQ(proxy->getQuestionVOByType(), nullptr);
    // A draw that yields no question must not count as one played.
    EXPECT_EQ(AppConstants::itemsPlayed1, 0);
}

TEST_F(LevelProxyTest, QuestionsServedCountForTheCurrentPlayer) {
    auto proxy = start(levelText("<totalTrials>3</totalTrials>", plainItems(3)));
    // The player is changed after the level was built, so the count has to follow the player at
    // the time of each draw.
    AppConstants::curUser = 2;
    AppConstants::itemsPlayed2 = 10;
    serve(*proxy, 2);
    EXPECT_EQ(AppConstants::itemsPlayed2, 12);
    // The stored value is the new total, 10 + 2, not the number of questions just served.
    EXPECT_EQ(sources->stored["User2"], 12);
    EXPECT_EQ(AppConstants::itemsPlayed1, 0);
    AppConstants::curUser = 1;
    serve(*proxy, 1);
    EXPECT_EQ(sources->stored["User1"], 1);
    // Nobody chosen: nobody's count.
    AppConstants::curUser = 0;
    // The question is still served; the two checks below show both players' counts unchanged.
    serve(*proxy, 1);
    EXPECT_EQ(AppConstants::itemsPlayed1, 1);
    EXPECT_EQ(AppConstants::itemsPlayed2, 12);
}

TEST_F(LevelProxyTest, HostedPlayCountsNoQuestions) {
    AppConstants::PLATFORM_MODE = "CONTENT";
    AppConstants::LEVEL_XML = std::make_shared<pugi::xml_document>();
    AppConstants::LEVEL_XML->load_string(levelText("<totalTrials>3</totalTrials>", plainItems(3)).c_str());
    auto proxy = std::make_shared<LevelProxy>();
    facade->registerProxy(proxy);
    EXPECT_EQ(listener->count, 1);
    serve(*proxy, 2);
    EXPECT_EQ(AppConstants::itemsPlayed1, 0);
    EXPECT_TRUE(sources->stored.empty());
}

TEST_F(LevelProxyTest, ANewBuildClearsThePreviousPlaysStars) {
    // Both values are left as a finished play would leave them, since they are static and a new
    // proxy doesn't start them afresh by itself.
    AppConstants::starCount = 3;
    zumora::ScoreProxy::curScore = 0.95;
    start(levelText("<totalTrials>2</totalTrials>", plainItems(2)));
    EXPECT_EQ(AppConstants::starCount, 0);
    EXPECT_EQ(zumora::ScoreProxy::curScore, 0);
}

namespace {

// A level of generated items, each given as the children of its question.
std::string generatedLevel(const std::vector<std::string>& questions) {
    // Items are numbered from 1 in the order given, so a trace line's IID points to a place in the
    // list. There are no bubbles here; the model has to make them from each question's mode and
    // number.
    std::string xml = "<level><LID>78</LID><global-data><data><totalTrials>3</totalTrials></data></global-data><items>";
    for (std::size_t i = 0; i < questions.size(); ++i)
        xml += "<item><IID>" + std::to_string(i + 1) + "</IID><data><question>" + questions[i] + "</question></data></item>";
    return xml + "</items></level>";
}

// A Factor item whose number did not read was served with the file's markup as its number and
// all six bubbles right.
TEST_F(LevelProxyTest, QuestionWhoseNumberCannotBeReadIsNotServedAndTheNextItemIs) {
    const std::string factor = "<text>Factors of</text><mode>Factor</mode><mechanicType>Mcq</mechanicType><answer>12</answer>";
    TraceCapture trace;
    // Items 1 to 3 fail in different ways: no number at all, a range of 20-30 where ten is to be
    // made, and a range with a doubled dash. Item 4's range 12-12 is valid and holds a single
    // number.
    auto proxy = start(generatedLevel({
        factor + "<number><random>NaN</random></number>",
        "<text>Make ten</text><mode>FillTheBlank</mode><type>MakeTen</type><mechanicType>Mcq</mechanicType>"
        "<number><random>20-30</random></number>",
        factor + "<number><random>5--3</random></number>",
        factor + "<number><random>12-12</random></number>",
    }));
    // Item 4 is the one left, so it is served for all three trials, and the first draw already
    // skips past the others.
    EXPECT_EQ(serve(*proxy, 3), (std::vector<std::string>{"4", "4", "4"}));
    for (const char* iid : {"1", "2", "3"})
        EXPECT_TRUE(trace.contains(std::string("item IID ") + iid + " not served")) << iid;
    EXPECT_TRUE(trace.contains("refused range \"5--3\""));
}

// One Prime item over 0-9999999 took 0.3 s; 3,000 small items ran for minutes.
TEST_F(LevelProxyTest, LevelAskingMoreWorkThanALevelMayIsRefusedWithATraceLine) {
    // Each item ranges over 10,000 numbers, so the level's work grows with its item count: 20
    // items come to 200,000 numbers and are accepted, 400 come to 4,000,000 and are not.
    const std::string prime = "<text>Pop the primes</text><mode>Prime</mode><mechanicType>Mcq</mechanicType>"
                              "<number><random>0-9999</random></number>";
    TraceCapture trace;
    auto small = start(generatedLevel(std::vector<std::string>(20, prime)));
    EXPECT_NE(small->getQuestionVOByType(), nullptr);
    // The same capture serves both levels, so this has to be checked before the heavy one is
    // built.
    EXPECT_FALSE(trace.contains("more work"));

    auto heavy = start(generatedLevel(std::vector<std::string>(400, prime)));
    // The level is refused as a whole: not even its first question is served, though a single item
    // of this kind is acceptable.
    EXPECT_EQ(heavy->getQuestionVOByType(), nullptr);
    EXPECT_TRUE(trace.contains("level 78 asks more work than a level may do"));
}

}  // namespace
