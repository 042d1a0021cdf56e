/*
 * Shows the current player's boosts and keeps the number in step with the stored record. Each
 * update reads the record afresh, saves it only when the count is to change, and hides the button
 * at zero.
 */
#include "modules/fungame/BoostBar.h"

#include <algorithm>
#include <string>

#include "modules/fungame/Constants.h"
#include "modules/fungame/HudArt.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

std::shared_ptr<BoostBar> BoostBar::create() {
    auto bar = std::make_shared<BoostBar>();
    bar->boost = Visit::current().boost;
    hudart::picture(*bar, "boost", 0, 0);
    // Dark digits: the count stands on the button's white disc.
    bar->boostTxt = hudart::text(*bar, std::to_string(bar->boost), 15, 27, 28, 100, 20, 0x5B2A9E);
    return bar;
}

void BoostBar::updateBoost(long long offset) {
    if (removed() || Constants::CUR_PLAYER.empty()) return;
    PlayerRecord record = Visit::current();
    if (offset != 0) {
        // With 3 boosts the default offset of -1 stores 2; with 0 it stays at 0.
        record.boost = std::clamp(record.boost + offset, 0LL, PlayerRecord::MAX_COUNT);
        record.save();
    }
    boost = record.boost;
    boostTxt->setText(std::to_string(boost));
    if (boost == 0) deactivate();
}

void BoostBar::activate() {
    setVisible(true);
    setTouchable(true);
}

void BoostBar::deactivate() {
    setVisible(false);
    setTouchable(false);
}

void BoostBar::remove() {
    // The scope ends before the children go, so a late updateBoost returns before it reaches the
    // disposed text.
    scope().end();
    removeChildren(0, -1, true);
}

}  // namespace zumora::fungame
