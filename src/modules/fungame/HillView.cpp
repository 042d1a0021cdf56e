/*
 * Turns the pieces laid out by the ceiling and floor chains into untouchable level objects, and
 * reads both wall limits from the outlines those chains build up.
 */
#include "modules/fungame/HillView.h"

#include "modules/fungame/Assets.h"
#include "modules/fungame/Display.h"

namespace zumora::fungame {

HillView::HillView(const std::shared_ptr<GameState>& level) : level(level) {
    for (int i = 0; i < PIECES; ++i) {
        addUpHill();
        addDownHill();
    }
}

void HillView::addUpHill() { add(ceiling); }
void HillView::addDownHill() { add(floor); }

void HillView::add(HillChain& chain) {
    auto piece = chain.next([](const std::string& picture) {
        auto texture = starHelper::texture(picture, Assets::LEVEL_ATLAS);
        return engine::gfx::Point{texture->width(), texture->height()};
    });
    auto image = starHelper::getImage(piece.picture, Assets::LEVEL_ATLAS);
    auto object = std::make_shared<GameObject>(piece.name, image, piece.x, piece.y, 1);
    object->setTouchable(false);
    // The chain has moved on by now, so with the level gone the piece is dropped while its stretch
    // stays in the outline.
    if (auto l = level.lock()) l->track(object);
}

void HillView::update(double x) {
    upYLimit = ceiling.limitAt(x);
    downYLimit = floor.limitAt(x);
}

}  // namespace zumora::fungame
