#pragma once
#include <memory>
#include <string>

#include "engine/anim/Scope.h"

#include "engine/anim/Tweenable.h"
#include "engine/display/DisplayObject.h"
#include "engine/gfx/Rectangle.h"

namespace zumora::fungame {

class GameState;

// An object of a level's world. Its position is in design units (x grows without end to the
// right, y runs from 0 at the top to 768 at the bottom), its velocity in design units per
// second, its rotation in degrees. Its view (a picture, an animation, an emitter) is drawn with
// its pivot at the object's position, in the object's draw group: lower groups first, and
// within a group the object added first. While updateCallEnabled is set, the level calls update
// once per logic step; the base moves the object by velocity x dt. An object marked kill leaves
// its level (and is destroyed) right after the objects' updates of the step.
//
// Tweens may move it: x, y and rotation (in radians, as for display objects) are the object's;
// alpha and the scales are its view's.
class GameObject : public std::enable_shared_from_this<GameObject>, public engine::anim::Tweenable {
public:
    struct Velocity {
        double x = 0;
        double y = 0;
    };
    // The logical size of an object that sets none.
    static constexpr double DEFAULT_SIZE = 30;

    explicit GameObject(std::string name, std::shared_ptr<engine::display::DisplayObject> view = nullptr, double x = 0,
                        double y = 0, int group = 0);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return label; }
    double x() const { return posX; }
    double y() const { return posY; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    double rotation() const { return degrees; }
    void setRotation(double deg);
    int group() const { return drawGroup; }
    // A new group takes effect in the level's draw order at once.
    void setGroup(int group);
    const std::shared_ptr<engine::display::DisplayObject>& view() const { return picture; }
    // A new view takes the old one's place in the level (the old one is disposed).
    void setView(std::shared_ptr<engine::display::DisplayObject> view);
    bool touchable() const { return touches; }
    void setTouchable(bool value);

    Velocity velocity;
    bool updateCallEnabled = false;
    bool kill = false;
    // Logical size (not the picture's): only the wall look-ahead reads it.
    double width = DEFAULT_SIZE;
    double height = DEFAULT_SIZE;

    // One logic step of dt seconds: the base moves the object by its velocity.
    virtual void update(double dt);
    // Lets go of everything: the object leaves its level, its view is detached and disposed and
    // its tweens end. Safe to call again.
    virtual void destroy();
    bool destroyed() const { return life.hasEnded(); }

    // The level the object is in, if any.
    std::shared_ptr<GameState> state() const { return level.lock(); }

    double getTweenProperty(engine::anim::Property property) const override;
    void setTweenProperty(engine::anim::Property property, double value) override;

protected:
    // Puts the view where the object is. An emitter's object moves its source instead.
    virtual void placeView();

private:
    friend class GameState;
    std::string label;
    std::shared_ptr<engine::display::DisplayObject> picture;
    double posX, posY;
    double degrees = 0;
    int drawGroup;
    bool touches = true;
    // Ended by destroy().
    engine::anim::Scope life;
    std::weak_ptr<GameState> level;
    unsigned long long serial = 0;  // insertion order in its level
};

// The contact test of the level: rectangles in the parent's coordinates of the views.
struct Contact {
    // The view's bounds in its parent's coordinates (rotation included), shrunk by insetX on the
    // left and right and insetY at the top and bottom; may come out empty or negative.
    static engine::gfx::Rectangle box(const engine::display::DisplayObject& view, double insetX, double insetY);
    // True when both have an area and they overlap: an empty or negative rectangle touches
    // nothing.
    static bool touches(const engine::gfx::Rectangle& a, const engine::gfx::Rectangle& b);
};

}  // namespace zumora::fungame
