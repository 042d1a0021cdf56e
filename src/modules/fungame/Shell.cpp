/*
 * Runs a level's objects and reads its touches. GameState keeps its objects in members and the
 * tracked ones also in table; add sets an object's level and serial, and remove cuts that link and
 * takes it out of both lists. Each update steps the objects, destroys those marked kill and then
 * moves worldLayer against the camera. After destroy, ended turns add, track and update into
 * no-ops. MobileInput listens on the stage on its own and reduces touches to one flag.
 */
#include "modules/fungame/Shell.h"

#include <algorithm>

#include "engine/display/Touch.h"
#include "engine/display/TouchEvent.h"
#include "modules/fungame/Constants.h"

namespace zumora::fungame {

GameState::GameState()
    : root(std::make_shared<engine::display::DisplayObjectContainer>()),
      worldLayer(std::make_shared<engine::display::DisplayObjectContainer>()) {
    root->addChild(worldLayer);
}

GameState::~GameState() = default;

void GameState::addChild(const std::shared_ptr<engine::display::DisplayObject>& child) {
    if (child && child != worldLayer) root->addChild(child);
}

void GameState::add(const std::shared_ptr<GameObject>& object) {
    if (!object || ended || object->destroyed()) return;
    if (object->state().get() == this) return;
    // The former level lets go first: its remove resets object->level, which would otherwise wipe
    // the link set below.
    if (auto other = object->state()) other->remove(object);
    object->level = weak_from_this();
    object->serial = nextSerial++;
    members.push_back(object);
    placeInDrawOrder(*object);
}

void GameState::remove(const std::shared_ptr<GameObject>& object) {
    if (!object || object->state().get() != this) return;
    object->level.reset();
    std::erase(members, object);
    untrack(object);
    if (object->view() && object->view()->parent() == worldLayer) object->view()->removeFromParent();
}

std::shared_ptr<GameObject> GameState::getObjectByName(const std::string& name) const {
    for (const auto& o : members)
        if (o->name() == name) return o;
    return nullptr;
}

void GameState::track(const std::shared_ptr<GameObject>& object) {
    if (!object || ended || object->destroyed()) return;
    add(object);
    if (!isTracked(object.get())) table.push_back(object);
}

void GameState::untrack(const std::shared_ptr<GameObject>& object) { std::erase(table, object); }

bool GameState::isTracked(const GameObject* object) const {
    return std::any_of(table.begin(), table.end(), [&](const auto& o) { return o.get() == object; });
}

// The index counts the object views that belong beneath this one: lower groups, then earlier
// serials in the same group. With groups 1, 1 and 3 in place, a new object of group 1 goes in at
// 2, under the 3.
void GameState::placeInDrawOrder(GameObject& object) {
    const auto& view = object.view();
    if (!view || ended) return;
    if (view->parent() == worldLayer) view->removeFromParent();
    int index = 0;
    for (const auto& other : members) {
        if (other.get() == &object || !other->view() || other->view()->parent() != worldLayer) continue;
        if (other->group() < object.group() || (other->group() == object.group() && other->serial < object.serial))
            ++index;
    }
    worldLayer->addChildAt(view, index);
}

void GameState::update(double dt) {
    if (ended) return;
    auto keep = shared_from_this();  // an object's update may end the level's run
    std::vector<std::shared_ptr<GameObject>> now = members;
    for (const auto& o : now)
        if (o->updateCallEnabled && !o->kill && o->state().get() == this) o->update(dt);
    if (ended) return;
    // A fresh copy, so objects added during the updates and already marked kill go in this same
    // step, and removals from members cannot disturb the loop.
    now = members;
    for (const auto& o : now)
        if (o->kill) o->destroy();
    cam->update();
    applyCamera();
}

// A camera at x 300 puts the world at -300, so an object at 350 shows at 50.
void GameState::applyCamera() {
    worldLayer->setX(-cam->x());
    worldLayer->setY(-cam->y());
}

void GameState::destroy() {
    if (ended) return;
    std::vector<std::shared_ptr<GameObject>> now = members;
    for (const auto& o : now) o->destroy();
    members.clear();
    table.clear();
    ended = true;
    root->dispose();
}

MobileInput::~MobileInput() {
    if (auto s = source.lock(); s && token) s->removeEventListener(engine::display::TouchEvent::TOUCH, token);
}

void MobileInput::initialize() { setEnabled(true); }

void MobileInput::setEnabled(bool on) {
    if (life.hasEnded() || on == enabled()) return;
    if (!on) {
        if (auto s = source.lock()) s->removeEventListener(engine::display::TouchEvent::TOUCH, token);
        token = 0;
        touched = false;
        return;
    }
    auto stage = Constants::displayRef;
    if (!stage) return;
    source = stage;
    token = stage->addEventListener(engine::display::TouchEvent::TOUCH, engine::anim::OwnerRef(weak_from_this()),
                                    [this](engine::display::Event& e) {
        auto* touch = dynamic_cast<engine::display::TouchEvent*>(&e);
        if (!touch) return;
        // Taken in list order: a BEGAN followed by an ENDED in one event leaves the flag false.
        for (const auto& t : touch->touches()) {
            if (t.phase() == engine::display::TouchPhase::BEGAN) touched = true;
            if (t.phase() == engine::display::TouchPhase::ENDED) touched = false;
        }
    });
}

void MobileInput::destroy() {
    // Must come before life.end(): setEnabled returns at once when life has ended, and the
    // listener would stay.
    setEnabled(false);
    life.end();
}

}  // namespace zumora::fungame
