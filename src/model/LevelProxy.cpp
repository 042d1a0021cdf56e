/*
 * Finds a level document, builds questions from its items and picks the next one to serve.
 * Registration starts the load by one of three routes: a host's list, a document the host handed
 * in, or a file named by the progress store. The routes meet in parseLevelXml, which resets the
 * play state and fills the question lists from levelConfig; getQuestionVOByType then draws from
 * those lists by the rule in SEQUENCE. Values such as LEVEL_QUES and SEQUENCE are class-wide,
 * while the lists, the position and the estimate theta belong to the instance.
 */
#include "model/LevelProxy.h"

#include "engine/anim/OwnedCall.h"

#include "model/AppConstants.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/StoredFiles.h"
#include "engine/core/Trace.h"
#include "maths/LevelXml.h"
#include "maths/Random.h"
#include "maths/questions/QuestionBuilder.h"
#include "maths/questions/QuestionDraw.h"
#include "model/AppLevelSources.h"
#include "model/ScoreProxy.h"
#include "model/SessionConstants.h"
#include "model/platform/PlatformMode.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace zumora {

namespace {

void log(const std::string& message) { engine::core::Trace::log("level", message); }

// True when no element lies deeper than maxDepth below the document; walks without recursion.
bool nestsWithin(const pugi::xml_document& doc, int maxDepth) {
    pugi::xml_node node = doc.first_child();
    // Top nodes of the document count as depth 1, so with maxDepth 2 an element at level/a passes
    // and one at level/a/b fails. Text nodes move the count during the walk but are not tested
    // themselves.
    int depth = 1;
    while (node) {
        if (node.type() == pugi::node_element && depth > maxDepth) return false;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs from a finished branch to the nearest ancestor that still has a sibling. Depth 0
        // means the climb has reached the document itself, so the walk is complete.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (depth <= 0) return true;
        }
        if (node) node = node.next_sibling();
    }
    return true;
}

// A missing step gives pugixml's null node, whose children are null too, so the chain needs no
// check at each step.
pugi::xml_node levelData(const pugi::xml_document& doc) {
    return doc.child("level").child("global-data").child("data");
}

// A host's list names local files; a text that reads as an address is not one.
bool looksLikeAddress(std::string_view path) { return path.find("://") != std::string_view::npos; }

}  // namespace

std::shared_ptr<LevelSources> LevelProxy::sources = std::make_shared<AppLevelSources>();

LevelProxy::LevelProxy() : engine::mvc::Proxy(NAME) {}

std::shared_ptr<LevelSources> LevelProxy::setSources(std::shared_ptr<LevelSources> next) {
    // After the swap, next holds the previous sources, ready to be handed back. Null may be
    // installed: the code here tests sources before each use.
    std::swap(sources, next);
    return next;
}

void LevelProxy::onRegister() {
    totalQues = 0;
    totalCorrect = 0;
    loadLevel();
}

void LevelProxy::onRemove() {
    loading.reset();
    // The level clock belongs to this play only.
    if (totLevelTime) totLevelTime->stop();
}

// Callers return straight after this, so a failed load sends one notification and leaves the
// question lists as they were.
void LevelProxy::failLoad(const std::string& why) {
    log(why);
    sendNotification(std::string(LOAD_FAILED));
}

bool LevelProxy::isPlainLevelName(std::string_view name) { return LevelXml::isLevelFileName(name); }

std::shared_ptr<pugi::xml_document> LevelProxy::readLevelText(std::string_view text) {
    // The size is tested before parsing, so an oversized text costs no parse.
    if (text.size() > MAX_LEVEL_BYTES) {
        log("level file of " + std::to_string(text.size()) + " bytes is too large");
        return nullptr;
    }
    auto doc = std::make_shared<pugi::xml_document>();
    // load_buffer parses its own copy, so the document outlives the caller's text. An empty text
    // fails here as well, which is how a file that loadText could not read gets rejected.
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        log(std::string("level file is not well-formed XML: ") + result.description());
        return nullptr;
    }
    if (!doc->child("level")) {
        log("level file has no level root");
        return nullptr;
    }
    if (!nestsWithin(*doc, MAX_LEVEL_DEPTH)) {
        log("level file nests its elements deeper than " + std::to_string(MAX_LEVEL_DEPTH) + " levels");
        return nullptr;
    }
    return doc;
}

