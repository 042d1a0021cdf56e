#pragma once
#include <memory>
#include <string>

#include "engine/display/MovieClip.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"
#include "modules/fungame/PlayerRecord.h"

namespace zumora::fungame {

// A player's badge in the start popup: name, boosts and coins on the badge picture, whose
// frame says which player it is and whether they are chosen.
class PlayerIcon : public engine::display::ScopedContainer {
public:
    // Frames of the badge picture.
    static inline constexpr int PLAYER1 = 0;
    static inline constexpr int PLAYER1_CHOSEN = 1;
    static inline constexpr int PLAYER2 = 2;
    static inline constexpr int PLAYER2_CHOSEN = 3;

    std::string playerid;
    // The record the badge was made from.
    PlayerRecord vo;

    static std::shared_ptr<PlayerIcon> create(const PlayerRecord& record, int frame = PLAYER1);

    void setFrame(int frame);
    int frame() const;
    long long coins() const { return coinCount; }
    long long boost() const { return boostCount; }
    void setCoins(long long value);
    void setBoost(long long value);

    std::shared_ptr<engine::display::MovieClip> badge;
    std::shared_ptr<engine::display::TextField> boostTxt;
    std::shared_ptr<engine::display::TextField> coinTxt;
    std::shared_ptr<engine::display::TextField> nameTxt;

private:
    long long coinCount = 0;
    long long boostCount = 0;
};

}  // namespace zumora::fungame
