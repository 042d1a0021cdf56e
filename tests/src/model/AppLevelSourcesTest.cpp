// The level model against the game's own sources: the progress store of the fixture grade,
// app storage and the player records.
#include "model/AppLevelSources.h"

#include "model/LevelProxy.h"
#include "ProgressFixture.h"

using namespace progress_test;
using zumora::AppConstants;
using zumora::LevelProxy;

namespace {

// Starts each test with a current level chosen, which the sources read from static fields instead
// of taking as arguments.
class AppLevelSourcesTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        zumora::ProgressProxy::curMacroLevlName = ADD;
        zumora::ProgressProxy::curMicroLevlName = "Addition Sentences";
    }
    // Items are numbered from 1 in file order, so an itemID tells where in the file a question
    // came from, and the number of questions loaded tells which file was read.
    std::string level(int items) {
        std::string xml = "<level><LID>14000000000011</LID><global-data><data><totalTrials>2</totalTrials></data></global-data><items>";
        for (int i = 1; i <= items; ++i)
            xml += "<item><IID>" + std::to_string(i) + "</IID><data><question><mode>Equivalent</mode><mechanicType>Mcq</mechanicType>"
                   "</question></data></item>";
        return xml + "</items></level>";
    }
};

}  // namespace

TEST_F(AppLevelSourcesTest, FindsTheLevelFileOfTheCurrentLevel) {
    playerLoaded();
    zumora::AppLevelSources sources;
    EXPECT_EQ(sources.levelXmlName(), "1.1");
    EXPECT_EQ(sources.currentLevelCoins(), 0);
    // The same sources object now gives no name, so the current level is looked up on each call
    // and not kept from construction. An unknown level is nullopt, not an empty file name.
    zumora::ProgressProxy::curMicroLevlName = "No Such Level";
    EXPECT_EQ(sources.levelXmlName(), std::nullopt);
}

// With no coins stored the level counts as a first play and keeps its file order; stored coins
// make it a replay, which is shuffled. The level file has to be written before the proxy is
// registered, because the question list is already filled right after that.
TEST_F(AppLevelSourcesTest, StoredCoinsDecideTheFirstPlay) {
    auto progress = playerLoaded();
    writeStorage("Grade - 1/1.1.xml", level(6));
    // r = 0.99 always picks the last item left, so a shuffled list comes out reversed.
    useRandom({0.99});
    auto first = std::make_shared<LevelProxy>();
    facade->registerProxy(first);
    ASSERT_EQ(first->easyQuestionList.size(), 6u);
    // The fixed random source is already in place here, so a shuffle would have put item 6 first.
    // Seeing item 1 means that none took place.
    EXPECT_EQ(first->easyQuestionList.front()->itemID, "1");

    progress->setCoins(ADD, "Addition Sentences", 7);
    // The coins were stored after the first load, so a fresh proxy is registered under the same
    // name to have the level read again with the new total.
    facade->removeProxy(LevelProxy::NAME);
    auto replay = std::make_shared<LevelProxy>();
    facade->registerProxy(replay);
    ASSERT_EQ(replay->easyQuestionList.size(), 6u);
    EXPECT_EQ(replay->easyQuestionList.front()->itemID, "6");
}

TEST_F(AppLevelSourcesTest, QuestionsServedAreWrittenOnlyIntoAnExistingRecord) {
    playerLoaded();
    writeStorage("Grade - 1/1.1.xml", level(2));
    auto proxy = std::make_shared<LevelProxy>();
    facade->registerProxy(proxy);
    AppConstants::curUser = 2;
    AppConstants::itemsPlayed2 = 0;
    proxy->getQuestionVOByType();  // no "User2" record: only the count in memory grows
    EXPECT_EQ(AppConstants::itemsPlayed2, 1);
    // Serving a question must not create a record for a player who has none.
    EXPECT_EQ(zumora::LocalStorage::getObject(zumora::LocalStorage::STUDENT_INFO_DATA, "User2"), nullptr);

    addPlayerRecord("User1");
    AppConstants::curUser = 1;
    // The count in memory is 4 before the question is served and the stored record reads 5
    // afterwards, so serving one question both raises the count and writes it through.
    AppConstants::itemsPlayed1 = 4;
    proxy->getQuestionVOByType();
    auto record = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::STUDENT_INFO_DATA, "User1");
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["itemsPlayed"], 5);
}

TEST_F(AppLevelSourcesTest, PackagedLevelIsReadFromTheInstalledTree) {
    playerLoaded();
    // The install folder is placed beside the data folder, not inside it, so the level can be
    // found only as a packaged file.
    fs::path install = data.parent_path() / (data.filename().string() + "-install");
    // Clears whatever an earlier, interrupted run may have left, so the three questions counted
    // below come from the file written next.
    fs::remove_all(install);
    ASSERT_TRUE(engine::core::writeFileAtomic(install / "FW/xml/Grade - 1/1.1.xml", level(3)));
    // Must come before the proxy is registered, since registration is what reads the level.
    engine::core::AppFolders::setInstall(install);
    auto proxy = std::make_shared<LevelProxy>();
    facade->registerProxy(proxy);
    EXPECT_EQ(proxy->easyQuestionList.size(), 3u);
    fs::remove_all(install);
}
