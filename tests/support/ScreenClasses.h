#pragma once
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

// One of the four screen classes the game lays itself out for, at the size it is tested in.
struct AspectClass {
    int width;
    int height;
    // The class as the game names it ("4X3", "4X3HD", "16X9", "3X2").
    const char* label;

    // "1024x768": the size as the command line and the snapshot folders write it.
    std::string size() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Every suite that runs in each screen class takes them from here.
inline constexpr std::array<AspectClass, 4> ASPECT_CLASSES{{
    {1024, 768, "4X3"},
    {2048, 1536, "4X3HD"},
    {1136, 640, "16X9"},
    {960, 640, "3X2"},
}};

// The class of a label ("3X2"); a label that is none of the four is a fault of the test.
inline const AspectClass& aspectClassOf(std::string_view label) {
    for (const AspectClass& c : ASPECT_CLASSES)
        if (label == c.label) return c;
    throw std::invalid_argument("no screen class " + std::string(label));
}

// Names each case of a suite run over ASPECT_CLASSES by its class: "…/4X3HD".
inline std::string aspectClassName(const ::testing::TestParamInfo<AspectClass>& info) { return info.param.label; }

}  // namespace testsupport
