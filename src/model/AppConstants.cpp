/*
 * Looks up a grade's content ids and copies them into the run-wide statics here and in
 * SessionConstants, where PFID and PRODUCT_PFID receive the same product id. It also picks the
 * run's edition, answers the platform questions and restores the first values between runs. The
 * platform checks read deviceMaker, which a reset leaves empty, so both answer false until
 * start-up fills it again.
 */
#include "model/AppConstants.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "model/SessionConstants.h"
#include "model/platform/PlatformMode.h"

namespace zumora {

namespace {

// Position is the key: grade n is read from index n - 1, so grade 3 takes the third row. Moving a
// row changes which ids a grade gets.
constexpr std::array<AppConstants::GradeIds, 5> GRADE_TABLE{{
    {"Grade - 1", "14074943803364", "14079329677051", "14085505402472"},
    {"Grade - 2", "14067132666761", "14079942361125", "14086262558548"},
    {"Grade - 3", "14074944074646", "14083024695055", "14086560073906"},
    {"Grade - 4", "14074944363284", "14084429142262", "14086594429425"},
    {"Grade - 5", "14074944885090", "14084450770856", "14086629995677"},
}};

}  // namespace

const AppConstants::GradeIds* AppConstants::gradeIds(int gradeNum) {
    // The limit 5 is separate from the table's size, so a sixth row stays unreachable until it is
    // raised too.
    if (gradeNum < 1 || gradeNum > 5) return nullptr;
    return &GRADE_TABLE[static_cast<size_t>(gradeNum - 1)];
}

void AppConstants::setGradeData(int gradeNum) {
    const GradeIds* ids = gradeIds(gradeNum);
    if (!ids) return;
    curGrade = std::string(ids->curGrade);
    SessionConstants::GRADE = std::to_string(gradeNum);
    SessionConstants::PFID = std::string(ids->productId);
    SessionConstants::PRODUCT_PFID = SessionConstants::PFID;
    SessionConstants::setContentId(SessionConstants::SEQUENCE, ids->sequenceId);
    SessionConstants::setContentId(SessionConstants::BINS, ids->binsId);
}

std::string AppConstants::runEdition() {
#ifdef ZUMORA_EDITION_FROM_ENV
    // A variable that is set but empty counts as unset, and the built edition is used.
    if (const char* named = std::getenv("ZUMORA_TEST_EDITION"); named && *named) return named;
#endif
    return ZUMORA_EDITION;
}

bool AppConstants::isHosted() { return PlatformMode::isHosted(PLATFORM_MODE); }

bool AppConstants::isIOS() { return deviceMaker.find("iOS") != std::string::npos; }

bool AppConstants::isAndroid() {
    std::string lower = deviceMaker;
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("android") != std::string::npos;
}

void AppConstants::resetRun() {
    stageRef.reset();
    stage.reset();
    aspectRatio.clear();
    // UNSET is NaN, which compares unequal even to itself, so test these with std::isnan.
    DEVICE_WIDTH = DEVICE_HEIGHT = SCREEN_WIDTH = SCREEN_HEIGHT = UNSET;
    VIEWPORT = {};
    DEVICE.clear();
    BROWAER_XOFFSET = UNSET;
    gameBG.reset();
    macromicroBG.reset();
    ROOT_PATH.clear();
    PLATFORM_MODE.clear();
    LEVEL_XML.reset();
    MICRO_DATA.clear();
    curGrade.clear();
    curUser = -1;
    user1.clear(), user2.clear();
    SID1.clear(), SID2.clear();
    bestScore1 = bestScore2 = 0;
    levelsPlayed1 = levelsPlayed2 = 0;
    levelsAttempted1 = levelsAttempted2 = 0;
    itemsPlayed1 = itemsPlayed2 = 0;
    curPopUpUser = 0;
    editPopUpBool = false;
    prevMediator.clear();
    curMacroScreen = curMicroScreen = ReportFromScreen = 0;
    macroName.clear(), microName.clear();
    recoLevel = false;
    activityBool = false;
    popFlag = true;
    starCount = 0;
    totalQuestions = 0;
    instructionFlag = true;
    curMechanicCount = 0;
    for (auto* list : {&star0Levels, &star1Levels, &star2Levels, &star3Levels}) list->clear();
    musicFlag = soundFlag = true;
    CURRENT_APP = runEdition();
    // Must follow the assignment of CURRENT_APP; "ZUMORA_UNIVERSAL_FREE" gives false.
    isUniversal = CURRENT_APP == "ZUMORA_UNIVERSAL";
    deviceMaker.clear();
}

}  // namespace zumora
