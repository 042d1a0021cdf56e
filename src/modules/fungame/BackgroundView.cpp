/*
 * Covers a rightward run with two level objects of one picture, each shifted on once it lies well
 * behind the hero.
 */
#include "modules/fungame/BackgroundView.h"

#include "modules/fungame/Assets.h"
#include "modules/fungame/Display.h"

namespace zumora::fungame {

BackgroundView::BackgroundView(const std::shared_ptr<GameState>& level) {
    double x = 0;
    for (auto& copy : sand) {
        auto picture = starHelper::getImage(Assets::BACKGROUND);
        pictureWidth = picture->width();
        copy = std::make_shared<GameObject>(NAME, picture, x, 0, 0);
        copy->setTouchable(false);
        if (level) level->add(copy);
        x += pictureWidth;
    }
}

void BackgroundView::update(double heroX) {
    for (auto& copy : sand) {
        // With a picture 1000 wide, the copy at 0 jumps to 2000 once heroX passes 1200, landing
        // flush against its twin at 1000.
        if (heroX > copy->x() + 1.2 * pictureWidth) {
            copy->setX(copy->x() + 2 * pictureWidth);
            return;
        }
    }
}

void BackgroundView::remove() {
    for (auto& copy : sand) copy->kill = true;
}

}  // namespace zumora::fungame
