/*
 * Exercises the progress proxy end to end: it registers a proxy on a storage folder, calls it,
 * then compares the saved XML, the announced events and the trace with expected values.
 * Registration loads the grade copy, and loadUserXML then puts the current player's copy into the
 * static progressConfig, so that document holds one or the other. Setters save into the player's
 * file and announce the save. The current player, grade, topic map and bins are static too, so
 * each case depends on what was set before the proxy was registered or loaded.
 */
#include "ProgressFixture.h"

using namespace progress_test;
using zumora::AppConstants;
using zumora::ProgressProxy;
using Kind = zumora::ProgressDocument::Kind;
using Names = std::vector<std::string>;

// Registration and loadUserXML are separate steps, and the player's file appears with the second.
// The two event lists pin that order, since listeners tell from the event name which copy is
// loaded.
TEST_F(ProgressFixture, FirstStartCopiesTheGradeFilesThenThePlayerCopy) {
    auto proxy = registerProxy();
    for (const char* f : {"progress.xml", "productfile.txt", "topiclist.txt"})
        EXPECT_EQ(fileText(std::string("Grade - 1/") + f),
                  *engine::core::readFile(kInstalled / "FW/xml/Grade - 1" / f))
            << f;
    EXPECT_FALSE(fs::exists(storage(playerFile())));
    // Before loadUserXML the shared document is the grade catalogue; line by line below, the same
    // object turns into player 1's copy.
    EXPECT_TRUE(ProgressProxy::progressConfig.isGradeCopy("Grade - 1"));
    EXPECT_EQ(recorder->names(), Names{"progress_proxy_loaded"});

    proxy->loadUserXML();
    EXPECT_TRUE(fs::exists(storage(playerFile())));
    EXPECT_TRUE(ProgressProxy::progressConfig.isPlayerCopy(1, "Grade - 1"));
    EXPECT_EQ(recorder->names(), (Names{"progress_proxy_loaded", "user_progress_loaded"}));
}

// Registering again must not copy the template over an existing player file. The 3 stars are
// checked both on disk and through the new proxy, so a reload that lost them would show in either
// place.
TEST_F(ProgressFixture, ALaterRegistrationKeepsAPlayedPlayerCopy) {
    auto proxy = playerLoaded();
    proxy->setStars(ADD, "Addition Sentences", 3);
    proxy = playerLoaded();
    EXPECT_EQ(onDisk(playerFile(), ADD, "Addition Sentences", "stars"), "3");
    EXPECT_EQ(proxy->getCurrentStars(ADD, "Addition Sentences"), 3);
}

TEST_F(ProgressFixture, DomainListLeavesOutHiddenLevelsAndAllHiddenDomains) {
    auto proxy = playerLoaded();
    const auto& domains = proxy->domainList();
    // The file has four domains, but the second one has no visible level and is left out, so three
    // remain and SUB moves up to index 1.
    ASSERT_EQ(domains.size(), 3u);
    EXPECT_EQ(domains[0]->domainName, ADD);
    EXPECT_EQ(domains[1]->domainName, SUB);
    EXPECT_EQ(domains[2]->domainName, SHAPES);
    ASSERT_EQ(domains[0]->microLevels.size(), 3u);  // "Coming Soon" is hidden
    EXPECT_EQ(domains[0]->microLevels[2].levelName, "Doubles");
    EXPECT_EQ(domains[0]->microLevels[2].levelXml, "1.4");
    // Four levels at 3 stars each give 12, although three levels are listed.
    EXPECT_EQ(domains[0]->totalStars, "12");  // hidden levels count for the total
    EXPECT_EQ(domains[0]->currentStars, "0");

    // The hidden domain keeps its place in the numbering.
    EXPECT_EQ(proxy->getMacroNumber(ADD), 1);
    // Numbers start at 1, and 0 means not found. MEASURE is missing from domainList yet still
    // takes number 2, so a macro number cannot be used as an index into that list: SUB has number
    // 3 but index 1.
    EXPECT_EQ(proxy->getMacroNumber(MEASURE), 2);
    EXPECT_EQ(proxy->getMacroNumber(SUB), 3);
    EXPECT_EQ(proxy->getMacroNumber(""), 0);
    EXPECT_EQ(proxy->getMacroNumber("Nope"), 0);
    // Levels are numbered differently from domains: hidden ones take no number. Doubles is fourth
    // in the file, after Coming Soon, but gets 3.
    EXPECT_EQ(proxy->getMicroNumber(ADD, "Doubles"), 3);
    EXPECT_EQ(proxy->getMicroNumber(ADD, "Coming Soon"), 0);
    EXPECT_EQ(proxy->getMicroNumber(MEASURE, "Longer Shorter"), 0);
}

