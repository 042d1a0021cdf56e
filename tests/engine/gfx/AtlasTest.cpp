/*
 * Loads texture atlases from XML files in a prepared folder and checks lookup by name, lookup by
 * prefix, and what is left after bad input or disposal. SetUp fills the folder path, and the tests
 * then load their own atlas from it, so no atlas is carried from one test to the next. The
 * parameterised suite inherits that folder and adds a prefix with the names it should find. Where
 * the log matters, a TraceCapture is made before the load, because messages appear while loading
 * or looking up.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "engine/core/Files.h"
#include "engine/core/Trace.h"
#include "engine/gfx/TextureAtlas.h"
#include "support/DisplayFixtures.h"

using namespace engine::gfx;

namespace {

class AtlasTest : public testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::prepareDisplayFixtures();
    }
    std::filesystem::path dir;
};

// Only the count ties the frames to the names, which come from the atlas itself. EXPECT is needed
// here because an ASSERT macro returns without a value and so cannot stand in a function that
// returns one.
std::vector<std::string> names(const std::vector<std::shared_ptr<Texture>>& frames, const TextureAtlas& atlas,
                               std::string_view prefix) {
    EXPECT_EQ(frames.size(), atlas.getNames(prefix).size());
    return atlas.getNames(prefix);
}

}  // namespace

TEST_F(AtlasTest, ParsesRegionsAndTrimsFromTheFixture) {
    engine::core::TraceCapture trace;
    auto atlas = TextureAtlas::load(dir / "icons.xml");
    // Ten entries, one of which lies outside the 64x64 page and is skipped.
    EXPECT_EQ(atlas->size(), 9u);
    EXPECT_TRUE(trace.contains("outside0000"));
    auto pop = atlas->getTexture("popMC0001");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->sourceRegion(), (Rectangle{16, 0, 16, 16}));
    EXPECT_DOUBLE_EQ(pop->width(), 16);
    auto trim = atlas->getTexture("trim0000");
    ASSERT_TRUE(trim);
    EXPECT_DOUBLE_EQ(trim->width(), 20);
    EXPECT_DOUBLE_EQ(trim->height(), 22);
    EXPECT_DOUBLE_EQ(trim->offsetX(), 2);
    EXPECT_DOUBLE_EQ(trim->offsetY(), 3);
    EXPECT_EQ(trim->textureSource(), pop->textureSource());  // one shared page
    // The width of 8 therefore comes from the region, and the offset stays 0.
    auto zero = atlas->getTexture("zeroFrame0000");  // a frame of no size counts as untrimmed
    ASSERT_TRUE(zero);
    EXPECT_DOUBLE_EQ(zero->width(), 8);
    EXPECT_DOUBLE_EQ(zero->offsetX(), 0);
}

struct PrefixCase {
    const char* prefix;
    std::vector<std::string> frames;
};

class FramePrefix : public AtlasTest, public testing::WithParamInterface<PrefixCase> {};

// What follows the prefix must be four digits and nothing more: "popMC" leaves "0001" of
// popMC0001, which matches, but "Big0000" of popMCBig0000, which does not.
TEST_P(FramePrefix, MatchesPrefixAndExactlyFourDigitsInNameOrder) {
    auto atlas = TextureAtlas::load(dir / "icons.xml");
    auto frames = atlas->getTextures(GetParam().prefix);
    EXPECT_EQ(names(frames, *atlas, GetParam().prefix), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePrefix,
    testing::Values(PrefixCase{"popMC", {"popMC0000", "popMC0001", "popMC0002"}},  // not popMCBig, 00001, 000x
                    PrefixCase{"popMCBig", {"popMCBig0000"}},
                    PrefixCase{"pop", {}},  // a prefix of a prefix matches nothing
                    PrefixCase{"nothing", {}}),
    [](const auto& info) { return caseName(info.param.prefix); });

TEST_F(AtlasTest, AMissingNameYieldsNothingAndIsLoggedOnce) {
    engine::core::TraceCapture trace;
    auto atlas = TextureAtlas::load(dir / "icons.xml");
    EXPECT_EQ(atlas->getTexture("ghost0000"), nullptr);
    EXPECT_EQ(atlas->getTexture("ghost0000"), nullptr);
    std::string text = trace.text();
    // Two lookups were made, so a second hit after the first position would mean the message was
    // repeated.
    auto first = text.find("ghost0000");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("ghost0000", first + 1), std::string::npos);
}

TEST_F(AtlasTest, BadFilesGiveAnEmptyAtlasNeverACrash) {
    struct Case {
        const char* what;
        const char* xml;  // null: no file at all
    } cases[] = {{"missing file", nullptr},
                 {"not xml", "<<<"},
                 {"no TextureAtlas root", "<Other/>"},
                 {"page that leaves the folder", "<TextureAtlas imagePath=\"../../etc/x.png\"><SubTexture name=\"a0000\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>"},
                 {"missing page", "<TextureAtlas imagePath=\"none.png\"><SubTexture name=\"a0000\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>"}};
    for (const Case& c : cases) {
        engine::core::TraceCapture trace;
        // The distance from the array start is the index, giving bad-0.xml to bad-4.xml. This
        // needs the loop variable to be a reference into the array, not a copy.
        auto path = dir / (std::string("bad-") + std::to_string(&c - cases) + ".xml");
        // The null case writes nothing, so bad-0.xml stays absent for the load.
        if (c.xml) engine::core::writeFileAtomic(path, c.xml);
        auto atlas = TextureAtlas::load(path);
        ASSERT_TRUE(atlas) << c.what;
        EXPECT_FALSE(trace.text().empty()) << c.what;
        // Whatever entries were read draw as nothing: the texture has no pixels.
        auto t = atlas->getTexture("a0000");
        EXPECT_TRUE(!t || t->empty()) << c.what;
    }
}

// The texture held by the test must keep its page alive: dispose() empties the atlas's own list,
// yet the 64 pixel wide page can still be reached through the texture.
TEST_F(AtlasTest, DisposingTheAtlasKeepsTexturesInUse) {
    auto atlas = TextureAtlas::load(dir / "icons.xml");
    auto pop = atlas->getTexture("popMC0000");
    atlas->dispose();
    EXPECT_EQ(atlas->size(), 0u);
    ASSERT_TRUE(pop->textureSource());
    EXPECT_EQ(pop->textureSource()->width(), 64);
}
