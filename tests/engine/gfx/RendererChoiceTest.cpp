/*
 * Checks two decisions made from plain strings: whether a GL renderer name means drawing on the
 * CPU, and which choice a setting stands for. Both are static calls, so no window is opened.
 */
#include <gtest/gtest.h>

#include "engine/gfx/SdlRenderer.h"

using engine::gfx::SdlRenderer;

// GL renderer names as drivers report them: only those that rasterise on the CPU make the
// window draw with SDL's software renderer.
TEST(RendererChoice, SoftwareRasterizersAreToldFromGpus) {
    // The AMD name contains "LLVM" just as llvmpipe's does, so that word alone cannot decide. An
    // empty name counts as no CPU rasteriser.
    struct Case {
        const char* name;
        bool cpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlRenderer::isSoftwareRasterizer(c.name), c.cpu) << c.name;
}

// Empty and unknown settings such as "vulkan" fall back to Auto.
TEST(RendererChoice, TheSettingPicksOrLeavesItToTheMachine) {
    EXPECT_EQ(SdlRenderer::choiceFrom("hardware"), SdlRenderer::Choice::Hardware);
    EXPECT_EQ(SdlRenderer::choiceFrom("software"), SdlRenderer::Choice::Software);
    EXPECT_EQ(SdlRenderer::choiceFrom("auto"), SdlRenderer::Choice::Auto);
    EXPECT_EQ(SdlRenderer::choiceFrom(""), SdlRenderer::Choice::Auto);
    EXPECT_EQ(SdlRenderer::choiceFrom("vulkan"), SdlRenderer::Choice::Auto);
}
