#include "support/LookChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/Runtime.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/gfx/SdlRenderer.h"

namespace testsupport {

namespace {

// The screen pixels [x0, x1) x [y0, y1) of a stage box, with a rim, clipped to the screen, read
// every `step` pixels across and down: on a screen twice the design size one in four pixels is
// as fine as the design, and reading pixels one by one is most of a look's cost.
struct Span {
    int x0, y0, x1, y1;
    int step = 1;
};

Span spanOf(const engine::gfx::Rectangle& box, double scaleX, double scaleY, int w, int h, int rim) {
    return {std::clamp(int(std::floor(box.x * scaleX)) - rim, 0, w),
            std::clamp(int(std::floor(box.y * scaleY)) - rim, 0, h),
            std::clamp(int(std::ceil(box.right() * scaleX)) + rim, 0, w),
            std::clamp(int(std::ceil(box.bottom() * scaleY)) + rim, 0, h), std::max(1, w / 1024)};
}

std::vector<std::uint32_t> grab(const engine::gfx::SdlRenderer& picture, const Span& s) {
    std::vector<std::uint32_t> out;
    for (int y = s.y0; y < s.y1; y += s.step)
        for (int x = s.x0; x < s.x1; x += s.step) out.push_back(picture.pixel(x, y));
    return out;
}

// Draws the runner's frame into its own picture but only inside one span: the rest of the
// picture is left as it was cleared, which makes a look at a few objects cost their areas only.
class SpanDraw final : public engine::gfx::Renderer {
public:
    SpanDraw(engine::gfx::SdlRenderer& target, const Span& span)
        : target(target), area{double(span.x0), double(span.y0), double(span.x1 - span.x0), double(span.y1 - span.y0)} {}
    void beginFrame(std::uint32_t clearRgb) override {
        target.beginFrame(clearRgb);
        target.pushClip(area);
    }
    void drawQuad(const engine::gfx::Texture* texture, const engine::gfx::Rectangle& local,
                  const engine::gfx::Matrix& toTarget, std::uint32_t tintRgb, double alpha) override {
        target.drawQuad(texture, local, toTarget, tintRgb, alpha);
    }
    void endFrame() override {
        target.popClip();
        target.endFrame();
    }
    int width() const override { return target.width(); }
    int height() const override { return target.height(); }
    int drawCalls() const override { return target.drawCalls(); }
    bool savePng(const std::filesystem::path& path) override { return target.savePng(path); }

protected:
    // The frame's own limits, within the span.
    void applyClip(const engine::gfx::Rectangle* targetRect) override {
        target.popClip();
        target.pushClip(targetRect ? targetRect->intersected(area) : area);
    }

private:
    engine::gfx::SdlRenderer& target;
    engine::gfx::Rectangle area;
};

// The span's pixels of the frame as it stands.
std::vector<std::uint32_t> drawn(engine::app::HeadlessRunner& runner, engine::gfx::SdlRenderer& target,
                                 const Span& span) {
    SpanDraw draw(target, span);
    runner.runtime().draw(draw);
    return grab(target, span);
}

// Hides what is drawn after the object (its later siblings, and theirs of each ancestor) where
// it could reach into the object's area, and shows it all again when it goes.
class AboveHidden {
public:
    AboveHidden(engine::display::DisplayObject& object, const engine::display::DisplayObject& stage,
                const engine::gfx::Rectangle& area) {
        const engine::display::DisplayObject* child = &object;
        for (auto parent = object.parent(); parent; child = parent.get(), parent = parent->parent())
            for (int i = parent->getChildIndex(child) + 1; i < parent->numChildren(); ++i) {
                auto above = parent->getChildAt(i);
                if (!above->visible() || !above->getBounds(&stage).overlaps(area)) continue;
                above->setVisible(false);
                hidden.push_back(above);
            }
    }
    ~AboveHidden() {
        for (const auto& above : hidden) above->setVisible(true);
    }
    AboveHidden(const AboveHidden&) = delete;
    AboveHidden& operator=(const AboveHidden&) = delete;
    bool any() const { return !hidden.empty(); }

private:
    std::vector<std::shared_ptr<engine::display::DisplayObject>> hidden;
};

// The span's pixels of the frame drawn without the object.
std::vector<std::uint32_t> without(engine::app::HeadlessRunner& runner, engine::gfx::SdlRenderer& target,
                                   engine::display::DisplayObject& object, const Span& span) {
    const bool wasVisible = object.visible();
    object.setVisible(false);
    auto out = drawn(runner, target, span);
    object.setVisible(wasVisible);
    return out;
}

// One object of the frame, drawn into the runner's own picture (the pictures it has uploaded
// are drawn again without a copy).
Shown look(engine::app::HeadlessRunner& runner, engine::gfx::SdlRenderer& picture,
           engine::display::DisplayObject& object) {
    Shown shown;
    const auto& stage = *runner.stage();
    const engine::gfx::Rectangle box = object.getBounds(&stage);
    shown.screenWidth = picture.width();
    shown.screenHeight = picture.height();
    const double scaleX = shown.screenWidth / stage.stageWidth(), scaleY = shown.screenHeight / stage.stageHeight();
    // A rim of a few pixels: soft edges and strokes may reach past the box.
    const int rim = 4;
    const Span span = spanOf(box, scaleX, scaleY, shown.screenWidth, shown.screenHeight, rim);
    const auto with = drawn(runner, picture, span);
    const auto bare = without(runner, picture, object, span);
    auto alone = with, aloneBare = bare;
    {
        const engine::gfx::Rectangle area{box.x - rim / scaleX, box.y - rim / scaleY, box.width + 2 * rim / scaleX,
                                          box.height + 2 * rim / scaleY};
        AboveHidden above(object, stage, area);
        if (above.any()) {
            alone = drawn(runner, picture, span);
            aloneBare = without(runner, picture, object, span);
        }
    }
    int left = span.x1, top = span.y1, right = span.x0 - 1, bottom = span.y0 - 1;
    std::size_t i = 0;
    for (int y = span.y0; y < span.y1; y += span.step)
        for (int x = span.x0; x < span.x1; x += span.step, ++i) {
            shown.changed += with[i] != bare[i];
            if (alone[i] == aloneBare[i]) continue;
            ++shown.uncovered;
            shown.inked.push_back(long(y) * shown.screenWidth + x);
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x), bottom = std::max(bottom, y);
        }
    // A pixel read stands for the step's square of pixels.
    if (shown.uncovered)
        shown.ink = {double(left), double(top), double(right - left + span.step), double(bottom - top + span.step)};
    return shown;
}

// The runner's picture, fetched with the stages see-through (a stage's own visibility does not
// stop its drawing, its alpha does) so that the frame is not drawn in full only to be drawn
// again span by span.
engine::gfx::SdlRenderer& pictureOf(engine::app::HeadlessRunner& runner) {
    auto& runtime = runner.runtime();
    const std::shared_ptr<engine::display::DisplayObject> stages[] = {runtime.stage(), runtime.classicStage()};
    double alpha[2];
    for (int i = 0; i < 2; ++i) alpha[i] = stages[i]->alpha(), stages[i]->setAlpha(0);
    auto& picture = runner.render();
    for (int i = 0; i < 2; ++i) stages[i]->setAlpha(alpha[i]);
    return picture;
}

void expectWhole(const Shown& shown, const std::string& what, double covered) {
    EXPECT_GT(shown.uncovered, 0) << what << " is not drawn";
    if (!shown.uncovered) return;
    EXPECT_GE(shown.changed, (1 - covered) * shown.uncovered)
        << what << ": " << shown.uncovered - shown.changed << " of its " << shown.uncovered
        << " pixels are hidden under what stands above it";
    EXPECT_GT(shown.ink.x, 0) << what << " is cut by the left edge";
    EXPECT_GT(shown.ink.y, 0) << what << " is cut by the top edge";
    EXPECT_LT(shown.ink.right(), shown.screenWidth) << what << " is cut by the right edge";
    EXPECT_LT(shown.ink.bottom(), shown.screenHeight) << what << " is cut by the bottom edge";
}

}  // namespace

