/*
 * Shows one picture and lets touches pass to what lies beneath.
 */
#include "view/components/RedTint.h"

#include "engine/display/Image.h"
#include "view/display/starHelper.h"

namespace zumora {

RedTint::RedTint() {
    setTouchable(false);
    addChild(starHelper::getImage("redTint"));
}

}  // namespace zumora
