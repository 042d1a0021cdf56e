/*
 * Wraps a native text input and makes its prompt behave as a placeholder, although the prompt is
 * stored as ordinary text. Both create functions go through build(), which configures the input
 * and then hooks mouse-up and focus-in to the prompt rules. Those rules recognise the prompt by
 * comparing text, with no separate flag for it.
 */
#include "view/components/NativeInputText.h"

#include "model/AppConstants.h"
#include "engine/core/AppFolders.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"

namespace zumora {

using engine::display::TextInput;

std::shared_ptr<NativeInputText> NativeInputText::create(Options options) {
    auto field = std::shared_ptr<NativeInputText>(new NativeInputText());
    build(field, std::move(options), DEFAULT_LIMIT);
    return field;
}

std::shared_ptr<NativeInputText2> NativeInputText2::create(Options options) {
    auto field = std::shared_ptr<NativeInputText2>(new NativeInputText2());
    // Set before the options are handed on, so a caller's false has no effect here.
    options.multiLine = true;
    // The name resolves to this class's own constant, so the limit is 500 here and 100 in the base
    // class's create().
    build(field, std::move(options), DEFAULT_LIMIT);
    return field;
}

void NativeInputText::build(const std::shared_ptr<NativeInputText>& field, Options options,
                            std::size_t defaultLimit) {
    // The default font is shared by all inputs, so it is set only while it is still empty.
    if (TextInput::defaultFont.empty())
        TextInput::defaultFont = engine::core::AppFolders::install() / "FW" / "fonts" / "Andika-Regular.ttf";
    field->promptText = options.prompt;
    field->txt = std::make_shared<TextInput>(options.width, options.height);
    TextInput& txt = *field->txt;
    field->addChild(field->txt);
    field->setText(options.prompt);
    if (options.focus && AppConstants::stage) AppConstants::stage->setFocus(field->txt);
    txt.multiline = options.multiLine;
    txt.setRestrict(options.restrict);
    txt.maxChars = options.limit.value_or(defaultLimit);
    // The colour and size go to all text, the typed text included.
    txt.textColor = options.colour;
    txt.fontSize = options.size;
    // The prompt rules come after the focus given at creation, which therefore does not trigger them.
    std::weak_ptr<NativeInputText> weak = field;
    // The wrapper owns the input and the input owns its listeners; the weak pointer keeps that
    // from becoming a cycle.
    txt.addEventListener(engine::display::MouseEvent::MOUSE_UP, [weak](engine::display::Event&) {
        if (auto self = weak.lock()) self->onClicked();
    });
    txt.addEventListener(TextInput::FOCUS_IN, [weak](engine::display::Event&) {
        if (auto self = weak.lock()) self->onFocusIn();
    });
}

void NativeInputText::setText(const std::string& value) {
    txt->setText(value);
    // An empty prompt never counts as shown. Any text equal to the prompt does, even if the caller
    // passed it as a real value.
    txt->replaceWhole = !promptText.empty() && txt->text() == promptText;
}

void NativeInputText::onClicked() {
    if (txt->text() == promptText) setText("");
}

void NativeInputText::onFocusIn() {
    if (txt->text().empty()) setText(promptText);
}

}  // namespace zumora
