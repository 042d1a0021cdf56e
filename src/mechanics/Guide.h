#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace zumora {

// One label pinned on the number line: a marker with the label's text in its head, its tip on
// the line at the label's position. It takes no touches.
class Guide : public engine::display::DisplayObjectContainer {
public:
    explicit Guide(const std::string& text);

    // The text shown; unset for an empty text (the marker alone).
    std::optional<std::string> value;
    // The marker picture, and the holder of the text.
    std::shared_ptr<engine::display::Image> bg;
    std::shared_ptr<engine::display::DisplayObjectContainer> labelHolder;
};

}  // namespace zumora
