/*
 * Checks two linked pieces of screen arithmetic with tables: how a reported screen size is sorted
 * into an aspect class with a fixed stage size, and how positions and sizes in the 1024 x 768
 * design space are converted for that class. The first part takes all its input as arguments. The
 * second reads static values, so each case must set them before it converts anything.
 */
#include <gtest/gtest.h>

#include "model/AppConstants.h"
#include "frame/DisplayBootstrap.h"
#include "view/display/starHelper.h"
#include "support/CaseName.h"

using zumora::AppConstants;
using zumora::DisplayBootstrap;
using zumora::starHelper;

namespace {

// One row: the reported screen size, then the aspect class, stage size and splash frame expected
// for it.
struct ResolutionCase {
    double w, h;
    const char* aspect;
    double deviceW, deviceH;
    const char* splashFrame;
};

class ResolutionTable : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ResolutionTable, PicksTheAspectClassAndStageSize) {
    const ResolutionCase& c = GetParam();
    DisplayBootstrap::Resolution r = DisplayBootstrap::resolve(c.w, c.h);
    EXPECT_EQ(r.aspectRatio, c.aspect);
    EXPECT_EQ(r.deviceWidth, c.deviceW);
    EXPECT_EQ(r.deviceHeight, c.deviceH);
    EXPECT_EQ(r.splashFrame, c.splashFrame);
    // Holds for portrait reports too, because the longer side is taken as the width.
    EXPECT_GE(r.screenWidth, r.screenHeight);
}

// The stage size belongs to the class, not to the screen: 2732 x 2048 gets the 2048 x 1536 stage,
// and 800 x 480, with a ratio of about 1.67, gets 1136 x 640. The splash frame can differ within
// one class, as 960 x 640 and 1440 x 960 show.
INSTANTIATE_TEST_SUITE_P(
    Screens, ResolutionTable,
    ::testing::Values(ResolutionCase{1024, 768, "4X3", 1024, 768, "4X3"},
                      ResolutionCase{2048, 1536, "4X3HD", 2048, 1536, "4X3HD"},
                      ResolutionCase{2732, 2048, "4X3HD", 2048, 1536, "4X3HD"},
                      ResolutionCase{1136, 640, "16X9", 1136, 640, "16X9"},
                      ResolutionCase{960, 640, "3X2", 960, 640, "3X2HD"},
                      ResolutionCase{1440, 960, "3X2", 960, 640, "3X2"},
                      ResolutionCase{2560, 1600, "3X2", 960, 640, "3X2"},  // ratio 1.6: no HD but for 4/3
                      ResolutionCase{800, 480, "16X9", 1136, 640, "16X9"},
                      ResolutionCase{768, 1024, "4X3", 1024, 768, "4X3"}),  // portrait report
    [](const auto& info) { return caseName(info.param.w, "x", info.param.h); });

TEST(Resolution, PortraitReportGivesTheLandscapeSizes) {
    DisplayBootstrap::Resolution r = DisplayBootstrap::resolve(768, 1024);
    EXPECT_EQ(r.screenWidth, 1024);
    EXPECT_EQ(r.screenHeight, 768);
}

struct ConversionCase {
    const char* aspect;
    double deviceW, deviceH;
    double x, y, size;
    double wantX, wantY, wantSize;
};

class DesignConversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(DesignConversions, ScalePositionsPerAxisAndSizesOnlyInHD) {
    const ConversionCase& c = GetParam();
    // The conversions take only a coordinate and read the class and device size from these
    // statics, so all three are set first.
    AppConstants::aspectRatio = c.aspect;
    AppConstants::DEVICE_WIDTH = c.deviceW;
    AppConstants::DEVICE_HEIGHT = c.deviceH;
    EXPECT_DOUBLE_EQ(starHelper::getXPos(c.x), c.wantX);
    EXPECT_DOUBLE_EQ(starHelper::getYPos(c.y), c.wantY);
    EXPECT_DOUBLE_EQ(starHelper::getHDXPos(c.size), c.wantSize);
    EXPECT_DOUBLE_EQ(starHelper::getHDYPos(c.size), c.wantSize);
    // Converting there and back must return the start value; the tolerance allows for rounding in
    // the multiplication and division.
    for (double x : {0.0, 1.0, 333.3, 512.0, 1024.0}) EXPECT_NEAR(starHelper::getRevXPos(starHelper::getXPos(x)), x, 1e-9);
    for (double y : {0.0, 7.0, 384.0, 768.0}) EXPECT_NEAR(starHelper::getRevYPos(starHelper::getYPos(y)), y, 1e-9);
}

// Positions scale by device size over design size: at 16X9, 512 * 1136 / 1024 = 568 and 384 * 640
// / 768 = 320. Sizes stay at 50 there and double to 100 only in 4X3HD, so art is not stretched
// unevenly.
INSTANTIATE_TEST_SUITE_P(EveryClass, DesignConversions,
                         ::testing::Values(ConversionCase{"4X3", 1024, 768, 300, 200, 50, 300, 200, 50},
                                           ConversionCase{"16X9", 1136, 640, 512, 384, 50, 568, 320, 50},
                                           ConversionCase{"3X2", 960, 640, 1024, 768, 50, 960, 640, 50},
                                           ConversionCase{"4X3HD", 2048, 1536, 860, 60, 50, 1720, 120, 100}),
                         [](const auto& info) { return caseName(info.param.aspect); });

}  // namespace
