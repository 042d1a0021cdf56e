/*
 * Keeps a stack of nested clip rectangles and hands the innermost to applyClip after each change.
 */
#include "engine/gfx/Renderer.h"

namespace engine::gfx {

void Renderer::pushClip(const Rectangle& targetRect) {
    clips.push_back(clips.empty() ? targetRect : clips.back().intersected(targetRect));
    applyClip(&clips.back());
}

void Renderer::popClip() {
    if (!clips.empty()) clips.pop_back();
    applyClip(clip());
}

}  // namespace engine::gfx
