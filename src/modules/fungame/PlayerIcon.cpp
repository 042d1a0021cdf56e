/*
 * Builds a player's badge from a PlayerRecord and keeps its counts and their text in step. create
 * makes the badge picture before it picks the frame, and both count fields before it calls the
 * setters, because those methods write straight through the pointers. Later changes go through the
 * setters and reach the fields here, while vo keeps the values it was made with.
 */
#include "modules/fungame/PlayerIcon.h"

#include "modules/fungame/Display.h"
#include "modules/fungame/HudArt.h"

namespace zumora::fungame {

using engine::gfx::HAlign;

std::shared_ptr<PlayerIcon> PlayerIcon::create(const PlayerRecord& record, int frame) {
    auto icon = std::make_shared<PlayerIcon>();
    icon->vo = record;
    icon->playerid = record.playerid;
    icon->badge = hudart::animation(*icon, "playerIcon", 0, 0, 30);
    icon->setFrame(frame);
    icon->boostTxt = hudart::text(*icon, "", 35, -60, -34, 90, 35);
    icon->boostTxt->setHAlign(HAlign::Left);
    icon->coinTxt = hudart::text(*icon, "", 80, -60, 10, 90, 30);
    icon->coinTxt->setHAlign(HAlign::Left);
    // The host's nickname: drawn glyph by glyph (unknown ones left out), shrunk to its box.
    icon->nameTxt = hudart::text(*icon, record.playername, 35, 75, 60, 100, 35);
    icon->setBoost(record.boost);
    icon->setCoins(record.coins);
    return icon;
}

void PlayerIcon::setFrame(int frame) { starHelper::showFrame(badge, frame); }

int PlayerIcon::frame() const { return badge->currentFrame(); }

void PlayerIcon::setCoins(long long value) {
    coinCount = value;
    coinTxt->setText(std::to_string(value));
}

void PlayerIcon::setBoost(long long value) {
    boostCount = value;
    boostTxt->setText(std::to_string(value));
}

}  // namespace zumora::fungame