void LevelProxy::loadLevel() {
    loading = std::make_unique<engine::anim::Scope>();
    // MICRO is tested first, so that mode uses the host's list whatever isHosted answers.
    if (AppConstants::PLATFORM_MODE == PlatformMode::MICRO) {
        loadHostListed();
    } else if (AppConstants::isHosted()) {
        if (!AppConstants::LEVEL_XML) return;  // the host handed in no document
        levelConfig = AppConstants::LEVEL_XML;
        parseLevelXml();
    } else {
        loadStandalone();
    }
}

void LevelProxy::loadHostListed() {
    std::string levelName = sources ? sources->currentLevelName() : std::string();
    double number = LevelXml::toNumber(levelName);
    const auto count = static_cast<double>(AppConstants::MICRO_DATA.size());
    // The range test is written as a negated "inside" so that a NaN is refused too. With a list of
    // 12, "3" passes while "0", "13" and "2.5" are refused.
    if (levelName.empty() || !(number >= 1 && number <= count) || number != std::floor(number)) {
        failLoad("host level number \"" + levelName + "\" is not in its list of " + std::to_string(AppConstants::MICRO_DATA.size()));
        return;
    }
    // Level numbers count from 1 and the list from 0, so level 3 reads entry 2.
    LEVEL_XML = AppConstants::MICRO_DATA[static_cast<std::size_t>(number) - 1].xmlPath;
    if (LEVEL_XML.empty() || looksLikeAddress(LEVEL_XML)) {
        failLoad("host level " + levelName + " does not name a local file");
        return;
    }
    loadLater(LEVEL_XML);
}

void LevelProxy::loadStandalone() {
    if (!sources) {
        failLoad("no progress store to find the level in");
        return;
    }
    std::optional<std::string> name = sources->levelXmlName();
    if (!name) {
        failLoad("the progress store has no level file for the current level");
        return;
    }
    // The name becomes part of a path below, so it is checked before it is stored or joined to the
    // grade folder.
    if (!isPlainLevelName(*name)) {
        failLoad("refused level file name \"" + *name + "\"");
        return;
    }
    LEVEL_XML = *name;
    const std::string relative = AppConstants::curGrade + "/" + LEVEL_XML + ".xml";
    // A usable copy under the data folder wins over the packaged file and is parsed at once, so
    // the loaded notification can go out before onRegister returns. A missing or unusable copy
    // falls through to the packaged file, but a path that resolveUnder refuses ends the load.
    if (auto stored = engine::core::resolveUnder(engine::core::AppFolders::data(), relative)) {
        // With an error code, exists answers false on a file-system error instead of throwing, so
        // the packaged level is tried then.
        std::error_code ec;
        if (std::filesystem::exists(*stored, ec)) {
            std::optional<std::string> text =
                engine::core::readRegularFile(*stored, engine::core::FileLimits::LEVEL).text;
            if (text && acceptLoaded(*text, "downloaded copy " + relative)) {
                parseLevelXml();
                return;
            }
            log("downloaded copy " + relative + " is unusable; playing the packaged level");
        }
    } else {
        failLoad("refused level path " + relative);
        return;
    }
    loadLater(AppConstants::ROOT_PATH + std::string(AppConstants::XML_PATH) + relative);
}

void LevelProxy::loadLater(const std::string& path) {
    if (!sources) return;
    if (!loading) return;
    // The callback is tied to the current loading scope because it uses this, and path is captured
    // by value because the caller's string may be gone when the text arrives.
    engine::anim::OwnedCall<void(std::string)> done(loading->owner(), [this, path](std::string text) {
        if (acceptLoaded(text, path)) parseLevelXml();
        else failLoad("level " + path + " could not be played");
    });
    sources->loadText(path, [done = std::move(done)](std::string text) { done(std::move(text)); });
}

bool LevelProxy::acceptLoaded(std::string_view text, std::string_view from) {
    std::shared_ptr<pugi::xml_document> doc = readLevelText(text);
    if (!doc) {
        log("level " + std::string(from) + " not loaded");
        return false;
    }
    // Replaced only after every check has passed, so a rejected text leaves the earlier document
    // in place.
    levelConfig = std::move(doc);
    return true;
}

