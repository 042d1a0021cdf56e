/*
 * Makes the layer untouchable from construction, before any parent holds it.
 */
#include "view/components/GoldenCoinView.h"

namespace zumora {

GoldenCoinView::GoldenCoinView() { setTouchable(false); }

}  // namespace zumora