Shown shownOf(engine::app::HeadlessRunner& runner, engine::display::DisplayObject& object) {
    return look(runner, pictureOf(runner), object);
}

void expectShownWhole(engine::app::HeadlessRunner& runner, engine::display::DisplayObject& object,
                      const std::string& what, double covered) {
    expectWhole(shownOf(runner, object), what, covered);
}

void expectEachShownWhole(engine::app::HeadlessRunner& runner, const Named& objects, double covered) {
    auto& picture = pictureOf(runner);
    for (const auto& [what, object] : objects) {
        EXPECT_TRUE(object) << what << " is missing";
        if (object) expectWhole(look(runner, picture, *object), what, covered);
    }
}

void expectDrawnApart(engine::app::HeadlessRunner& runner, const Named& objects, const std::string& where) {
    auto& picture = pictureOf(runner);
    std::vector<Shown> looks;
    for (const auto& [name, object] : objects) looks.push_back(look(runner, picture, *object));
    for (std::size_t a = 0; a < objects.size(); ++a)
        for (std::size_t b = a + 1; b < objects.size(); ++b) {
            std::vector<long> both;
            std::ranges::set_intersection(looks[a].inked, looks[b].inked, std::back_inserter(both));
            EXPECT_TRUE(both.empty()) << where << ": " << objects[a].first << " and " << objects[b].first
                                      << " are drawn over each other at " << both.size() << " pixels";
        }
}

std::vector<std::uint32_t> pixelsOf(engine::app::HeadlessRunner& runner, const engine::gfx::Rectangle& region) {
    auto& picture = runner.render();
    return grab(picture, spanOf(region, 1, 1, picture.width(), picture.height(), 0));
}

double shareChanged(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after) {
    if (before.empty() || before.size() != after.size()) return before.size() == after.size() ? 0 : 1;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    return double(changed) / double(before.size());
}

Colour meanColour(engine::app::HeadlessRunner& runner, const engine::gfx::Rectangle& region) {
    auto& picture = runner.render();
    const Span s = spanOf(region, 1, 1, picture.width(), picture.height(), 0);
    Colour mean;
    double n = 0;
    for (int y = s.y0; y < s.y1; y += s.step)
        for (int x = s.x0; x < s.x1; x += s.step, ++n) {
            const std::uint32_t p = picture.pixel(x, y);
            mean.r += (p >> 16) & 0xFF, mean.g += (p >> 8) & 0xFF, mean.b += p & 0xFF;
        }
    if (n > 0) mean.r /= n, mean.g /= n, mean.b /= n;
    return mean;
}

}  // namespace testsupport
