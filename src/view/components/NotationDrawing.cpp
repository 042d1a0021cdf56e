#include "view/components/NotationDrawing.h"

#include "view/display/starHelper.h"

namespace zumora {

std::shared_ptr<engine::display::TextField> NotationDrawing::text(engine::display::DisplayObjectContainer& holder, double w,
                                                                double h, double size, const std::string& font,
                                                                const std::string& content, double x, double y,
                                                                engine::gfx::HAlign align) {
    auto piece = starHelper::getTextField(w, h, content, size, font);
    piece->setHAlign(align);
    piece->setX(x);
    piece->setY(y);
    holder.addChild(piece);
    return piece;
}

std::shared_ptr<engine::display::Image> NotationDrawing::bar(engine::display::DisplayObjectContainer& holder, double x,
                                                           double y) {
    auto picture = starHelper::getImage(BAR_TEXTURE, BAR_ATLAS);
    picture->setX(x);
    picture->setY(y);
    holder.addChild(picture);
    return picture;
}

double NotationDrawing::textWidth(const std::shared_ptr<engine::display::TextField>& piece) {
    return piece ? piece->textBounds().width : 0;
}

double NotationDrawing::textHeight(const std::shared_ptr<engine::display::TextField>& piece) {
    return piece ? piece->textBounds().height : 0;
}

}  // namespace zumora
