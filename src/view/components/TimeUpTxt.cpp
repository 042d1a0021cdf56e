/*
 * Creates one text field with fixed wording, keeps it in tf and shows it.
 */
#include "view/components/TimeUpTxt.h"

#include "engine/display/TextField.h"
#include "view/display/starHelper.h"

namespace zumora {

TimeUpTxt::TimeUpTxt() {
    tf = starHelper::getTextField(400, 70, "Time up!", 35, "dimboFWHD");
    addChild(tf);
}

}  // namespace zumora
