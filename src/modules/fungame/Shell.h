#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Scope.h"
#include "engine/app/EngineShell.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/EventDispatcher.h"
#include "modules/fungame/Camera.h"
#include "modules/fungame/GameObject.h"

namespace zumora::fungame {

// A state of the side game's engine shell (a level): a display whose bottom layer is the world,
// moved by the following camera and holding the objects' views in draw order, and above it the
// ordinary children that the camera does not move (the screen layer, pickup pictures). Each
// logic step (update): every object with updates on is updated, those marked kill are taken
// out and destroyed, and the camera follows.
class GameState : public engine::app::ShellState, public std::enable_shared_from_this<GameState> {
public:
    GameState();
    ~GameState() override;

    std::shared_ptr<engine::display::DisplayObject> display() override { return root; }
    // The layer the camera moves.
    engine::display::DisplayObjectContainer& world() { return *worldLayer; }
    // An ordinary child on top of the world, not moved by the camera.
    void addChild(const std::shared_ptr<engine::display::DisplayObject>& child);

    // Adds the object (its view joins the world in draw order); again: nothing.
    void add(const std::shared_ptr<GameObject>& object);
    // Takes the object out (its view is detached, not disposed); nothing when it is not here.
    void remove(const std::shared_ptr<GameObject>& object);
    // The objects, in the order they were added.
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return members; }
    // The first object of that name.
    std::shared_ptr<GameObject> getObjectByName(const std::string& name) const;

    // The table of tracked objects (hill pieces, pickups, enemies, the best-score marker), in
    // the order they came: what a level tests, pulls and recycles each step. track also adds
    // the object to the level; untrack only takes it out of the table.
    void track(const std::shared_ptr<GameObject>& object);
    void untrack(const std::shared_ptr<GameObject>& object);
    bool isTracked(const GameObject* object) const;
    const std::vector<std::shared_ptr<GameObject>>& wallHash() const { return table; }

    Camera& camera() { return *cam; }
    const std::shared_ptr<Camera>& cameraRef() const { return cam; }

    void update(double dt) override;
    // Destroys every object and disposes the display. Safe to call again.
    void destroy() override;
    bool destroyed() const { return ended; }

private:
    friend class GameObject;
    void placeInDrawOrder(GameObject& object);
    void applyCamera();

    std::shared_ptr<engine::display::DisplayObjectContainer> root;
    std::shared_ptr<engine::display::DisplayObjectContainer> worldLayer;
    std::vector<std::shared_ptr<GameObject>> members;
    std::vector<std::shared_ptr<GameObject>> table;
    std::shared_ptr<Camera> cam = std::make_shared<Camera>();
    unsigned long long nextSerial = 1;
    bool ended = false;
};

// The touch state of the whole screen, from every touch event that reaches the side game's
// stage: a touch that has just begun sets screenTouched and one that has just ended clears it
// (with several fingers, the latest decides).
class MobileInput : public std::enable_shared_from_this<MobileInput> {
public:
    static std::shared_ptr<MobileInput> create() { return std::shared_ptr<MobileInput>(new MobileInput()); }
    ~MobileInput();
    // Starts listening on the side game's stage.
    void initialize();
    // Listening on or off (off also clears screenTouched).
    void setEnabled(bool on);
    bool enabled() const { return token != 0; }
    bool screenTouched() const { return touched; }
    // Stops listening for good.
    void destroy();

private:
    MobileInput() = default;
    std::weak_ptr<engine::display::EventDispatcher> source;
    engine::display::EventDispatcher::Token token = 0;
    bool touched = false;
    // Ended by destroy(): nothing turns the listening on again.
    engine::anim::Scope life;
};

}  // namespace zumora::fungame
