/*
 * These tests pin down the two forms a backend record takes: the wire form that getObject()
 * builds, with its own key names and numbers as text, and the stored form that goes through
 * saveQueued() into the backend and returns through fromRecord(). The wire tests need only a
 * record in memory. The save tests run on a fixture that installs a local backend for each test
 * and polls it for the answer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "NetServicesFixture.h"
#include "engine/device/GameBackend.h"
#include "services/backend/BackendItemVO.h"
#include "services/backend/BackendLevelVO.h"
#include "services/backend/BackendPlayerVO.h"
#include "services/backend/BackendPushVO.h"
#include "model/LocalStorage.h"

using json = nlohmann::json;
using namespace zumora;

namespace {

TEST(BackendRecordsTest, NewPlayerRecordSendsItsDefaults) {
    BackendPlayerVO player;
    // The counter starts at 0, so one increment sends "1" while the untouched counters stay "0".
    ++player.logNum;  // raised before the first save
    json wire = player.getObject();
    EXPECT_EQ(wire["total_times_opened"], "0");
    EXPECT_EQ(wire["log_number"], "1");
    EXPECT_EQ(wire["total_levels_completed"], "0");
    EXPECT_EQ(wire["total_time_spent"], "0");
    EXPECT_EQ(wire["zephlo_bestscore"], "");
    // Fields nobody set travel as null.
    EXPECT_TRUE(wire["pfid"].is_null());
    EXPECT_TRUE(wire["tstamp"].is_null());
    // The exact count makes a newly added wire field fail here until the test names the new total.
    EXPECT_EQ(wire.size(), 28u);
}

TEST(BackendRecordsTest, QuitLevelRecordSendsEmptyStarsAndNullRecommendation) {
    BackendLevelVO level;
    // Empty text and unset are different on the wire: these two travel as "", while
    // recommended_level, which nobody sets, travels as null.
    level.stars = "";
    level.score = "";
    json wire = level.getObject();
    EXPECT_EQ(wire["stars"], "");
    EXPECT_EQ(wire["score"], "");
    EXPECT_EQ(wire["complete"], "0");
    EXPECT_EQ(wire["attemptnumber"], "1");
    EXPECT_EQ(wire["toid"], "");
    EXPECT_TRUE(wire["recommended_level"].is_null());
    EXPECT_EQ(wire.size(), 24u);
}

TEST(BackendRecordsTest, LevelPercentIsSentTimesAHundredWithTwoDecimals) {
    // The text is read as a fraction: "0.3333" times 100 gives 33.33, and "x", which is no number,
    // counts as 0 and gives "0.00".
    const std::pair<const char*, const char*> cases[] = {
        {"1.00", "100.00"}, {"0", "0.00"}, {"0.75", "75.00"}, {"0.3333", "33.33"}, {"x", "0.00"}};
    for (auto [fraction, sent] : cases) {
        BackendLevelVO level;
        level.percent_correct = fraction;
        EXPECT_EQ(level.getObject()["percent_correct"], sent) << fraction;
    }
    // An unset percentage is not treated as 0: it goes out as null, not as "0.00".
    BackendLevelVO unset;
    EXPECT_TRUE(unset.getObject()["percent_correct"].is_null());
}

TEST(BackendRecordsTest, ItemRecordSendsItsPositionAsText) {
    BackendItemVO item;
    item.item_pos = 3;
    item.timestamp = "2026-01-02T03:04:05Z";
    item.noofattempts = "2";
    json wire = item.getObject();
    EXPECT_EQ(wire["item_pos"], "3");
    EXPECT_EQ(wire["tstamp"], "2026-01-02T03:04:05Z");
    EXPECT_EQ(wire["item_attempt_number"], "2");
    EXPECT_EQ(wire.size(), 20u);
}

TEST(BackendRecordsTest, FieldsThatAreNotSentNeverAppearInAWireForm) {
    BackendPlayerVO player;
    player.curgrade = "3";
    player.device = "Linux";
    player.age = "7";
    BackendItemVO item;
    item.position = "4";
    // contains() tells a key that is missing from one sent as null, which a lookup by key would
    // not.
    for (const json& wire : {player.getObject(), item.getObject()})
        for (const char* key : {"curgrade", "device", "age", "position"}) EXPECT_FALSE(wire.contains(key)) << key;
}

// The backend keeps every field under its field name, and takes records back the same way.
class BackendRecordsSaveTest : public zumora::testing::NetServicesTest {
protected:
    std::shared_ptr<engine::device::LocalGameBackend> backend = std::make_shared<engine::device::LocalGameBackend>();
    void SetUp() override {
        // The base class empties and sets the data folder first; the backend is then in place
        // before a test body saves anything.
        NetServicesTest::SetUp();
        engine::device::GameBackend::install(backend);
    }
    // The answer comes through a callback, so the backend is polled up to ten times. An empty
    // result means no record or no answer by then.
    std::optional<json> load(const std::string& type, const std::string& id) {
        std::optional<json> got;
        backend->load(type, id, [&](const std::optional<json>& r) { got = r; });
        for (int i = 0; i < 10; ++i) backend->poll();
        return got;
    }
};

TEST_F(BackendRecordsSaveTest, PlayerRecordIsStoredUnderItsIdAndReadBack) {
    BackendPlayerVO player;
    player.id = "1700000000000123";
    player.playerid = player.id;
    player.gender = "F";
    player.total_levels_played = 4;
    player.saveQueued();
    auto stored = load(BackendPlayerVO::TYPE, player.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["gender"], "F");
    // The stored form keeps the number as a number, unlike the wire form, which turns counts into
    // text.
    EXPECT_EQ((*stored)["total_levels_played"], 4);
    EXPECT_TRUE((*stored)["pfid"].is_null());
    BackendPlayerVO back = BackendPlayerVO::fromRecord(*stored);
    EXPECT_EQ(back.id, player.id);
    EXPECT_EQ(back.gender, "F");
    EXPECT_EQ(back.total_levels_played, 4);
    EXPECT_FALSE(back.pfid);
}

TEST_F(BackendRecordsSaveTest, LevelAndPushRecordsTakeAGeneratedId) {
    BackendLevelVO level;
    level.saveQueued();
    BackendPushVO push;
    push.payload = "{}";
    push.saveQueued();
    // saveQueued() writes the new id into the record itself before it returns, so no poll is
    // needed to read it.
    EXPECT_FALSE(level.id.empty());
    EXPECT_FALSE(push.id.empty());
    EXPECT_NE(level.id, push.id);
    EXPECT_TRUE(load(BackendPushVO::TYPE, push.id));
}

TEST(BackendRecordsTest, ForeignFieldTypesInALoadedRecordKeepTheirDefaults) {
    // The values are a number for a text, a number for a counter kept as text, a text for a
    // number, and a null. Each bad field falls back alone: the well-typed pfid is still taken.
    json record = {{"id", 5}, {"times_opened", 7}, {"logNum", "x"}, {"gender", nullptr}, {"pfid", "p"}};
    BackendPlayerVO player = BackendPlayerVO::fromRecord(record);
    EXPECT_EQ(player.id, "");
    EXPECT_EQ(player.times_opened, "0");
    EXPECT_EQ(player.logNum, 0);
    EXPECT_FALSE(player.gender);
    EXPECT_EQ(player.pfid, "p");
    // A record that is no JSON object gives a player with its defaults instead of an exception.
    EXPECT_EQ(BackendPlayerVO::fromRecord(json::array()).times_opened, "0");
}

}  // namespace
