/*
 * Turns elapsed time into a frame index and shows that frame's texture through Image. The frame
 * index and elapsed are kept in step: setting the frame or the rate recomputes elapsed, while
 * advanceTime() derives the frame from it.
 */
#include "engine/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace engine::display {

namespace {
std::shared_ptr<gfx::Texture> first(const std::vector<std::shared_ptr<gfx::Texture>>& frames) {
    return frames.empty() ? nullptr : frames.front();
}
// A rate that is not finite and positive becomes 12, so dividing by rate is well defined.
double sane(double fps) { return std::isfinite(fps) && fps > 0 ? fps : 12; }
}  // namespace

MovieClip::MovieClip(std::vector<std::shared_ptr<gfx::Texture>> textures, double fps)
    : Image(first(textures)), frames(std::move(textures)), rate(sane(fps)) {}

void MovieClip::stop() {
    playing = false;
    setCurrentFrame(0);
}

void MovieClip::setFps(double value) {
    rate = sane(value);
    elapsed = frame / rate;
}

void MovieClip::setCurrentFrame(int index) {
    if (frames.empty()) return;
    frame = std::clamp(index, 0, numFrames() - 1);
    elapsed = frame / rate;
    setTexture(frames[frame]);
}

double MovieClip::totalTime() const { return frames.size() / rate; }

void MovieClip::advanceTime(double seconds) {
    if (!playing || frames.empty() || !(seconds > 0) || isDisposed()) return;
    auto pin = self();  // a complete listener may dispose the clip
    double total = totalTime();
    elapsed += seconds;
    // A long step may pass the end more than once; each run is reported (a bounded number).
    int runs = 0;
    if (elapsed >= total) {
        if (looping) {
            // Four frames at 2 fps last 2 s: a 5 s step from 0 reports 2 runs and leaves elapsed
            // at 1, frame 2.
            runs = int(std::min(100.0, std::floor(elapsed / total)));
            elapsed = std::fmod(elapsed, total);
        } else {
            runs = 1;
            elapsed = total;
            playing = false;
        }
    }
    // The small term offsets rounding just below a whole frame; the minimum keeps elapsed == total
    // on the last frame.
    int next = std::min(numFrames() - 1, int(elapsed * rate + 1e-9));
    if (next != frame) {
        frame = next;
        setTexture(frames[frame]);
    }
    for (int i = 0; i < runs && !isDisposed(); ++i) dispatchEventWith(Event::COMPLETE);
}

void MovieClip::disposeContent() {
    frames.clear();
    playing = false;
    Image::disposeContent();
}

}  // namespace engine::display