TEST_F(ProgressFixture, MapListsCarryScoresStarsAndLocks) {
    auto proxy = playerLoaded();
    const double scores[] = {0.4, 0.76, 0.36};
    const char* levels[] = {"Addition Sentences", "Adding Zero", "Doubles"};
    for (int i = 0; i < 3; ++i) proxy->setScore(ADD, levels[i], scores[i]);
    proxy->setStars(ADD, "Adding Zero", 2);
    // Each setter above announced its save, so the recorder is emptied to leave just what the list
    // calls send.
    recorder->heard.clear();

    json macro = proxy->getMacroLevels();
    ASSERT_EQ(recorder->names(), Names{"set_macro_levels"});
    EXPECT_EQ(recorder->heard[0].body, macro);
    ASSERT_EQ(macro.size(), 3u);
    // The domain's text is the sum of its level scores over its visible levels: 0.4 + 0.76 + 0.36
    // = 1.52, over 3.
    EXPECT_EQ(macro[0], (json{{"name", ADD}, {"starText", "1.52/3"}, {"lockStatus", "unlocked"},
                              {"disp", "Addition"}}));
    EXPECT_EQ(macro[1]["starText"], "0/2");
    EXPECT_EQ(macro[1]["lockStatus"], "locked");

    proxy->getMicroLevels(ADD);
    json micro = recorder->heard.back().body;
    ASSERT_EQ(micro.size(), 3u);
    // Setting stars and a score does not open a level; the lock changes through the unlock calls.
    EXPECT_EQ(micro[1], (json{{"name", "Adding Zero"}, {"stars", 2}, {"score", 0.76},
                              {"lockStatus", "locked"}}));
    // An unknown domain is still answered with an event carrying an empty array, so a waiting
    // listener gets a reply.
    proxy->getMicroLevels("Nope");
    EXPECT_EQ(recorder->heard.back().name, "set_micro_levels");
    EXPECT_EQ(recorder->heard.back().body, json::array());

    // The getAll variant counts stars rather than scores, and over the full total: 2 earned on
    // Adding Zero, out of 12 with the hidden level included.
    EXPECT_EQ(proxy->getAllMacroLevels()[0]["starText"], "2/12");
    EXPECT_EQ(proxy->getAllMicroLevels(SUB), (json{{{"name", "Take Away"}}, {{"name", "Count Back"}}}));
    // Three visible levels in ADD, two in SUB and one in SHAPES.
    EXPECT_EQ(proxy->getAllMicroLevels().size(), 6u);
    EXPECT_EQ(proxy->getAllMicroLevels("Nope"), json::array());
    EXPECT_EQ(proxy->getAllMacroMicroNames().front(), ADD + ":Addition Sentences");
    EXPECT_EQ(AppConstants::star2Levels, Names{ADD + ":Adding Zero"});
    // The six visible levels are sorted by stars: Adding Zero has 2, which leaves five with none.
    EXPECT_EQ(AppConstants::star0Levels.size(), 5u);
}

TEST_F(ProgressFixture, TopicListValuesAreTrimmed) {
    registerProxy();
    // The map leads from a topic code to "domain:level". Bin entries find their level through this
    // text, so a stray blank at either end would give a name that matches no level.
    EXPECT_EQ(ProgressProxy::TopicsData.at("zmor101"), ADD + ":Addition Sentences");
    EXPECT_EQ(ProgressProxy::TopicsData.at("zmor102"), ADD + ":Adding Zero");
}

namespace {
struct SetterCase {
    const char* element;
    // The setters share one signature, which lets a single loop run them through a member pointer.
    // The call goes through proxy.get() because shared_ptr has no ->* operator.
    void (ProgressProxy::*set)(const std::string&, const std::string&, double);
    double value;
    const char* text;
};
}  // namespace

