#pragma once
#include "engine/anim/Scope.h"
#include "engine/anim/Timer.h"
#include "engine/mvc/Proxy.h"
#include "model/LevelSources.h"
#include "maths/questions/QuestionVO.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/RunState.h"

namespace zumora {

// The level being played: finds and reads its level file, builds one question per item,
// orders them by the level's rule and hands them out one by one. A new one is registered
// for every level start; replay and restart rebuild the questions, with new draws, from the
// document it already holds. The answer views and the play area keep the level's right-pop
// counters here, from which the stars are counted.
class LevelProxy : public engine::mvc::Proxy {
public:
    static inline constexpr const char* NAME = "LevelProxy";
    // Sent when the level file cannot be found, read or played (the trace says why); the
    // screen waiting for the level then takes the child somewhere that answers.
    static inline constexpr std::string_view LOAD_FAILED = "level_proxy_failed";
    // Level files larger than this are refused: no real level comes near it.
    static inline constexpr std::size_t MAX_LEVEL_BYTES = 1 << 20;
    // Element nesting a level file may have: real ones stay under ten; anything deeper is
    // refused before a walk over its elements could exhaust the stack.
    static inline constexpr int MAX_LEVEL_DEPTH = 64;

    // One answered question of the adaptive order.
    struct IrtRecord {
        double a = 0;    // discrimination
        double b = 0;    // difficulty
        int ans = 0;     // 1 right, 0 wrong
    };

    // Values of the level being played, class-wide; each parse overwrites them.
    static inline std::string LEVEL_XML;
    static inline std::string LEVEL_ID;
    static inline double LEVEL_QUES = 0;
    static inline std::string SEQUENCE;
    static inline std::string DEMO_FLAG;
    static inline std::string LEVEL_TYPE;
    static inline double CORRECT_COINS = 1;
    static inline double STAR1 = 0.3;
    static inline double STAR2 = 0.6;
    static inline double STAR3 = 0.9;
    // Right answers of the adaptive order at difficulty 0, 1 and 2 or more, this play.
    static inline int starQues1 = 0;
    static inline int starQues2 = 0;
    static inline int starQues3 = 0;
    // Puts every class-wide value back to its first value and the level files back on the
    // app's own sources; the run's reset calls it.
    static void resetRun();

    LevelProxy();

    // Where level names, coins, packaged files and player records come from (the game's own
    // unless a test installs fakes). Returns the previous one.
    static std::shared_ptr<LevelSources> setSources(std::shared_ptr<LevelSources> sources);

    // Zeroes the play's counters and starts finding the level file.
    void onRegister() override;
    // A removed proxy ignores a load that completes later.
    void onRemove() override;

    // Builds the level values and the question lists from levelConfig; announces
    // "level_proxy_loaded" when noteFlag is set.
    void parseLevelXml(bool noteFlag = true);
    // The next question by the level's order rule, counted for the current player; null when
    // the rule has none left (the play area then shows nothing).
    std::shared_ptr<QuestionVO> getQuestionVOByType();
    // The adaptive order: records the answer to the question it handed out last (once), as
    // the next hand-out does; the play area calls it for the level's last question.
    void recordIrtAnswer();
    // Replay and restart: zeroed counters and new draws, no announcement.
    void resetLevel();

    // Parses a level text (size-capped, depth-capped, no external entities); nothing when it is
    // not a well-formed level document.
    static std::shared_ptr<pugi::xml_document> readLevelText(std::string_view text);
    // True for a level-file name that names a file in its grade folder and nothing else.
    static bool isPlainLevelName(std::string_view name);

    double totalQues = 0;     // right pops needed in this play so far
    double totalCorrect = 0;  // right pops counted in this play
    int curQuesAns = 0;       // 1 after the last right pop, 0 after the last wrong one
    // The level clock: made and started by the play area, stopped and read by the level records.
    std::shared_ptr<engine::anim::Timer> totLevelTime;
    std::vector<std::shared_ptr<QuestionVO>> easyQuestionList;
    std::vector<std::shared_ptr<QuestionVO>> mediumQuestionList;
    std::vector<std::shared_ptr<QuestionVO>> hardQuestionList;
    std::vector<std::shared_ptr<QuestionVO>> veryHardQuestionList;
    std::vector<std::string> diffCounts;
    int curQues = 0;
    std::shared_ptr<QuestionVO> removedQuestion;
    double theta = 0;
    std::vector<IrtRecord> curLevelData;
    std::shared_ptr<pugi::xml_document> levelConfig;

private:
    void loadLevel();
    void loadHostListed();
    void loadStandalone();
    void loadLater(const std::string& path);
    void failLoad(const std::string& why);
    bool acceptLoaded(std::string_view text, std::string_view from);
    void buildLists(pugi::xml_node items, bool firstPlay);
    void buildMechanicBinList(pugi::xml_node items, const std::string& mechanicBin);
    std::shared_ptr<QuestionVO> nextIrt();
    std::shared_ptr<QuestionVO> nextBins();
    void countItemPlayed();

    static std::shared_ptr<LevelSources> sources;
    // The load under way: every load starts a new one and removal ends it, so a file that
    // arrives for an older load, or after removal, reaches no one.
    std::unique_ptr<engine::anim::Scope> loading;
};

// No level is carried from one run, or one test, into the next.
inline const bool levelProxyRunReset =
    engine::core::RunState::add("LevelProxy", engine::core::RunState::Depth::Game, &LevelProxy::resetRun);

}  // namespace zumora
