#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "screens/parents/ParentOverlay.h"

namespace zumora {

// The grown-ups' gate before the parents' area, the feedback form and the more-games page: a
// panel with ten keys slides in over its own backdrop and asks for a year of birth. Four digits
// that make a year in the accepted range let the caller on ("ON_SUCCESS"), any other four shake
// the panel and clear the entry, and the cross closes the gate ("ON_CROSS"); each event comes
// once the panel has left. One outcome per gate: after the first, every key and the cross are
// ignored. Nothing about an entry is kept, and every use makes a new, empty gate; the caller
// takes it off the stage. The screen trace says where the keys stand, how many digits are in
// and whether the gate shook or opened, never which digits.
class ParentGate : public ParentOverlay {
public:
    static inline constexpr const char* ON_SUCCESS = "ON_SUCCESS";
    static inline constexpr const char* ON_CROSS = "ON_CROSS";
    static inline constexpr double SHAKE_SECONDS = 0.1;
    // The accepted years of birth, both included, follow today's date: from OLDEST_AGE years
    // ago to YOUNGEST_AGE years ago, so the range never goes stale. Either bound can be fixed
    // in the settings instead.
    static inline constexpr int OLDEST_AGE = 100;
    static inline constexpr int YOUNGEST_AGE = 18;
    static inline constexpr const char* FIRST_YEAR_SETTING = "parent_gate_first_year";
    static inline constexpr const char* LAST_YEAR_SETTING = "parent_gate_last_year";

    static std::shared_ptr<ParentGate> create();

    // True for four digits whose year lies in the accepted range (a leading 0 counts: "0199"
    // is the year 199).
    static bool isAcceptedYear(std::string_view digits);
    // The first and last accepted year today (game clock, local calendar), settings applied.
    static std::pair<int, int> acceptedYears();
    // How far the entry row moves on after a digit, in design units before the HD doubling:
    // 0 and 4 are wider, 1 and 7 narrower than the rest.
    static double digitAdvance(int digit);

    // A key released (its digit), the cross released.
    void onKey(int digit);
    void onCross() override;

    // The digits entered and not yet cleared.
    const std::string& entered() const { return digits; }
    std::shared_ptr<engine::display::DisplayObjectContainer> entryRow;
    std::array<std::shared_ptr<engine::display::DisplayObjectContainer>, 10> keys;

private:
    ParentGate() = default;
    void build();
    void shake();
    void clearEntry();
    void arrived() override;

    std::string digits;
    double offset = 0;
};

}  // namespace zumora
