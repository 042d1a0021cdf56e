/*
 * Checks where a setting's value comes from and which values are accepted. A lookup prefers a
 * value set by code, then the environment, then the edition file, and ends at the caller's
 * fallback. The fixture points the install folder at a temporary directory, so edition files
 * written there are found by name. Several tests also read the trace, which may name files and
 * keys but not their values.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/net/NetworkStatus.h"

using engine::core::AppFolders;
using engine::core::Settings;
using engine::core::TraceCapture;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name gives each test process its own folder, so TearDown removes
        // nothing that another one still uses.
        dir = fs::temp_directory_path() / ("zumora-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir / "config");
        AppFolders::setInstall(dir);
    }
    void TearDown() override {
        ::unsetenv("ZUMORA_BACKEND_GAME_KEY");
        ::unsetenv("ZUMORA_FORCE_ONLINE");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(SettingsTest, EnvironmentWinsOverTheEditionFile) {
    engine::core::writeFileAtomic(dir / "config/ZUMORA_GRADE3.json",
                                  R"({"backend_game_key": "fromfile", "logging_url": "http://l", "port": 8080})");
    ASSERT_TRUE(Settings::loadEdition("ZUMORA_GRADE3"));
    EXPECT_EQ(Settings::get("backend_game_key"), "fromfile");
    // The file holds a JSON number, and the lookup returns it as text.
    EXPECT_EQ(Settings::get("port"), "8080");
    EXPECT_EQ(Settings::get("missing", "fallback"), "fallback");
    EXPECT_FALSE(Settings::has("missing"));

    ::setenv("ZUMORA_BACKEND_GAME_KEY", "fromenv", 1);
    EXPECT_EQ(Settings::get("backend_game_key"), "fromenv");
    Settings::set("backend_game_key", "set");
    EXPECT_EQ(Settings::get("backend_game_key"), "set");
    // The name gets the prefix and upper case, and both "-" and "." become "_", so keys that
    // differ only in these share one variable.
    EXPECT_EQ(Settings::environmentName("push-app.key"), "ZUMORA_PUSH_APP_KEY");
}

TEST_F(SettingsTest, BrokenOrMissingFilesAreReportedWithoutTheirContent) {
    TraceCapture trace;
    // The closing brace is missing, so parsing fails after the secret has been read. Neither the
    // setting nor the trace may keep it.
    engine::core::writeFileAtomic(dir / "config/ZUMORA_TEST.json", R"({"push_app_secret": "s3cr3t")");
    EXPECT_FALSE(Settings::loadEdition("ZUMORA_TEST"));
    EXPECT_FALSE(Settings::loadEdition("ZUMORA_NONE"));
    // An edition name is used to find a file, and one that climbs out of the config folder must
    // give false like a missing edition.
    EXPECT_FALSE(Settings::loadEdition("../../etc/passwd"));
    EXPECT_FALSE(Settings::has("push_app_secret"));
    EXPECT_TRUE(trace.contains("ZUMORA_TEST.json"));
    EXPECT_FALSE(trace.contains("s3cr3t"));
}

// Loads the files from the source tree and checks that each has a copy of the same name in the
// runtime folder.
TEST_F(SettingsTest, EveryShippedEditionFileIsCopiedAndReadable) {
    int editions = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ZUMORA_SOURCE_DIR) / "config")) {
        if (entry.path().extension() != ".json") continue;
        ++editions;
        fs::path copied = fs::path(ZUMORA_RUNTIME_DIR) / "config" / entry.path().filename();
        EXPECT_TRUE(fs::exists(copied)) << copied;
        EXPECT_TRUE(Settings::loadFile(entry.path())) << entry.path();
        EXPECT_TRUE(Settings::has("backend_game_id")) << entry.path();
    }
    // The exact count catches a file that has gone missing. Adding or dropping an edition means
    // changing it here too.
    EXPECT_EQ(editions, 13);
}

TEST_F(SettingsTest, OnlineTestCanBeForcedEitherWay) {
    Settings::set(engine::net::NetworkStatus::FORCE_ONLINE, "0");
    EXPECT_FALSE(engine::net::NetworkStatus::isOnline());
    Settings::set(engine::net::NetworkStatus::FORCE_ONLINE, "true");
    EXPECT_TRUE(engine::net::NetworkStatus::isOnline());
    // A value set by code wins over the environment, so the "true" from above has to be cleared
    // before the variable can be seen.
    Settings::reset();
    ::setenv("ZUMORA_FORCE_ONLINE", "false", 1);
    EXPECT_FALSE(engine::net::NetworkStatus::isOnline());
    ::unsetenv("ZUMORA_FORCE_ONLINE");
    // With neither override present, the answer is whatever the network interfaces say, so both
    // sides are asked and no fixed result is expected.
    EXPECT_EQ(engine::net::NetworkStatus::isOnline(), engine::net::NetworkStatus::hasActiveInterface());
}

}  // namespace

TEST_F(SettingsTest, PlainHttpServiceAddressIsRefusedUnlessItPointsAtThisMachine) {
    struct Case {
        const char* address;
        bool kept;
    };
    const Case cases[] = {
        {"https://data.example.org/api", true},
        {"HTTPS://data.example.org/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.12.0.3/x", true},
        {"http://localhost:9000", true},
        {"http://[::1]:9000/", true},
        {"http://data.example.org/api", false},
        {"http://127.0.0.1.example.org/", false},
        {"http://127.0.0.1@data.example.org/", false},
        {"http://localhost.example.org/", false},
        {"http://1270.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"http://", false},
        {"https://", false},
    };
    for (const Case& c : cases) {
        Settings::set("game_data_url", c.address);
        // A new capture for each row, so a refusal traced for an earlier address can't satisfy the
        // check for this one.
        TraceCapture trace;
        EXPECT_EQ(Settings::serviceAddress("game_data_url"), c.kept ? std::string(c.address) : std::string()) << c.address;
        EXPECT_EQ(trace.contains("game_data_url refused"), !c.kept) << c.address;
        EXPECT_FALSE(trace.contains(c.address)) << "addresses are settings; the trace names only the key";
    }
    // An empty value means that no service is set up. It gives the same empty result as a refusal,
    // but nothing is traced.
    Settings::set("game_data_url", "");
    TraceCapture quiet;
    EXPECT_EQ(Settings::serviceAddress("game_data_url"), "");
    EXPECT_TRUE(quiet.text().empty());
}
