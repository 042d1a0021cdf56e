#include "ProgressFixture.h"

using namespace progress_test;
using zumora::ProgressProxy;

namespace {

const std::string AS = ADD + ":Addition Sentences";
const std::string AZ = ADD + ":Adding Zero";
const std::string DB = ADD + ":Doubles";
const std::string TA = SUB + ":Take Away";
const std::string CB = SUB + ":Count Back";
const std::string CI = SHAPES + ":Circles";

// The fixture bins: 1 = {AS | AZ}, 2 = {TA, CB | DB}, 3 = {Circles, Triangles (not a level)}.
class RecommendationTest : public ProgressFixture {
protected:
    std::shared_ptr<ProgressProxy> proxy;
    void SetUp() override {
        ProgressFixture::SetUp();
        addPlayerRecord("User1");
        proxy = playerLoaded();
    }
    void master(const std::string& topic, double stars = 2) {
        auto colon = topic.find(':');
        proxy->setStars(topic.substr(0, colon), topic.substr(colon + 1), stars);
    }
    std::string storedReco() {
        auto record = zumora::LocalStorage::getObject(zumora::LocalStorage::STUDENT_INFO_DATA, "User1");
        return (*record)["lastRecoGiven"].get<std::string>();
    }
    // Leaves only the listed topics in the bin list (all in bin 1, sub-bin 1).
    void onlyBins(const std::vector<std::string>& keys) {
        json bins = json::array();
        for (const auto& k : keys) bins.push_back({{"topics", k}, {"levelnumber", "1.1.1"}});
        writeStorage("Grade - 1/productfile.txt", bins.dump());
        proxy = playerLoaded();
    }
};

}  // namespace

TEST_F(RecommendationTest, WeakTopicsOfTheFirstBinTakeTurns) {
    EXPECT_EQ(proxy->getNextReco(), AS);
    EXPECT_EQ(storedReco(), AS);
    EXPECT_EQ(ProgressProxy::lastRecoGiven, AS);
    EXPECT_EQ(proxy->getNextReco(), AZ);
    EXPECT_EQ(proxy->getNextReco(), AS);
    EXPECT_EQ(proxy->getNextReco(), AZ);
}

TEST_F(RecommendationTest, AMasteredBinPassesToTheNextInItsSubBinOrder) {
    master(AS, 2);
    master(AZ, 3);
    EXPECT_EQ(proxy->getNextReco(), TA);
    master(TA);
    master(CB);
    EXPECT_EQ(proxy->getNextReco(), DB);
}

TEST_F(RecommendationTest, ABinWhoseOnlyWeakTopicWasLastGivenIsSkippedOnce) {
    master(AZ);
    EXPECT_EQ(proxy->getNextReco(), AS);
    EXPECT_EQ(proxy->getNextReco(), TA);  // bin 1 is not mastered, but AS was just given
    EXPECT_EQ(proxy->getNextReco(), AS);
}

TEST_F(RecommendationTest, ATopicThatIsNoLevelOfTheDocumentCountsAsWeak) {
    for (const auto& t : {AS, AZ, DB, TA, CB, CI}) master(t);
    EXPECT_EQ(proxy->getNextReco(), SHAPES + ":Triangles");
}

TEST_F(RecommendationTest, SubBinOrderIsDrawnAtRegistration) {
    useRandom({0.9});  // sub-bin 1 of each two-list bin takes the second list
    proxy = playerLoaded();
    EXPECT_EQ(ProgressProxy::binHash.at(1).at(1), std::vector<std::string>{AZ});
    EXPECT_EQ(ProgressProxy::binHash.at(2).at(2), (std::vector<std::string>{TA, CB}));
    EXPECT_EQ(proxy->getNextReco(), AZ);
}

TEST_F(RecommendationTest, EverythingMasteredGivesARandomPlayableLevelOtherThanTheLast) {
    onlyBins({"zmor101"});
    master(AS);
    // Domain draws: 0 -> Addition, then level draws 0 -> AS (the last given), so it draws again.
    useRandom({0.0, 0.0, 0.0, 0.0, 0.5, 0.9});
    ProgressProxy::lastRecoGiven.clear();
    (*zumora::LocalStorage::getObject(zumora::LocalStorage::STUDENT_INFO_DATA, "User1"))["lastRecoGiven"] = AS;
    EXPECT_EQ(proxy->getNextReco(), SUB + ":Count Back");
    EXPECT_EQ(storedReco(), SUB + ":Count Back");
}

TEST_F(RecommendationTest, RandomPickEndsWhenTheOnlyLevelWasLastGivenOrThereIsNone) {
    std::string text = *engine::core::readFile(kInstalled / "FW/xml/User1/Grade - 1/progress.xml");
    // Hide every level but Circles.
    for (const char* xml : {"<levelXml>1.1</levelXml>", "<levelXml>1.2</levelXml>",
                            "<levelXml>1.4</levelXml>", "<levelXml>3.1</levelXml>",
                            "<levelXml>3.2</levelXml>"})
        text.replace(text.find(xml), std::string(xml).size(), "<levelXml />");
    writeStorage(playerFile(), text);
    onlyBins({"zmor106"});
    master(CI);
    EXPECT_EQ(proxy->getNextReco(), CI);  // nothing else exists
    EXPECT_EQ(proxy->getNextReco(), CI);  // and the call ends although CI was last given

    text.replace(text.find("<levelXml>4.1</levelXml>"), 24, "<levelXml />");
    writeStorage(playerFile(), text);
    proxy = playerLoaded();
    engine::core::TraceCapture trace;
    EXPECT_EQ(proxy->getNextReco(), std::nullopt);
    EXPECT_TRUE(trace.contains("no playable level"));
}

TEST_F(RecommendationTest, TheLastRecommendationSurvivesARestart) {
    EXPECT_EQ(proxy->getNextReco(), AS);
    ProgressProxy::lastRecoGiven.clear();  // a new run: only the player record remembers
    proxy = playerLoaded();
    EXPECT_EQ(proxy->getNextReco(), AZ);
}

TEST_F(RecommendationTest, WithoutAPlayerRecordNothingIsStored) {
    zumora::AppConstants::curUser = 2;
    proxy->loadUserXML();
    EXPECT_EQ(proxy->getNextReco(), AS);
    EXPECT_EQ(proxy->getNextReco(), AS);  // no record: no last recommendation to avoid
    EXPECT_EQ(zumora::LocalStorage::getObject(zumora::LocalStorage::STUDENT_INFO_DATA, "User2"), nullptr);
}
