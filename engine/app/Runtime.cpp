/*
 * Joins input, the frame loop and drawing for two stacked stages. One observer passes touch
 * samples to the classic layer and, unless that layer claimed the touch, to the GPU stage.
 * Keystrokes go to the focused text field or wait in heldKeys until a field has the focus. Each
 * frame the loop delivers kept keys and pending touches, updates timers and advances the juggler;
 * draw is called separately and paints both stages into one target.
 */
#include "engine/app/Runtime.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/app/EngineShell.h"
#include "engine/core/Clock.h"
#include "engine/display/ScrollContainer.h"

namespace engine::app {

// The stages must stay declared before touchProcessor and classicPointer, which are built from
// them. The loop installed before is kept for the destructor to put back, so nested runtimes have
// to be destroyed in reverse order.
Runtime::Runtime(int w, int h)
    : screenW(w), screenH(h), gpuStage(std::make_shared<display::Stage>(w, h)),
      classic(std::make_shared<display::Stage>(w, h)),
      app(std::make_shared<display::EventDispatcher>()), loop(std::make_shared<loop::FrameLoop>()),
      previousLoop(loop::FrameLoop::install(loop)), touchProcessor(gpuStage), classicPointer(classic) {
    input.setScreenSize(w, h);
    EngineShell::instance()->setApplication(app);
    input.addObserver([this](const input::TouchSample& s) {
        pointerX = s.x, pointerY = s.y;
        // The classic layer lies above the GPU stage, so it is asked first: a touch that begins
        // on one of its objects (not on its bare stage) never reaches the GPU stage.
        if (s.phase == display::TouchPhase::BEGAN) {
            auto hit = classic->hitTest({s.x, s.y});
            // Decided only when a touch begins, so its moves and its end take the same route even
            // after it leaves the object.
            touchOnClassic = hit && hit != classic;
        }
        if (!touchOnClassic) {
            gfx::Point p = gpuStage->viewportToStage(s.x, s.y, screenW, screenH);
            touchProcessor.processTouch(s.id, s.phase, p.x, p.y);
        }
        classicPointer.process(s.phase, s.x, s.y);
    });
    loop->add(loop::FramePhase::Input, [this](double) {
        // Checked each frame, so kept keys reach a newly focused field without waiting for another
        // keystroke.
        deliverHeldKeys();
        input.dispatchPending();
    });
    loop->add(loop::FramePhase::Timers, [](double) { anim::TimerQueue::main()->update(core::Clock::current().nowMs()); });
    loop->add(loop::FramePhase::Animation, [](double ms) { anim::Juggler::main().advanceTime(ms / 1000.0); });
}

Runtime::~Runtime() {
    // Screens still standing are taken down before the loop they registered on goes.
    gpuStage->dispose();
    classic->dispose();
    loop::FrameLoop::install(previousLoop);
}

void Runtime::wheel(double notches) {
    gfx::Point p = gpuStage->viewportToStage(pointerX, pointerY, screenW, screenH);
    // Climbs from the object under the pointer to the nearest ScrollContainer; a list around that
    // one gets nothing.
    for (auto o = gpuStage->hitTest(p); o; o = o->parent()) {
        if (auto* list = dynamic_cast<display::ScrollContainer*>(o.get())) {
            list->wheel(notches);
            return;
        }
    }
}

void Runtime::loseFocus() {
    input.endOpenTouch();
    app->dispatchEventWith(display::Event::FOCUS_LOST);
}

void Runtime::setActive(bool active) {
    if (active == isActive) return;
    // Set before the event goes out, so a listener that asks active() sees the new state and a
    // nested call with the same value returns at once.
    isActive = active;
    if (!active) input.endOpenTouch();
    app->dispatchEventWith(active ? display::Event::ACTIVATE : display::Event::DEACTIVATE);
}

std::shared_ptr<display::TextInput> Runtime::keyboardTarget() const {
    return std::dynamic_pointer_cast<display::TextInput>(classic->focus());
}

bool Runtime::wantsText() const { return keyboardTarget() != nullptr || classic->keepsKeysForNextFocus(); }

bool Runtime::deliverHeldKeys() {
    auto field = keyboardTarget();
    if (!field) return false;
    if (classic->keepsKeysForNextFocus()) {
        classic->keepKeysForNextFocus(false);
        // The queue is emptied before the first stroke is delivered, so a stroke that leads back
        // into typeText or pressKey cannot replay it.
        auto held = std::move(heldKeys);
        heldKeys.clear();
        for (const auto& stroke : held) {
            // A key may move the focus on: what is left goes to the field that has it then.
            auto now = keyboardTarget();
            if (!now) break;
            if (const auto* text = std::get_if<std::string>(&stroke)) {
                now->insertText(*text);
            } else {
                now->keyDown(std::get<display::TextInput::Key>(stroke));
            }
        }
    }
    // Also drops strokes left over from when the stage was keeping keys, if it has stopped doing
    // so before a field got the focus.
    heldKeys.clear();
    return true;
}

void Runtime::typeText(std::string_view utf8) {
    if (deliverHeldKeys()) {
        // Looked up again because the kept strokes just delivered may have moved the focus or
        // cleared it.
        if (auto field = keyboardTarget()) field->insertText(utf8);
    } else if (classic->keepsKeysForNextFocus() && heldKeys.size() < HELD_KEYS_LIMIT) {
        heldKeys.emplace_back(std::string(utf8));
    }
}

void Runtime::composeText(std::string_view utf8) {
    // A composition shows only in a field; its committed text comes through typeText.
    if (deliverHeldKeys()) {
        if (auto field = keyboardTarget()) field->setComposition(utf8);
    }
}

void Runtime::pressKey(display::TextInput::Key key) {
    if (deliverHeldKeys()) {
        if (auto field = keyboardTarget()) field->keyDown(key);
    } else if (classic->keepsKeysForNextFocus() && heldKeys.size() < HELD_KEYS_LIMIT) {
        heldKeys.emplace_back(key);
    }
}

std::optional<double> Runtime::nextDueMs(double nowMs) const {
    if (loop->busy() || anim::Juggler::main().size() > 0) return nowMs;
    return anim::TimerQueue::main()->nextDueMs();
}

bool Runtime::onlyAmbientMotion() const { return !loop->busy() && anim::Juggler::main().onlyAmbient(); }

void Runtime::draw(gfx::Renderer& renderer) {
    double tw = renderer.width(), th = renderer.height();
    renderer.beginFrame(gpuStage->color());
    // What stands outside the stage's area (pictures sliding in, parts wider than the design)
    // is not drawn, and the bars beside a letterboxed stage are black.
    const gfx::Rectangle area = gpuStage->viewportArea(tw, th);
    renderer.pushClip(area);
    gpuStage->draw(renderer, gpuStage->viewportMatrix(tw, th), gpuStage->alpha());
    classic->draw(renderer, classic->transformationMatrix().then(gfx::Matrix::scaling(tw / screenW, th / screenH)),
                  classic->alpha());
    renderer.popClip();
    const gfx::Matrix none = gfx::Matrix::scaling(1, 1);
    // The bars lie outside the clip, so they come after popClip. On a target 1024 wide with an
    // area at x 100 and 824 wide, they cover 0 to 100 and 924 to 1024. An offset of half a pixel
    // or less gets no bars.
    if (area.x > 0.5) {
        renderer.drawQuad(nullptr, {0, 0, area.x, th}, none, 0x000000, 1);
        renderer.drawQuad(nullptr, {area.x + area.width, 0, tw - area.x - area.width, th}, none, 0x000000, 1);
    }
    if (area.y > 0.5) {
        renderer.drawQuad(nullptr, {0, 0, tw, area.y}, none, 0x000000, 1);
        renderer.drawQuad(nullptr, {0, area.y + area.height, tw, th - area.y - area.height}, none, 0x000000, 1);
    }
    renderer.endFrame();
}

}  // namespace engine::app
