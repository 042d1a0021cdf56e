/*
 * Gives the card and its pages one way to fetch atlas pictures, make texts and set positions.
 * Callers choose between design points and HD points by calling at or atHD, and both overwrite the
 * object's earlier position.
 */
#include "screens/reportcard/ReportDrawing.h"

#include "model/AppConstants.h"
#include "view/display/Assets.h"
#include "view/display/starHelper.h"

namespace zumora {

std::shared_ptr<engine::display::Image> ReportDrawing::image(const std::string& texture) {
    return starHelper::getImage(texture, std::string(Assets::REPORT_ATLAS));
}

// Colour and alignment are set after the field is made, and the pivot then follows the alignment,
// so callers must place left-aligned texts by their corner.
std::shared_ptr<engine::display::TextField> ReportDrawing::text(double w, double h, const std::string& value, double size,
                                                               std::uint32_t colour, engine::gfx::HAlign align) {
    auto field = starHelper::getTextField(w, h, value, size, "dimboFW");
    field->setColor(colour);
    field->setHAlign(align);
    // A left-aligned text is placed by the top-left corner of its box, where its first letter
    // starts; the others by their centre.
    if (align == engine::gfx::HAlign::Left) starHelper::setPivot(field, 0, 0);
    return field;
}

std::shared_ptr<engine::display::ScrollContainer> ReportDrawing::pageList(double hdDown) {
    const std::string& aspect = AppConstants::aspectRatio;
    // In "3X2" the width is 840 before conversion, in the other classes 800.
    auto list = engine::display::ScrollContainer::create(starHelper::getXPos(800 + (aspect == "3X2" ? 40 : 0)),
                                                         starHelper::getHDYPos(610),
                                                         engine::display::ScrollContainer::Axis::Vertical);
    // The base place is set first, because at would overwrite the shifts added below.
    at(list, 60, 20);
    if (aspect == "4X3HD") {
        // The shifts are added unconverted to the converted place; with hdDown 100 the list moves
        // 100 right and 100 down.
        list->setX(list->x() + 100);
        list->setY(list->y() + hdDown);
    } else if (aspect == "3X2") {
        list->setX(list->x() - 35);
    }
    return list;
}

void ReportDrawing::at(const std::shared_ptr<engine::display::DisplayObject>& object, double x, double y) {
    object->setX(starHelper::getXPos(x));
    object->setY(starHelper::getYPos(y));
}

void ReportDrawing::atHD(const std::shared_ptr<engine::display::DisplayObject>& object, double x, double y) {
    object->setX(starHelper::getHDXPos(x));
    object->setY(starHelper::getHDYPos(y));
}

}  // namespace zumora
