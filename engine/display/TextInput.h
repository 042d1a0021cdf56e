#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/DisplayObject.h"
#include "engine/gfx/Texture.h"

namespace engine::display {

// A text-entry field of the classic layer: text typed on the keyboard, pasted or committed by
// an input method goes in at the caret while the field holds its stage's keyboard focus. The
// text is UTF-8; the limit and the caret count characters (code points), never bytes. Drawn
// with a TrueType font at the size it has on screen.
class TextInput : public DisplayObject {
public:
    // Keys the field acts on; the runtime maps the keyboard's keys to these.
    enum class Key { Backspace, Delete, Left, Right, Home, End, Enter };

    // Dispatched on the field after its text changed through the keyboard.
    static inline constexpr const char* CHANGE = "change";
    // Dispatched on the field when it gains and loses its stage's keyboard focus.
    static inline constexpr const char* FOCUS_IN = "focusIn";
    static inline constexpr const char* FOCUS_OUT = "focusOut";

    // The TrueType font every field draws with (set once by the game's start-up).
    static inline std::filesystem::path defaultFont;

    TextInput(double width, double height);
    ~TextInput() override;

    const std::string& text() const { return content; }
    // Sets the text as it is (only invalid UTF-8 is dropped); the limit does not apply. The
    // caret goes to the end.
    void setText(std::string_view value);

    // Most characters that typing can bring the text to; 0 for no limit.
    std::size_t maxChars = 0;
    // When set, only these characters can be typed (UTF-8).
    void setRestrict(std::optional<std::string> allowed);
    bool multiline = false;
    // When set, the next typed text or key edit replaces the whole text (as if it were all
    // selected); any edit clears it.
    bool replaceWhole = false;
    std::uint32_t textColor = 0x000000;
    double fontSize = 12;

    // Typed, pasted or committed text: control characters are dropped (a line break stays in a
    // multi-line field), then the restriction, then the limit; what passes goes in at the caret.
    void insertText(std::string_view utf8);
    // The input method's text being composed, drawn at the caret; not part of the text.
    void setComposition(std::string_view utf8);
    const std::string& composition() const { return composing; }
    void keyDown(Key key);
    // The caret, in characters from the start.
    std::size_t caret() const { return caretAt; }
    void setCaret(std::size_t position);

    // True while the field holds its stage's keyboard focus.
    bool hasFocus();
    // The field's box in the stage's units (where an input method shows its candidates).
    gfx::Rectangle boxOnStage();

    void setWidth(double w) override { boxW = w; }
    void setHeight(double h) override { boxH = h; }
    void draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) override;

    // Characters of a UTF-8 text (invalid bytes are not counted).
    static std::size_t countChars(std::string_view utf8);

protected:
    gfx::Rectangle localRect() const override { return {0, 0, boxW, boxH}; }

private:
    void changed();

    double boxW, boxH;
    std::string content, composing;
    std::optional<std::u32string> allowedChars;
    std::size_t caretAt = 0;
    // The drawn picture of the text, made again when text, size or colour change.
    std::shared_ptr<gfx::Texture> picture;
    std::string pictureKey;
    double caretX = 0, caretTop = 0, caretHeight = 0;
};

}  // namespace engine::display
