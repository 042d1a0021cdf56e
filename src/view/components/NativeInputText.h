#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextInput.h"

namespace zumora {

// A text-entry field of the classic layer with a prompt: the prompt is the field's first text
// (so `text` returns it while it is shown), a tap on the field while it shows the prompt
// empties it, and the field shows the prompt again when it gains the keyboard empty. While a
// prompt is shown untouched, the first typed or pasted text replaces it. The owner adds the
// field to the classic root, places it and removes it again; the field never removes itself.
class NativeInputText : public engine::display::DisplayObjectContainer {
public:
    struct Options {
        std::string prompt = "Enter here.";
        std::uint32_t colour = 0xFFFFFF;
        double size = 30;
        // Not applied: every field draws with the game's text-entry font.
        std::string font = "Dimbo";
        double width = 300;
        double height = 60;
        // Whether the classic stage's keyboard goes to the field at creation.
        bool focus = true;
        // The characters that may be typed; none for any.
        std::optional<std::string> restrict;
        // Most characters that can be typed (text set through setText is not cut); 100 unless
        // given (500 for the multi-line twin).
        std::optional<std::size_t> limit;
        bool multiLine = true;
    };

    static std::shared_ptr<NativeInputText> create(Options options);

    // The native field itself.
    std::shared_ptr<engine::display::TextInput> txt;
    const std::string& prompt() const { return promptText; }
    const std::string& text() const { return txt->text(); }
    void setText(const std::string& value);

    static constexpr std::size_t DEFAULT_LIMIT = 100;

protected:
    NativeInputText() = default;
    static void build(const std::shared_ptr<NativeInputText>& field, Options options, std::size_t defaultLimit);

private:
    void onClicked();
    void onFocusIn();

    std::string promptText;
};

// The multi-line twin: always several lines, and 500 characters unless told otherwise.
class NativeInputText2 : public NativeInputText {
public:
    static std::shared_ptr<NativeInputText2> create(Options options);
    static constexpr std::size_t DEFAULT_LIMIT = 500;
};

}  // namespace zumora