// Can run again on the same levelConfig, as resetLevel does, so everything a play changes has to
// be set back here. Without a document nothing is touched; noteFlag then decides between a failure
// notification and a log line.
void LevelProxy::parseLevelXml(bool noteFlag) {
    if (!levelConfig) {
        if (noteFlag) failLoad("no level document to build questions from");
        else log("no level document to build questions from");
        return;
    }
    pugi::xml_node root = levelConfig->child("level");
    pugi::xml_node data = levelData(*levelConfig);
    pugi::xml_node items = root.child("items");

    curQues = 0;
    STAR1 = 0.3;
    STAR2 = 0.6;
    STAR3 = 0.9;
    LEVEL_TYPE = LevelXml::childText(data, "levelType");
    SEQUENCE = LevelXml::childText(data, "sequence");
    DEMO_FLAG = LevelXml::childText(data, "demoFlag");
    LEVEL_QUES = LevelXml::toNumber(LevelXml::childText(data, "totalTrials"));
    // The negated comparison catches NaN, and infinity needs its own test because it equals its
    // own floor. A count of 7.5 or 0 is refused as well; with 8 item elements the level then asks
    // 8. Items that buildLists later refuses are included in that number.
    if (!(LEVEL_QUES >= 1) || LEVEL_QUES != std::floor(LEVEL_QUES) || std::isinf(LEVEL_QUES)) {
        // A level must be able to end: ask each item once when the count is unusable.
        auto itemCount = static_cast<double>(std::distance(items.children("item").begin(), items.children("item").end()));
        log("level " + LevelXml::childText(root, "LID") + " has no usable totalTrials; asking its " +
            std::to_string(static_cast<int>(itemCount)) + " items");
        LEVEL_QUES = itemCount;
    }
    CORRECT_COINS = 1;
    diffCounts = LevelXml::split(LevelXml::childText(data, "difficulty"));
    LEVEL_ID = LevelXml::childText(root, "LID");
    easyQuestionList.clear();
    mediumQuestionList.clear();
    hardQuestionList.clear();
    veryHardQuestionList.clear();

    // Every play is its own: the adaptive estimate, its history and its star counters, and
    // the stars and ratio of the last play, start afresh.
    starQues1 = starQues2 = starQues3 = 0;
    theta = 0;
    curLevelData.clear();
    // A question left over from the last play must not be scored by the next recordIrtAnswer,
    // which would move the fresh estimate.
    removedQuestion.reset();
    curQuesAns = 0;
    ScoreProxy::clearPlay();

    // Decides the order of the questions: a first play keeps the order of the file, a replay is
    // shuffled. Hosted play, or play without sources, counts as a first play.
    const bool firstPlay = AppConstants::isHosted() || !sources || sources->currentLevelCoins() == 0;
    {
        // Must be alive while buildLists runs and be asked before the block ends. When the work is
        // exceeded all four lists are emptied, so getQuestionVOByType returns null for this level.
        QuestionDraw::LevelWork work;
        buildLists(items, firstPlay);
        if (work.exceeded()) {
            log("level " + LEVEL_ID + " asks more work than a level may do; it is not played");
            easyQuestionList.clear();
            mediumQuestionList.clear();
            hardQuestionList.clear();
            veryHardQuestionList.clear();
        }
    }
    if (!firstPlay) {
        easyQuestionList = Random::shuffleArray(easyQuestionList);
        hardQuestionList = Random::shuffleArray(hardQuestionList);
        mediumQuestionList = Random::shuffleArray(mediumQuestionList);
    }
    if (noteFlag) sendNotification(std::string(AppConstants::LEVEL_PROXY_LOADED));
}

void LevelProxy::buildLists(pugi::xml_node items, bool firstPlay) {
    const std::string mechanicBin = LevelXml::childText(levelData(*levelConfig), "mechanicBin");
    if (!mechanicBin.empty() && !firstPlay) {
        buildMechanicBinList(items, mechanicBin);
        return;
    }
    // Without bins every question goes to easyQuestionList, the list that both nextIrt and the
    // plain rotation draw from. With bins, a difficulty other than 2, 3 or 4, or a missing one,
    // lands there too.
    const bool bins = mechanicBin.empty() && SEQUENCE == "bins";
    for (pugi::xml_node item : items.children("item")) {
        auto question = std::make_shared<QuestionVO>(QuestionBuilder::build(item));
        if (question->refused) continue;  // logged; the next item is used
        if (!bins) {
            easyQuestionList.push_back(std::move(question));
            continue;
        }
        double bin = LevelXml::toNumber(LevelXml::pathText(item, {"tags", "difficulty"}));
        if (bin == 2) mediumQuestionList.push_back(std::move(question));
        else if (bin == 3) hardQuestionList.push_back(std::move(question));
        else if (bin == 4) veryHardQuestionList.push_back(std::move(question));
        else easyQuestionList.push_back(std::move(question));
    }
}

