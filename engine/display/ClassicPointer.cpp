/*
 * Hit-tests each touch start or end on the stage, dispatches the matching mouse event to the
 * object found, and does nothing once the stage is gone.
 */
#include "engine/display/ClassicPointer.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/TextInput.h"
#include "engine/display/Touch.h"

namespace engine::display {

void ClassicPointer::process(std::string_view phase, double x, double y) {
    auto st = stage.lock();
    if (!st) return;
    const char* type = phase == TouchPhase::BEGAN   ? MouseEvent::MOUSE_DOWN
                       : phase == TouchPhase::ENDED ? MouseEvent::MOUSE_UP
                                                    : nullptr;
    if (!type) return;
    if (auto target = st->hitTest({x, y})) {
        MouseEvent event(type, x, y);
        target->dispatchEvent(event);
        // A press on a text-entry field gives it the keyboard, with the caret at its end.
        if (phase == TouchPhase::BEGAN) {
            // Checked after the dispatch, since a mouseDown listener may have disposed the field;
            // with the text "abc" the caret goes to 3.
            if (auto field = std::dynamic_pointer_cast<TextInput>(target); field && !field->isDisposed()) {
                field->setCaret(TextInput::countChars(field->text()));
                st->setFocus(field);
            }
        }
    }
}

}  // namespace engine::display
