#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/Tweenable.h"

namespace {
using namespace engine::anim;

struct Slots : Tweenable {
    double v[8] = {};
    double getTweenProperty(Property p) const override { return v[static_cast<int>(p)]; }
    void setTweenProperty(Property p, double x) override { v[static_cast<int>(p)] = x; }
};

// One frame of the tween clock with 1,000 running tweens of two properties each, as a
// busy screen of bubbles squashing and bobbing.
void BM_Advance1000Tweens(benchmark::State& state) {
    auto clock = Juggler::create();
    std::vector<std::shared_ptr<Slots>> targets;
    for (int i = 0; i < 1000; ++i) {
        auto t = std::make_shared<Slots>();
        targets.push_back(t);
        clock->tween(t, 0.3, Easing::backOut)
            ->animate(Property::SCALE_X, 1.05)
            .animate(Property::SCALE_Y, 0.92)
            .repeat(-1)
            .yoyo();
    }
    for (auto _ : state) {
        clock->advanceTime(1.0 / 60);
        benchmark::DoNotOptimize(targets[0]->v[3]);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance1000Tweens);

// Starting 1,000 tweens on 1,000 targets in one frame: the takeover look-up of each start.
void BM_Start1000Tweens(benchmark::State& state) {
    std::vector<std::shared_ptr<Slots>> targets;
    for (int i = 0; i < 1000; ++i) targets.push_back(std::make_shared<Slots>());
    for (auto _ : state) {
        auto clock = Juggler::create();
        for (auto& t : targets) clock->tween(t, 0.5)->animate(Property::X, 100);
        clock->advanceTime(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Start1000Tweens);
}  // namespace
