/*
 * Runs a press state over one picture. The constructor listens for touches on the button itself;
 * onTouch moves the state through setDown, which also swaps the texture, and dispatches the
 * trigger when the release counts. Changes of text and format both pass through makeLabel, which
 * builds the label only once a text and a font are known.
 */
#include "engine/display/Button.h"

#include "engine/display/TouchEvent.h"

namespace engine::display {

// Without a down texture, pressed copies the member up, which is initialised first; upState has
// been moved from by then.
Button::Button(std::shared_ptr<gfx::Texture> upState, std::string text, std::shared_ptr<gfx::Texture> downState)
    : up(std::move(upState)), pressed(downState ? std::move(downState) : up), labelText(std::move(text)) {
    body = std::make_shared<Image>(up);
    addChild(body);
    // The button's own listener, on itself: it goes with the button.
    addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        if (auto* touch = dynamic_cast<TouchEvent*>(&e)) onTouch(*touch);
    });
}

void Button::setText(std::string value) {
    labelText = std::move(value);
    makeLabel();
}

void Button::setLabelFormat(std::string fontName, double fontSize, std::uint32_t color) {
    labelFont = std::move(fontName);
    labelSize = fontSize;
    labelColor = color;
    makeLabel();
}

void Button::makeLabel() {
    if (labelText.empty() || labelFont.empty()) {
        if (label) label->removeFromParent(true), label.reset();
        return;
    }
    if (!label) {
        label = std::make_shared<TextField>(body->width(), body->height(), labelText, labelFont, labelSize, labelColor);
        // Untouchable, so the hit test falls through to the picture.
        label->setTouchable(false);
        addChild(label);
    }
    label->setText(labelText);
    label->setFontName(labelFont);
    label->setFontSize(labelSize);
    label->setColor(labelColor);
}

void Button::setEnabled(bool value) {
    active = value;
    if (!active) setDown(false);
}

void Button::setDown(bool value) {
    down = value;
    body->setTexture(down ? pressed : up);
}

void Button::onTouch(TouchEvent& event) {
    if (!active) return;
    auto touch = event.getTouch(this);
    if (!touch) return;
    auto inside = [&] { return getBounds(this).contains(touch->getLocation(*this)); };
    if (touch->phase() == TouchPhase::BEGAN) {
        setDown(true);
    } else if (touch->phase() == TouchPhase::MOVED) {
        // Only BEGAN presses, so sliding off and back before the release fires nothing.
        if (down && !inside()) setDown(false);
    } else if (touch->phase() == TouchPhase::ENDED) {
        // Read before setDown clears down.
        bool fire = down && inside();
        setDown(false);
        if (fire) dispatchEventWith(Event::TRIGGERED, true);
    }
}

}  // namespace engine::display
