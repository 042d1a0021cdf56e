#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "engine/core/RunState.h"

namespace zumora {

// The run's session data: who plays (the current player's id), which grade and which
// content ids go into every record, and the id of this run. Nothing here is stored; the
// stored counterparts are the player records.
class SessionConstants {
public:
    SessionConstants() = delete;

    // Keys of the two player records in "student_info_data".
    static constexpr std::string_view PLAYER1 = "User1";
    static constexpr std::string_view PLAYER2 = "User2";
    // Keys of the content-id table, in this order.
    static constexpr std::string_view SEQUENCE = "SEQUENCE";
    static constexpr std::string_view BINS = "BINS";
    static constexpr std::string_view GAME = "Zumora";

    // The current player's id (the record's SID).
    static inline std::string SID;
    // The current grade as a digit, "1" to "5".
    static inline std::string GRADE;
    // The current grade's product content id.
    static inline std::string PFID;
    // The product content id the content update asks for (ProductHelper::PFID): the grade's
    // own, set with PFID, never replaced by a reply.
    static inline std::string PRODUCT_PFID;
    // "SEQUENCE" and "BINS" content ids of the current grade, in the order first set.
    static inline std::vector<std::pair<std::string, std::string>> PFIDHash;
    // This run's id, set once at start-up.
    static inline std::string SESSION_ID;
    // Copies of the current player's record fields; nothing reads them.
    static inline std::string STUDENT_NAME;
    static inline std::string STUDENT_UID = "User1";
    static inline std::string STUDENT_AVATAR = "Avatar1";
    static inline std::string GENDER;
    static inline double bestScore = 0;
    // Puts every value above back to its first value; the run's reset calls it.
    static void resetRun();

    // Sets one entry of PFIDHash: a new key is added last, a known key keeps its place.
    static void setContentId(std::string_view key, std::string_view id);
    // The PFIDHash entry of a key ("" when absent).
    static std::string contentId(std::string_view key);
    // When the player record under the key exists, takes the player's id, name, gender and
    // side-game best score from it; otherwise changes nothing.
    static void updateStudentData(std::string_view playerKey);
};

// No player or grade is carried from one run, or one test, into the next.
inline const bool sessionConstantsRunReset =
    engine::core::RunState::add("SessionConstants", engine::core::RunState::Depth::Game, &SessionConstants::resetRun);

}  // namespace zumora
