#pragma once

namespace zumora::fungame {

// Where a run's heads-up display stands on the 1024 x 768 stage (each element centred on its
// place; the power-up bars' view at the origin places its own bars).
struct Hud {
    struct Place {
        double x, y;
    };
    static inline constexpr Place PAUSE_BUTTON{770, 50};
    static inline constexpr Place SCORE_BAR{920, 50};
    static inline constexpr Place COIN_BAR{120, 80};
    static inline constexpr Place BOOST_BAR{75, 695};
    static inline constexpr double BOOST_BAR_SCALE = 1.3;
};

}  // namespace zumora::fungame