TEST_F(ProgressFixture, EverySetterWritesThePlayersFileAndAnnouncesIt) {
    const SetterCase cases[] = {
        {"stars", &ProgressProxy::setStars, 2, "2"},
        {"score", &ProgressProxy::setScore, 0.62, "0.62"},
        {"coins", &ProgressProxy::setCoins, 120, "120"},
        {"score", &ProgressProxy::setScore, 0.1 + 0.2, "0.30000000000000004"},
    };
    // Storage is kept between passes, so the last case overwrites the 0.62 of the second with a
    // lower score. The setter stores what it is given and does not keep the better value. Its 17
    // digits show that a double is written in full, not rounded for display.
    for (const auto& c : cases) {
        auto proxy = playerLoaded();
        const std::string gradeCopy = fileText("Grade - 1/progress.xml");
        (proxy.get()->*c.set)(SUB, "Count Back", c.value);
        EXPECT_EQ(onDisk(playerFile(), SUB, "Count Back", c.element), c.text) << c.element;
        // The neighbouring level in the same domain must stay at 0, which catches a setter that
        // matches by domain alone.
        EXPECT_EQ(onDisk(playerFile(), SUB, "Take Away", c.element), "0") << c.element;
        EXPECT_EQ(fileText("Grade - 1/progress.xml"), gradeCopy);
        // One save gives one event. What playerLoaded announced must already be gone from the
        // recorder, or more names would be listed here.
        EXPECT_EQ(recorder->names(), Names{"progress_proxy_loaded"}) << c.element;
        // The file keeps its text form: the document as saved reads back to the same text.
        EXPECT_EQ(fileText(playerFile()), ProgressProxy::progressConfig.text());
    }
}

// The merging is the caller's work: the test passes finished values, and the 40 coins stay because
// setCoins is not called a second time. The wallet is increased before the last two setters, since
// their saves carry the running total to disk.
TEST_F(ProgressFixture, ALevelEndMergesCoinsScoreStarsAndTheWallet) {
    addPlayerRecord("User1", {{"globalCoins", 100}});
    auto proxy = playerLoaded();
    proxy->setStars(ADD, "Doubles", 1);
    proxy->setCoins(ADD, "Doubles", 40);
    proxy->setScore(ADD, "Doubles", 0.5);
    // Played for 2 stars, 30 coins, a right-pop ratio of 0.7: coins stay, score becomes
    // round(0.4 * 0.5 + 0.6 * 0.7) = 0.62, stars become 2.
    proxy->addToGlobalCoins(30);
    proxy->setScore(ADD, "Doubles", 0.62);
    proxy->setStars(ADD, "Doubles", 2);
    EXPECT_EQ(onDisk(playerFile(), ADD, "Doubles", "coins"), "40");
    EXPECT_EQ(onDisk(playerFile(), ADD, "Doubles", "score"), "0.62");
    EXPECT_EQ(onDisk(playerFile(), ADD, "Doubles", "stars"), "2");
    // The wallet lives in the player record: 100 held before plus 30 earned.
    EXPECT_EQ(proxy->getGlobalCoins(), 130);
    auto record = zumora::LocalStorage::getObject(zumora::LocalStorage::STUDENT_INFO_DATA, "User1");
    EXPECT_EQ((*record)["globalCoins"], 130);
    // The running total lands at the file's root, after FW, with the next save.
    zumora::ProgressDocument disk;
    ASSERT_TRUE(disk.load(storage(playerFile()), Kind::PlayerCopy, 1, "Grade - 1"));
    pugi::xml_node root = disk.document().child("progress");
    EXPECT_EQ(std::string(root.last_child().name()), "globalCoins");
    // The file holds 30, the amount added since loading, and not the wallet's 130. The two figures
    // are kept apart.
    EXPECT_EQ(std::string(root.last_child().text().get()), "30");
}

TEST_F(ProgressFixture, WalletFollowsTheSlotRules) {
    addPlayerRecord("User2", {{"globalCoins", 5}});
    auto proxy = playerLoaded();
    AppConstants::curUser = 0;
    engine::core::TraceCapture trace;
    proxy->addToGlobalCoins(10);  // no current player: slot 2's record, as the game always did
    EXPECT_TRUE(trace.contains("slot 2"));
    // Reading is stricter than adding: with no current player the wallet reads 0, although the 10
    // coins just went to slot 2, where 5 + 10 = 15 is found below.
    EXPECT_EQ(proxy->getGlobalCoins(), 0);
    AppConstants::curUser = 2;
    EXPECT_EQ(proxy->getGlobalCoins(), 15);
    AppConstants::curUser = 1;  // no record for slot 1: nothing stored
    proxy->addToGlobalCoins(10);
    // Adding coins must not create a record for a slot that has none.
    EXPECT_EQ(zumora::LocalStorage::getObject(zumora::LocalStorage::STUDENT_INFO_DATA, "User1"), nullptr);
    EXPECT_EQ(proxy->getGlobalCoins(), 0);
}