// Replays of a level with mechanic groups take the first n items of each group, so a
// replay keeps the mix of mechanics the level was made with.
void LevelProxy::buildMechanicBinList(pugi::xml_node items, const std::string& mechanicBin) {
    std::vector<std::string> counts = LevelXml::split(mechanicBin);
    // One group for each count, numbered from 1 in the file. With counts 2 and 3 and groups
    // holding 4 and 2 items, 2 are taken from each, and the shortage in the second is logged.
    std::vector<std::vector<std::shared_ptr<QuestionVO>>> groups(counts.size());
    for (pugi::xml_node item : items.children("item")) {
        auto question = std::make_shared<QuestionVO>(QuestionBuilder::build(item));
        if (question->refused) continue;  // logged; the next item is used
        long long group = LevelXml::toWhole(LevelXml::toNumber(LevelXml::pathText(item, {"data", "question", "mechanic"})));
        if (group < 1 || group > static_cast<long long>(groups.size())) {
            log("item " + question->itemID + " names mechanic group " + std::to_string(group) + " of " +
                std::to_string(groups.size()) + "; left out of replays");
            continue;
        }
        groups[static_cast<std::size_t>(group - 1)].push_back(std::move(question));
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        long long wanted = LevelXml::toWhole(LevelXml::toNumber(counts[g]));
        // The sign is tested before the cast, since a negative count would turn into a huge
        // unsigned one and take the whole group.
        std::size_t take = wanted > 0 ? std::min(groups[g].size(), static_cast<std::size_t>(wanted)) : 0;
        if (wanted > 0 && static_cast<std::size_t>(wanted) > groups[g].size())
            log("mechanic group " + std::to_string(g + 1) + " has " + std::to_string(groups[g].size()) +
                " items for a count of " + std::to_string(wanted));
        easyQuestionList.insert(easyQuestionList.end(), groups[g].begin(),
                                groups[g].begin() + static_cast<std::ptrdiff_t>(take));
    }
    // The groups were appended one after another; the shuffle mixes them.
    easyQuestionList = Random::shuffleArray(easyQuestionList);
}

std::shared_ptr<QuestionVO> LevelProxy::getQuestionVOByType() {
    std::shared_ptr<QuestionVO> question;
    if (SEQUENCE == "IRT") {
        question = nextIrt();
    } else if (SEQUENCE == "bins") {
        question = nextBins();
    } else if (!easyQuestionList.empty()) {
        // The front question moves to the back, so a list of three is asked 1, 2, 3, 1 and so on,
        // and does not run out when LEVEL_QUES is larger than the list.
        question = easyQuestionList.front();
        easyQuestionList.erase(easyQuestionList.begin());
        easyQuestionList.push_back(question);
    }
    if (!question) {
        engine::core::Trace::once("level-no-question-" + LEVEL_ID, "level",
                                  "level " + LEVEL_ID + " has no question left to ask");
        return nullptr;
    }
    if (!AppConstants::isHosted()) countItemPlayed();
    return question;
}

// Reads the answer from curQuesAns, so that must be set before this call or the next hand-out.
// Clearing removedQuestion makes a second call for the same question do nothing.
void LevelProxy::recordIrtAnswer() {
    if (!removedQuestion) return;
    IrtRecord record{removedQuestion->discrimination, removedQuestion->difficulty, curQuesAns};
    removedQuestion.reset();
    curLevelData.push_back(record);
    // The counters are cumulative: a right answer at difficulty 1.5 raises the first two but not
    // the third.
    if (record.ans == 1) {
        if (record.b >= 0) ++starQues1;
        if (record.b >= 1) ++starQues2;
        if (record.b >= 2) ++starQues3;
    }
    const double a = record.a;
    // p is the chance of a right answer at the present estimate, and the step grows with the gap
    // between answer and chance. With a = 2, b = 0 and theta = 0, p is 0.5 and the step 2 * 0.5 /
    // (4 * 0.25) = 1, so a right answer moves theta to 1 and a wrong one to -1.
    const double p = 1 / (1 + std::exp(-a * (theta - record.b)));
    const double q = 1 - p;
    const double step = a * (record.ans - p) / (a * a * p * q);
    // An item without a discrimination (or a saturated estimate) says nothing about
    // the child; updating from it would make the estimate not a number for good.
    if (a * p * q != 0 && std::isfinite(step)) theta = std::clamp(theta + step, -2.0, 2.0);
}

