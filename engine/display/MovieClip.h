#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/display/Image.h"

namespace engine::display {

// A frame animation: an image that shows its frames one after another at a frame rate,
// moved on by the animation clock. A new clip plays from frame 0 and loops. Each time the
// last frame has been shown its full time, Event::COMPLETE is dispatched; a clip that does
// not loop then stops on its last frame.
class MovieClip : public Image, public anim::Animatable {
public:
    MovieClip(std::vector<std::shared_ptr<gfx::Texture>> frames, double fps = 12);

    void play() { playing = true; }
    // Holds the current frame.
    void pause() { playing = false; }
    // Holds and goes back to the first frame.
    void stop();
    bool isPlaying() const { return playing; }
    bool loop() const { return looping; }
    void setLoop(bool value) { looping = value; }
    double fps() const { return rate; }
    // Changes the frame rate; the current frame stays.
    void setFps(double value);
    int numFrames() const { return int(frames.size()); }
    int currentFrame() const { return frame; }
    void setCurrentFrame(int index);
    // Total time of one run through the frames, in seconds.
    double totalTime() const;

    // Moves the clip on by that many seconds of animation time.
    void advanceTime(double seconds) override;
    // A clip that loops (or stands still) goes on by itself; one that plays once does not.
    bool ambient() const override { return looping || !playing; }

protected:
    void disposeContent() override;

private:
    std::vector<std::shared_ptr<gfx::Texture>> frames;
    double rate;
    double elapsed = 0;  // time into the current run
    int frame = 0;
    bool playing = true;
    bool looping = true;
};

}  // namespace engine::display