TEST_F(ProgressFixture, SettersChangeEveryLevelOfTheNameButQueriesReadTheFirst) {
    std::string text = *engine::core::readFile(kInstalled / "FW/xml/User1/Grade - 1/progress.xml");
    // Rename "Count Back" to "Take Away": two levels of one name in one domain.
    text.replace(text.find("Count Back"), 10, "Take Away");
    // Written before registration, so the prepared file is kept as a played copy instead of being
    // replaced by the template.
    writeStorage(playerFile(), text);
    auto proxy = playerLoaded();
    proxy->setStars(SUB, "Take Away", 3);
    zumora::ProgressDocument disk;
    ASSERT_TRUE(disk.load(storage(playerFile()), Kind::PlayerCopy, 1, "Grade - 1"));
    int changed = 0;
    disk.forEachLevel(SUB, "Take Away", [&](pugi::xml_node l) {
        // The comparison adds 1 for each level whose stars read 3, so 2 means that both levels of
        // the name were changed.
        changed += zumora::ProgressDocument::childText(l, "stars") == "3";
    });
    EXPECT_EQ(changed, 2);
    proxy->setCoins(SUB, "Take Away", 7);
    EXPECT_EQ(proxy->getCurrentStars(SUB, "Take Away"), 3);
    // A single level reads 3 from the first match, while the domain sum visits both levels: 3 + 3
    // = 6. No other domain has stars, so the overall sum is 6 too.
    EXPECT_EQ(proxy->getCurrentStars(SUB), 6);
    EXPECT_EQ(proxy->getCurrentStars(), 6);
    EXPECT_EQ(proxy->getTotalStars(), 6);
    EXPECT_EQ(proxy->getCurrentCoins("", "Take Away"), 0);  // a level without its domain
    EXPECT_EQ(proxy->getCurrentStars("Nope"), 0);
    // The first match is the level that had this name from the start, with 3.1; the renamed one
    // carries 3.2.
    EXPECT_EQ(proxy->getProperty("levelXml", SUB, "Take Away"), "3.1");
    // An empty string means the level exists but has no such element; nullopt means the level
    // itself was not found, or no domain was given. Callers must keep the two apart.
    EXPECT_EQ(proxy->getProperty("missing", SUB, "Take Away"), "");
    EXPECT_EQ(proxy->getProperty("levelXml", SUB, "Nope"), std::nullopt);
    EXPECT_EQ(proxy->getProperty("levelXml", "", "Take Away"), std::nullopt);
}

TEST_F(ProgressFixture, UnlocksOpenTheNextLevelAndTheNextDomain) {
    auto proxy = playerLoaded();
    // The unlock calls take no arguments: they start from the domain and level in these two
    // statics, which must therefore be set first.
    ProgressProxy::curMacroLevlName = ADD;
    ProgressProxy::curMicroLevlName = "Adding Zero";
    EXPECT_EQ(proxy->getNextMicroLevelName(), "Doubles");  // the hidden level is passed over
    proxy->unlockNextMicroLevel();
    EXPECT_EQ(onDisk(playerFile(), ADD, "Doubles", "status"), "unlocked");

    ProgressProxy::curMicroLevlName = "Doubles";
    EXPECT_EQ(proxy->getNextMicroLevelName(), std::nullopt);
    EXPECT_EQ(proxy->getNextMacroLevelName(), SUB);  // the all-hidden domain is passed over
    proxy->unlockNextMacroLevel();
    // Index 1 is SUB, because the hidden domain is not in this list.
    EXPECT_EQ(proxy->getAllMacroLevels()[1]["lockStatus"], "unlocked");
    // Unlocking a domain leaves its levels' locks alone.
    EXPECT_EQ(onDisk(playerFile(), SUB, "Count Back", "status"), "locked");

    proxy->unlockLevel(SUB, "Count Back");
    EXPECT_EQ(onDisk(playerFile(), SUB, "Count Back", "status"), "unlocked");
}

