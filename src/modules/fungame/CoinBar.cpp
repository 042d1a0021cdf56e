/*
 * Builds the coin and best score texts from one reading of the player's record; afterwards only
 * the coins are read again.
 */
#include "modules/fungame/CoinBar.h"

#include <string>

#include "modules/fungame/HudArt.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

std::shared_ptr<CoinBar> CoinBar::create() {
    auto bar = std::make_shared<CoinBar>();
    PlayerRecord record = Visit::current();
    hudart::picture(*bar, "coinBar", 0, 0);
    bar->coinTxt = hudart::text(*bar, std::to_string(record.coins), 25, 40, -20, 100, 30);
    bar->coinTxt->setHAlign(engine::gfx::HAlign::Left);
    bar->bestTxt = hudart::text(*bar, "Bestscore:" + std::to_string(record.bestscore), 20, -5, 30, 160, 30);
    bar->bestTxt->setHAlign(engine::gfx::HAlign::Left);
    return bar;
}

void CoinBar::updateCoins() {
    if (removed()) return;
    coinTxt->setText(std::to_string(Visit::current().coins));
}

void CoinBar::remove() {
    // Ending the scope first makes removed() true, so a late updateCoins leaves the disposed text
    // alone.
    scope().end();
    removeChildren(0, -1, true);
}

}  // namespace zumora::fungame
