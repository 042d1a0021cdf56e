#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"

namespace engine::display {

class TouchEvent;

// A picture that reports Event::TRIGGERED (bubbling) when a touch that began on it is
// released over it. It shows the down texture while pressed with the finger on it.
class Button : public DisplayObjectContainer {
public:
    Button(std::shared_ptr<gfx::Texture> upState, std::string label = {},
           std::shared_ptr<gfx::Texture> downState = nullptr);

    const std::string& text() const { return labelText; }
    void setText(std::string value);
    // The font of the label, centred on the picture.
    void setLabelFormat(std::string fontName, double fontSize, std::uint32_t color);
    // The label's field (null while there is no label).
    const std::shared_ptr<TextField>& textField() const { return label; }
    bool isDown() const { return down; }
    bool enabled() const { return active; }
    void setEnabled(bool value);

private:
    void onTouch(TouchEvent& event);
    void setDown(bool value);
    void makeLabel();

    std::shared_ptr<gfx::Texture> up, pressed;
    std::shared_ptr<Image> body;
    std::shared_ptr<TextField> label;
    std::string labelText, labelFont;
    double labelSize = 12;
    std::uint32_t labelColor = 0x000000;
    bool down = false, active = true;
};

}  // namespace engine::display