TEST_F(ProgressFixture, NoNextDomainAfterTheLastSavesNothing) {
    auto proxy = playerLoaded();
    proxy->setStars(SHAPES, "Circles", 1);
    const std::string before = fileText(playerFile());
    // The setStars above announced its save. From here on, an empty recorder proves that neither
    // unlock call saved.
    recorder->heard.clear();
    ProgressProxy::curMacroLevlName = SHAPES;
    ProgressProxy::curMicroLevlName = "Circles";
    EXPECT_EQ(proxy->getNextMicroLevelName(), std::nullopt);
    EXPECT_EQ(proxy->getNextMacroLevelName(), std::nullopt);
    proxy->unlockNextMicroLevel();
    proxy->unlockNextMacroLevel();
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_EQ(fileText(playerFile()), before);
}

// A setter writes when the loaded document is the copy of the current player and the current
// grade. The test breaks this in three ways: grade copy loaded, player changed, grade changed.
// Each time the call must leave the disk alone, or one player's progress would land in another's
// file.
TEST_F(ProgressFixture, SettersWithoutThePlayersCopyLoadedWriteNothing) {
    auto proxy = registerProxy();  // the grade catalogue is loaded, not player 1's file
    recorder->heard.clear();
    engine::core::TraceCapture trace;
    proxy->setStars(ADD, "Addition Sentences", 3);
    proxy->unlockLevel(SUB);
    EXPECT_FALSE(fs::exists(storage(playerFile())));
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_TRUE(trace.contains("not loaded"));

    // Player 1's copy loaded, then the current player or grade changes under it.
    proxy->loadUserXML();
    const std::string before = fileText(playerFile());
    // The document still belongs to player 1, so this call must neither create a file for slot 2
    // nor change slot 1's.
    AppConstants::curUser = 2;
    proxy->setStars(ADD, "Addition Sentences", 3);
    AppConstants::curUser = 1;
    AppConstants::curGrade = "Grade - 2";
    proxy->setStars(ADD, "Addition Sentences", 3);
    EXPECT_FALSE(fs::exists(storage("User2/Grade - 1/progress.xml")));
    EXPECT_FALSE(fs::exists(storage("User1/Grade - 2/progress.xml")));
    EXPECT_EQ(fileText(playerFile()), before);
}

TEST_F(ProgressFixture, NonFiniteValuesNeverReachTheFile) {
    auto proxy = playerLoaded();
    engine::core::TraceCapture trace;
    proxy->setScore(ADD, "Doubles", std::nan(""));
    proxy->setCoins(ADD, "Doubles", INFINITY);
    // The old value stays: a refused number is not turned into some other one.
    EXPECT_EQ(onDisk(playerFile(), ADD, "Doubles", "score"), "0");
    EXPECT_EQ(onDisk(playerFile(), ADD, "Doubles", "coins"), "0");
    EXPECT_TRUE(trace.contains("not a finite number"));
}

// A damaged player file is never replaced by the grade catalogue: it is kept aside as it was,
// and the version before the last save takes its place.
TEST_F(ProgressFixture, TruncatedPlayerFileIsKeptAsideAndItsLastGoodVersionIsPlayed) {
    auto proxy = playerLoaded();
    proxy->setStars(ADD, "Doubles", 2);
    // Two saves are needed, since each save sets aside the file it replaces. The first stores 2
    // stars, the second stores 3 and keeps the 2-star file, which is why 2 is expected after the
    // damage.
    proxy->setStars(ADD, "Doubles", 3);  // the file with 2 stars is now the last good version
    std::string whole = fileText(playerFile());
    writeStorage(playerFile(), whole.substr(0, whole.size() / 3));  // cut short on disk
    const std::string cut = fileText(playerFile());

    engine::core::TraceCapture trace;
    proxy = registerProxy();
    proxy->loadUserXML();
    EXPECT_TRUE(trace.contains("cannot parse"));
    EXPECT_TRUE(trace.contains("its last good version is used"));
    EXPECT_TRUE(ProgressProxy::progressConfig.isPlayerCopy(1, "Grade - 1"));
    EXPECT_EQ(recorder->names().back(), "user_progress_loaded");
    EXPECT_EQ(onDisk(playerFile(), ADD, "Doubles", "stars"), "2");
    std::vector<std::string> kept;
    // The name of the kept file has a varying tail, so the folder is searched by prefix. The
    // comparison asks for exactly one such file, with the cut text unchanged.
    for (const auto& entry : fs::directory_iterator(storage(playerFile()).parent_path()))
        if (entry.path().filename().string().rfind("progress.xml.damaged-", 0) == 0)
            kept.push_back(engine::core::readFile(entry.path()).value_or(""));
    EXPECT_EQ(kept, std::vector<std::string>{cut});
}

