#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "NetServicesFixture.h"
#include "engine/device/GameBackend.h"
#include "fakes/FakePushService.h"
#include "services/backend/BackendPushVO.h"
#include "services/push/PushHelper.h"
#include "model/AppKeys.h"
#include "model/LocalStorage.h"
#include "model/PlayerResetListener.h"

using json = nlohmann::json;
using namespace zumora;
using zumora::fakes::FakePushService;

namespace {

class PushHelperTest : public zumora::testing::NetServicesTest {
protected:
    std::shared_ptr<FakePushService> push = std::make_shared<FakePushService>();
    std::shared_ptr<engine::device::LocalGameBackend> backend = std::make_shared<engine::device::LocalGameBackend>();
    // The device id has to be stored before a test calls init, because init registers it as the
    // alias.
    void SetUp() override {
        NetServicesTest::SetUp();
        engine::device::PushService::install(push);
        engine::device::GameBackend::install(backend);
        LocalStorage::addObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY, {{"deviceID", "dev-1"}});
    }
    // Reads a new clone on each call, so a json kept from an earlier call does not follow later
    // writes. With nothing stored it gives a null json, on which contains() is false.
    static json appRecord() {
        auto value = LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
        return value ? *value : json();
    }
    // Tag lists sent, in order, each sorted (the service takes them in no fixed order).
    std::vector<std::vector<std::string>> tagsSent() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : push->journal.calls())
            if (call.operation == "setTags") {
                // Sorts a copy, so the journal keeps the order in which the tags were really
                // passed.
                auto tags = call.args;
                std::sort(tags.begin(), tags.end());
                out.push_back(tags);
            }
        return out;
    }
};

TEST_F(PushHelperTest, InitPreparesTheAppRecordAndRegistersUnderTheDeviceId) {
    PushHelper::init();
    json record = appRecord();
    EXPECT_EQ(record["pnToken"], "");
    // A list of pairs that each start with a string becomes a JSON object, so this is
    // {"p1":0,"p2":0} and not an array.
    EXPECT_EQ(record["pnTagObj"], json({{"p1", 0}, {"p2", 0}}));
    const auto* start = push->journal.last("start");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->args, (std::vector<std::string>{AppKeys::PUSH_APP_KEY, AppKeys::PUSH_APP_SECRET}));
    ASSERT_TRUE(push->journal.last("setAlias"));
    EXPECT_EQ(push->journal.last("setAlias")->args, std::vector<std::string>{"dev-1"});
    EXPECT_TRUE(tagsSent().empty());  // tags are not re-sent at start
}

TEST_F(PushHelperTest, EveryReportedTokenReplacesTheStoredOne) {
    PushHelper::init();
    push->emitToken("t-1");
    EXPECT_EQ(appRecord()["pnToken"], "t-1");
    push->emitToken("t-2");
    EXPECT_EQ(appRecord()["pnToken"], "t-2");
    // A failed registration must leave the last good token in place.
    push->emitRegistrationFailed("7", "nope");
    EXPECT_EQ(appRecord()["pnToken"], "t-2");
    EXPECT_FALSE(trace.contains("t-2"));
}

TEST_F(PushHelperTest, TagsFollowRegistrationsAndResets) {
    PushHelper::init();
    PushHelper::updateTags("User1", PushHelper::REGISTERED);
    PushHelper::updateTags("User2", PushHelper::REGISTERED);
    PushHelper::updateTags("User1", PushHelper::RESET);
    PushHelper::updateTags("User2", "other");  // changes no flag, sends the list again
    PushHelper::updateTags("User2", PushHelper::RESET);
    using L = std::vector<std::string>;
    // The flags p1 and p2 go 1,0 then 1,1 then 0,1, stay 0,1 for the unknown state, and end at
    // 0,0. Each update sends the whole list of set flags, and the final empty list is sent too.
    EXPECT_EQ(tagsSent(), (std::vector<L>{{"p1"}, {"p1", "p2"}, {"p2"}, {"p2"}, {}}));
    EXPECT_EQ(appRecord()["pnTagObj"], json({{"p1", 0}, {"p2", 0}}));
}

TEST_F(PushHelperTest, PlayerResetDropsTheSlotTag) {
    PushHelper::init();
    PushHelper::updateTags("User1", PushHelper::REGISTERED);
    PushHelper::updateTags("User2", PushHelper::REGISTERED);
    ASSERT_TRUE(zumora::PlayerResetListener::current());
    LocalStorage::resetUser1();
    EXPECT_EQ(tagsSent().back(), std::vector<std::string>{"p2"});
}

TEST_F(PushHelperTest, FlagsAreKeptWithoutPushButNothingIsSent) {
    // Must be switched off before init, which otherwise would register and fill the journal.
    push->supported = false;
    PushHelper::init();
    EXPECT_FALSE(appRecord().contains("pnToken"));
    PushHelper::updateTags("User2", PushHelper::REGISTERED);
    EXPECT_EQ(appRecord()["pnTagObj"], json({{"p1", 0}, {"p2", 1}}));
    EXPECT_TRUE(push->journal.calls().empty());
}

TEST_F(PushHelperTest, NotificationsOffGetTheTokenFieldButNoRegistration) {
    push->available = false;
    PushHelper::init();
    // Unlike the unsupported case, the empty token field is written here; only the registration is
    // left out.
    EXPECT_EQ(appRecord()["pnToken"], "");
    EXPECT_FALSE(push->journal.last("start"));
    PushHelper::updateTags("User1", PushHelper::REGISTERED);
    EXPECT_TRUE(tagsSent().empty());
}

TEST_F(PushHelperTest, FirstRunTagsNameEveryFlagThatIsOne) {
    // A stored flag record of another shape: flags are read as whole numbers.
    json record = appRecord();
    record["pnTagObj"] = {{"p1", 1.0}, {"p2", "1"}};
    LocalStorage::addObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY, record);
    PushHelper::init();
    PushHelper::updateTags("User2", PushHelper::REGISTERED);
    // Only User2 is registered here, so p1 can be in the list only because its stored 1.0 counts
    // as one.
    EXPECT_EQ(tagsSent().back(), (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(PushHelperTest, OpenedAndDismissedNotificationsAreSavedAsPushOpenRecords) {
    PushHelper::init();
    push->emitResumed(R"({"aps":{"alert":"hi"}})");
    push->emitAlertDismissed("raw");
    push->emitReceivedInFront("ignored");
    for (int i = 0; i < 10; ++i) backend->poll();
    auto records = engine::store::LocalStore::open(engine::device::LocalGameBackend::RECORD_STORE);
    std::vector<json> opens;
    for (const auto& key : records->keys()) opens.push_back(*records->getObject(key));
    // Three notifications were emitted but two records are expected: one received in front is not
    // an opening.
    ASSERT_EQ(opens.size(), 2u);
    // Sorts descending by open_method so that the checks do not depend on key order: "resume"
    // comes before "alert dismissed".
    std::sort(opens.begin(), opens.end(),
              [](const json& a, const json& b) { return a["open_method"] > b["open_method"]; });
    EXPECT_EQ(opens[0]["open_method"], "resume");
    EXPECT_EQ(opens[0]["payload"], R"({"aps":{"alert":"hi"}})");
    EXPECT_EQ(opens[0]["deviceid"], "dev-1");
    EXPECT_EQ(opens[1]["open_method"], "alert dismissed");
    // The payload is kept as the text that arrived, so text that is not JSON is saved too.
    EXPECT_EQ(opens[1]["payload"], "raw");
}

}  // namespace
