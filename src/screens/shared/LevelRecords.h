#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "services/backend/BackendLevelVO.h"

namespace zumora {

struct LevelSummaryVO;

// What the quit record of the pause menu and the level end's records share: the level's
// numbers, the attempt counter in the player record, the topic of the level and the level
// record with everything but its result.
class LevelRecords {
public:
    LevelRecords() = delete;

    // The domain and level numbers of the level being played, as text ("0" when not found).
    static std::pair<std::string, std::string> levelNumbers();
    // Raises the current player's attempt counter of the level (1 when absent) and stores the
    // record; the raised count as text. None when there is no player record.
    static std::optional<std::string> raiseAttempt();
    // The topic key whose entry is the level being played; "" when none.
    static std::string topicId();
    // The level record of the level being played: ids, numbers, times, coins and the
    // summary's figures ("0" when it counted no question); result fields left as they are.
    static BackendLevelVO levelRecord(const LevelSummaryVO& summary, const std::string& attempt);
    // The refresh of the player's backend record at the level end, for the slot and id the
    // request was made for: it adds the level's questions and right answers to the record's
    // totals and takes the player's counters as they are when the answer comes. Nothing when
    // the record is not that player's or the slot holds another player now.
    static void refreshPlayerRecord(int slot, const std::string& sid, double questions, double correct,
                                    const std::optional<nlohmann::json>& record);
    // A backend number text as a whole number: anything that is not a number counts 0.
    static long long wholeNumber(const std::optional<std::string>& text);
};

}  // namespace zumora
