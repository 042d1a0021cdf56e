#pragma once
#include <array>

#include "engine/anim/Tweenable.h"

// A stand-in for a display object: plain property slots that tweens can drive.
struct FakeTarget : engine::anim::Tweenable {
    std::array<double, 8> values{};
    int writes = 0;

    double getTweenProperty(engine::anim::Property p) const override { return values[static_cast<int>(p)]; }
    void setTweenProperty(engine::anim::Property p, double v) override {
        values[static_cast<int>(p)] = v;
        ++writes;
    }
    double& operator[](engine::anim::Property p) { return values[static_cast<int>(p)]; }
};
