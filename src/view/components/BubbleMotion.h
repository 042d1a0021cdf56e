#pragma once
#include <memory>

#include "engine/anim/Tween.h"

namespace zumora {

class BubbleView;

// The rise of a bubble in a "moving" level: it pops in at the bottom and floats up past the
// top; one nobody popped on the way comes up again from the bottom, until it is popped or its
// question ends.
class BubbleMotion : public std::enable_shared_from_this<BubbleMotion> {
public:
    // Seconds of the rise from the bottom to the top, shared by every moving bubble.
    static inline double upTime = 8;

    // A motion of the bubble, started at once.
    static std::shared_ptr<BubbleMotion> create(const std::shared_ptr<BubbleView>& bubble);

    // The running rise; a view that pops the bubble stops it and clears this.
    std::shared_ptr<engine::anim::Tween> upTween;

private:
    BubbleMotion() = default;
    void start(const std::shared_ptr<BubbleView>& bubble);
    // One rise from the bottom to past the top, then the next.
    void rise(const std::shared_ptr<BubbleView>& bubble);
};

}  // namespace zumora