// With no version before it, the damaged file is kept aside all the same and the player starts
// the grade again from its template, rather than play into the grade copy where nothing is kept.
TEST_F(ProgressFixture, DamagedPlayerFileWithoutAnEarlierVersionStartsFromTheTemplate) {
    // Called just to create the player's file. No setter has run, so no earlier version exists.
    playerLoaded();
    const std::string fresh = fileText(playerFile());
    writeStorage(playerFile(), "<progress><FW><domains><domain>");
    engine::core::TraceCapture trace;
    auto proxy = registerProxy();
    proxy->loadUserXML();
    EXPECT_TRUE(trace.contains("no last good version"));
    EXPECT_TRUE(ProgressProxy::progressConfig.isPlayerCopy(1, "Grade - 1"));
    EXPECT_EQ(fileText(playerFile()), fresh);
}

// A topic list linked to /dev/urandom was read into memory without end; a linked or oversized
// list is now refused and the grade goes on without its bins.
TEST_F(ProgressFixture, ATopicListLinkedToADeviceIsNotRead) {
    // The first registration creates the grade folder and a real topic list, which the link then
    // replaces. It has to be removed first because create_symlink fails on an existing path.
    registerProxy();
    const fs::path topics = storage("Grade - 1/topiclist.txt");
    fs::remove(topics);
    fs::create_symlink("/dev/urandom", topics);
    engine::core::TraceCapture trace;
    registerProxy();
    EXPECT_TRUE(trace.contains("topiclist.txt is a link")) << trace.text();
    EXPECT_TRUE(ProgressProxy::TopicsData.empty());
    // The list is refused, not repaired: the link is still in place afterwards.
    EXPECT_TRUE(fs::is_symlink(topics));
}

TEST_F(ProgressFixture, MissingOrBrokenTemplatesLeaveNoStorageFile) {
    // The templates are damaged on purpose, so the test works on its own copy of the install
    // folder and leaves the shared one untouched.
    fs::path install = data.parent_path() / (data.filename().string() + "-install");
    fs::remove_all(install);
    fs::copy(kInstalled, install, fs::copy_options::recursive);
    engine::core::AppFolders::setInstall(install);
    fs::remove(install / "FW/xml/Grade - 1/progress.xml");
    ASSERT_TRUE(engine::core::writeFileAtomic(install / "FW/xml/Grade - 1/productfile.txt", "[{\"topics\": "));
    {
        engine::core::TraceCapture trace;
        auto proxy = registerProxy();
        EXPECT_TRUE(trace.contains("missing installed file FW/xml/Grade - 1/progress.xml"));
        EXPECT_TRUE(trace.contains("broken installed file FW/xml/Grade - 1/productfile.txt"));
        EXPECT_FALSE(fs::exists(storage("Grade - 1/progress.xml")));
        EXPECT_FALSE(fs::exists(storage("Grade - 1/productfile.txt")));
        // Each grade file is handled on its own: two bad templates do not stop the third from
        // being copied. The proxy still registers and announces itself, with empty lists.
        EXPECT_TRUE(fs::exists(storage("Grade - 1/topiclist.txt")));
        EXPECT_TRUE(proxy->domainList().empty());
        EXPECT_TRUE(ProgressProxy::binHash.empty());
        EXPECT_EQ(recorder->names(), Names{"progress_proxy_loaded"});
    }
    // A truncated player template gives no player file either.
    std::string text = *engine::core::readFile(kInstalled / "FW/xml/User1/Grade - 1/progress.xml");
    ASSERT_TRUE(engine::core::writeFileAtomic(install / "FW/xml/User1/Grade - 1/progress.xml",
                                              text.substr(0, 200)));
    auto proxy = registerProxy();
    proxy->loadUserXML();
    EXPECT_FALSE(fs::exists(storage(playerFile())));
    // A reset from a broken template leaves the played file as it was.
    writeStorage(playerFile(), text);
    proxy->resetProgressXML1();
    EXPECT_EQ(fileText(playerFile()), text);
    // The install folder is a static setting, so it is pointed back before the temporary copy is
    // deleted.
    engine::core::AppFolders::setInstall(kInstalled);
    fs::remove_all(install);
}

