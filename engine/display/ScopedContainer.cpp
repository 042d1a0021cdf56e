/*
 * Ends the container's scope before the base disposes its content.
 */
#include "engine/display/ScopedContainer.h"

namespace engine::display {

void ScopedContainer::disposeContent() {
    scope().end();
    DisplayObjectContainer::disposeContent();
}

}  // namespace engine::display
