/*
 * Supplies screen positions for answer bubbles from a fixed row, a fixed scatter table and a
 * computed grid. Each builder also stores its result in randomPosArr, which the registered reset
 * callback empties.
 */
#include "maths/Random.h"

#include "engine/core/Trace.h"

#include <array>
#include <string>
#include "engine/core/RunState.h"

namespace zumora {

namespace {

constexpr std::array<double, 4> kRowX = {210, 410, 610, 810};
constexpr double kRowY = 640;
constexpr std::array<double, 7> kScatteredX = {325, 697, 210, 509, 885, 323, 683};
constexpr std::array<double, 7> kScatteredY = {385, 385, 479, 495, 481, 609, 599};

// X and Y are paired by index, so count must not exceed 7, the length of both tables.
std::vector<Random::Slot> scattered(std::size_t count) {
    std::vector<Random::Slot> slots;
    for (std::size_t i = 0; i < count; ++i) slots.push_back({kScatteredX[i], kScatteredY[i]});
    return slots;
}

}  // namespace

std::vector<Random::Slot> Random::randomPosArr;

std::vector<Random::Slot> Random::getMCQXYArray(std::size_t n) {
    if (n > ROW_SLOTS) {
        engine::core::Trace::log("level", "a row of " + std::to_string(n) + " bubbles has only 4 slots");
        n = ROW_SLOTS;
    }
    // Three bubbles stand at 305, 505 and 705, two at 410 and 610.
    double shift = n == 3 ? 95 : n == 2 ? 200 : 0;
    std::vector<Slot> slots;
    for (std::size_t i = 0; i < n; ++i) slots.push_back({kRowX[i] + shift, kRowY});
    randomPosArr = slots;
    return slots;
}

std::vector<Random::Slot> Random::getStaticShuffledXYArray() {
    std::vector<Slot> slots = scattered(SCATTERED_SLOTS);
    // shuffleArray empties slots, so the result is returned from randomPosArr.
    randomPosArr = shuffleArray(slots);
    return randomPosArr;
}

std::vector<Random::Slot> Random::getMovingShuffledXYArray() {
    std::vector<Slot> slots = scattered(MOVING_SLOTS);
    randomPosArr = shuffleArray(slots);
    return randomPosArr;
}

std::vector<Random::Slot> Random::getGridXYArray(std::size_t n) {
    std::size_t columns = (n + 3) / 4;
    // The cast comes before the subtraction because an unsigned n below 16 would wrap. With n = 20
    // there are 5 columns and the first stands at 300 - 60 = 240.
    double firstX = 300 - 60 * (static_cast<double>(n) - 16) / 4;
    std::vector<Slot> slots;
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t column = 0; column < columns; ++column)
            slots.push_back({firstX + 140 * static_cast<double>(column), 170 + 140 * static_cast<double>(row)});
    randomPosArr = slots;
    return slots;
}

namespace {
// The constant exists for its initialiser, which hands the callback to RunState during static
// initialisation.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("Random", engine::core::RunState::Depth::Game, [] {
        Random::randomPosArr.clear();
    });
}  // namespace

}  // namespace zumora
