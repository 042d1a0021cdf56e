#pragma once
#include "maths/LevelXml.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace zumora {

// The shuffle every question list uses, and the fixed slots (points of the 1024x768 design
// space) where the answer views put their bubbles.
class Random {
public:
    // One bubble slot.
    struct Slot {
        double posX = 0;
        double posY = 0;
        bool operator==(const Slot&) const = default;
    };

    // Slots of the multiple-choice row, of the scattered layout and of rising bubbles.
    static inline constexpr std::size_t ROW_SLOTS = 4;
    static inline constexpr std::size_t SCATTERED_SLOTS = 7;
    static inline constexpr std::size_t MOVING_SLOTS = 5;

    // A new list holding the elements in a uniform random order; the given list is left
    // empty. Each place of the new list takes a uniform pick of what remains.
    template <typename T>
    static std::vector<T> shuffleArray(std::vector<T>& list) {
        std::vector<T> shuffled;
        shuffled.reserve(list.size());
        while (!list.empty()) {
            std::size_t at = LevelXml::pickIndex(list.size());
            shuffled.push_back(std::move(list[at]));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return shuffled;
    }

    // n slots in the row at y 640; the row is centred for 2 and 3. More than four has no
    // slots: only the four are given (and the shortfall logged).
    static std::vector<Slot> getMCQXYArray(std::size_t n);
    // The seven scattered slots in random order.
    static std::vector<Slot> getStaticShuffledXYArray();
    // The five rising slots in random order.
    static std::vector<Slot> getMovingShuffledXYArray();
    // The grid for n bubbles, four rows of ceil(n / 4) columns, row by row (4 x columns slots).
    static std::vector<Slot> getGridXYArray(std::size_t n);

    // The list built last; kept for parity with the slot helpers, read by no view.
    static std::vector<Slot> randomPosArr;
};

}  // namespace zumora