// A levelnumber gives the bin first and the sub-bin second: "5.3.1" lands in binHash at 5, then 3.
// The other entries fail one by one: a code missing from the topic list, a bin that is not a
// number, no levelnumber, and a 7 that is no object. One bad entry must not cost the rest.
TEST_F(ProgressFixture, BinListEntriesThatNameNoTopicOrNoPlaceAreSkipped) {
    writeStorage("Grade - 1/productfile.txt",
                 R"([{"topics": "zmor101", "levelnumber": "2.1.1"},
                     {"topics": "zmor999", "levelnumber": "1.1.1"},
                     {"topics": "zmor102", "levelnumber": "x.1.1"},
                     {"topics": "zmor103"},
                     {"topics": "zmor104", "levelnumber": "5.3.1"},
                     7])");
    engine::core::TraceCapture trace;
    registerProxy();
    ASSERT_EQ(ProgressProxy::binHash.size(), 2u);
    EXPECT_EQ(ProgressProxy::binHash.at(2).at(1), Names{ADD + ":Addition Sentences"});
    EXPECT_EQ(ProgressProxy::binHash.at(5).at(3), Names{SUB + ":Take Away"});
    EXPECT_TRUE(trace.contains("zmor999"));
}

TEST_F(ProgressFixture, ResetRestoresTheSlotsFilesFromTheTemplates) {
    auto proxy = playerLoaded();
    proxy->setStars(ADD, "Doubles", 3);
    AppConstants::curUser = 2;
    proxy->loadUserXML();
    proxy->setStars(ADD, "Doubles", 2);
    // The digit in the method name chooses the slot, not the current player: slot 1 is reset while
    // player 2 is loaded, and player 2 keeps 2 stars.
    proxy->resetProgressXML1();
    const std::string shipped = *engine::core::readFile(kInstalled / "FW/xml/User1/Grade - 1/progress.xml");
    EXPECT_EQ(fileText(playerFile(1)), shipped);
    EXPECT_EQ(onDisk(playerFile(2), ADD, "Doubles", "stars"), "2");
}

// The grade copy is both players' catalogue and carries the content update's changes: a reset
// leaves it and starts the slot again from it; the other player keeps what was played. A stored
// copy that does not read whole is not copied: the slot then starts from its template.
TEST_F(ProgressFixture, ResetKeepsTheSharedGradeCopyAndStartsTheSlotFromIt) {
    auto proxy = playerLoaded();
    proxy->setStars(ADD, "Doubles", 3);
    // "get" puts the grade copy into progressConfig and "set" writes it back, so the edit between
    // them must not be made while a player's copy is loaded.
    proxy->updateAppProgressConfig("get", false, false);
    zumora::ProgressDocument::setChildText(ProgressProxy::progressConfig.firstLevel(ADD, "Coming Soon"), "levelXml", "1.3");
    proxy->updateAppProgressConfig("set", false, false);
    const std::string updated = fileText("Grade - 1/progress.xml");
    AppConstants::curUser = 2;
    proxy->loadUserXML();
    proxy->setStars(ADD, "Doubles", 2);

    proxy->resetProgressXML1();
    EXPECT_EQ(fileText("Grade - 1/progress.xml"), updated);
    EXPECT_EQ(fileText(playerFile(1)), updated);
    EXPECT_EQ(onDisk(playerFile(1), ADD, "Coming Soon", "levelXml"), "1.3");
    EXPECT_EQ(onDisk(playerFile(2), ADD, "Doubles", "stars"), "2");

    const std::string broken = updated.substr(0, 200);
    writeStorage("Grade - 1/progress.xml", broken);
    proxy->resetProgressXML2();
    // With the grade copy cut to 200 characters, slot 2 gets its own template instead, and the
    // broken copy is left as found.
    EXPECT_EQ(fileText(playerFile(2)), *engine::core::readFile(kInstalled / "FW/xml/User2/Grade - 1/progress.xml"));
    EXPECT_EQ(fileText("Grade - 1/progress.xml"), broken);
}