std::shared_ptr<QuestionVO> LevelProxy::nextIrt() {
    // Comes before the choice, so that the nearest question is measured from the updated estimate.
    recordIrtAnswer();
    if (easyQuestionList.empty()) return nullptr;
    // Only a distance below 2 can win; if none is, the first question in the list is taken. Equal
    // distances keep the earlier one: at theta 1, difficulties -1.5, 0.5 and 1.5 choose 0.5.
    double nearest = 2;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < easyQuestionList.size(); ++i) {
        double distance = std::fabs(easyQuestionList[i]->difficulty - theta);
        if (distance < nearest) {
            nearest = distance;
            chosen = i;
        }
    }
    removedQuestion = easyQuestionList[chosen];
    // Unlike the other orders, this one takes the question out for good, so the list can run
    // empty.
    easyQuestionList.erase(easyQuestionList.begin() + static_cast<std::ptrdiff_t>(chosen));
    return removedQuestion;
}

std::shared_ptr<QuestionVO> LevelProxy::nextBins() {
    auto count = [this](std::size_t i) {
        return i < diffCounts.size() ? LevelXml::toWhole(LevelXml::toNumber(diffCounts[i])) : 0;
    };
    // A count that is not given reads as 0. Counts 3, 2 and 1 serve positions 0 to 2 from easy, 3
    // and 4 from medium, 5 from hard, and later ones from very hard, or from hard when that list
    // is empty.
    const long long d0 = count(0), d1 = count(1), d2 = count(2);
    std::vector<std::shared_ptr<QuestionVO>>* list = &veryHardQuestionList;
    if (curQues < d0) list = &easyQuestionList;
    else if (curQues < d0 + d1) list = &mediumQuestionList;
    else if (curQues < d0 + d1 + d2) list = &hardQuestionList;
    else if (veryHardQuestionList.empty()) list = &hardQuestionList;
    // The position advances even when the chosen list is empty, so a later call can reach the next
    // bin.
    ++curQues;
    if (list->empty()) return nullptr;
    std::shared_ptr<QuestionVO> question = list->front();
    list->erase(list->begin());
    list->push_back(question);
    return question;
}

// The count in memory rises first and the new total is what gets stored, so play goes on counting
// without sources.
void LevelProxy::countItemPlayed() {
    if (AppConstants::curUser == 1) {
        ++AppConstants::itemsPlayed1;
        if (sources) sources->storeItemsPlayed(std::string(SessionConstants::PLAYER1), AppConstants::itemsPlayed1);
    } else if (AppConstants::curUser == 2) {
        ++AppConstants::itemsPlayed2;
        if (sources) sources->storeItemsPlayed(std::string(SessionConstants::PLAYER2), AppConstants::itemsPlayed2);
    } else {
        engine::core::Trace::once("level-no-player", "level", "a question was served with no player chosen");
    }
}

void LevelProxy::resetLevel() {
    totalCorrect = 0;
    totalQues = 0;
    // Rebuilds before returning, so the caller can ask for questions straight away without waiting
    // for a notification.
    parseLevelXml(false);
}

// Static, so it reaches only the class-wide values; the lists, theta and document of a live
// instance stay. Sources installed by setSources are replaced here.
void LevelProxy::resetRun() {
    LEVEL_XML.clear();
    LEVEL_ID.clear();
    LEVEL_QUES = 0;
    SEQUENCE.clear();
    DEMO_FLAG.clear();
    LEVEL_TYPE.clear();
    CORRECT_COINS = 1;
    STAR1 = 0.3;
    STAR2 = 0.6;
    STAR3 = 0.9;
    starQues1 = starQues2 = starQues3 = 0;
    sources = std::make_shared<AppLevelSources>();
}

}  // namespace zumora
