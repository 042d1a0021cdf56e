#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {
class Image;
class TextField;
}  // namespace engine::display

namespace zumora {

// The level's coin counter at the top right of the game screen: a plate, the score and a coin
// that pulses when the score is shown again. Making it starts the level's score at 0.
class ScoreBar {
public:
    // Builds the holder on the GPU stage at design (940, 65) and shows 0.
    ScoreBar();
    // Shows n and pulses the coin.
    void setScore(double n);
    // Takes the holder off the GPU stage.
    void onRemove();

    const std::shared_ptr<engine::display::DisplayObjectContainer>& holder() const { return box; }
    const std::shared_ptr<engine::display::TextField>& scoreTxt() const { return text; }
    const std::shared_ptr<engine::display::Image>& coin() const { return coinImage; }

private:
    std::shared_ptr<engine::display::DisplayObjectContainer> box;
    std::shared_ptr<engine::display::TextField> text;
    std::shared_ptr<engine::display::Image> coinImage;
};

}  // namespace zumora