TEST_F(ProgressFixture, GradeCopyIsWrittenOnlyWhileItIsLoaded) {
    auto proxy = registerProxy();
    recorder->heard.clear();
    proxy->updateAppProgressConfig("get", false, false);
    pugi::xml_node level = ProgressProxy::progressConfig.firstLevel(ADD, "Coming Soon");
    zumora::ProgressDocument::setChildText(level, "levelXml", "1.3");
    proxy->updateAppProgressConfig("set", true, false);
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_EQ(onDisk("Grade - 1/progress.xml", ADD, "Coming Soon", "levelXml"), "1.3");
    // A level without levelXml is hidden. Giving Coming Soon the value 1.3 makes it visible, so
    // ADD now lists 4 levels instead of 3.
    EXPECT_EQ(proxy->getAllMicroLevels(ADD).size(), 4u);

    proxy->loadUserXML();
    const std::string gradeCopy = fileText("Grade - 1/progress.xml");
    engine::core::TraceCapture trace;
    // The document now holds the player's copy; writing it here would put one player's stars into
    // the catalogue both players start from.
    proxy->updateAppProgressConfig("set", true, true);
    EXPECT_EQ(fileText("Grade - 1/progress.xml"), gradeCopy);
    EXPECT_TRUE(trace.contains("grade copy not written"));
}

TEST_F(ProgressFixture, HostedRegistrationReadsNothingAndAnswersFromTheHostsList) {
    AppConstants::PLATFORM_MODE = "MICRO";
    auto entry = [](const char* no, const char* xml, const char* status, double stars) {
        zumora::PlatformMicroVO e;
        e.microno = no;
        e.xmlPath = xml;
        e.status = status;
        e.currentStars = stars;
        return e;
    };
    // The mode and the host's list are set before registration, which in this mode loads no
    // document, creates no grade folder and announces nothing.
    AppConstants::MICRO_DATA = {entry("1", "/host/a.xml", "unlocked", 2), entry("2", "/host/b.xml", "locked", 0)};
    auto proxy = registerProxy();
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_FALSE(fs::exists(storage("Grade - 1")));
    EXPECT_EQ(ProgressProxy::progressConfig.kind(), Kind::None);
    proxy->getMicroLevels(ADD);
    ASSERT_EQ(recorder->heard.size(), 1u);
    // The names come from microno and the paths from xmlPath. These entries carry no score, unlike
    // those built from a progress document.
    EXPECT_EQ(recorder->heard[0].body,
              (json{{{"name", "1"}, {"xml", "/host/a.xml"}, {"stars", 2}, {"lockStatus", "unlocked"}},
                    {{"name", "2"}, {"xml", "/host/b.xml"}, {"stars", 0}, {"lockStatus", "locked"}}}));
    // With no document loaded there is nothing to count, so the lookups give 0 rather than fail.
    EXPECT_EQ(proxy->getMicroNumber(ADD, "Doubles"), 0);
    EXPECT_EQ(proxy->getMacroNumber(""), 0);
}

// The home screen's handler of "progress_proxy_loaded" registers a new proxy while the old
// one is still saving; nothing may touch the old one after it is gone.
TEST_F(ProgressFixture, AListenerMayReplaceTheProxyDuringItsOwnSave) {
    auto proxy = playerLoaded();
    std::weak_ptr<ProgressProxy> old = proxy;
    int replaced = 0;
    recorder->onHeard = [&](const std::string& name) {
        // Registering a proxy announces the same event again, inside this handler. The counter
        // lets the first call through and stops the nested one, which would otherwise register
        // without end. Both calls count, hence the 2 expected below.
        if (name != "progress_proxy_loaded" || replaced++) return;
        registerProxy();  // removes the saving proxy from the facade
    };
    ProgressProxy* raw = proxy.get();
    // The test gives up its own reference so that the replacement can really destroy the proxy in
    // the middle of its save. The raw pointer is valid at the call, as the facade still holds the
    // proxy, and must not be used after it.
    proxy.reset();
    raw->setStars(ADD, "Doubles", 3);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(onDisk(playerFile(), ADD, "Doubles", "stars"), "3");
}
