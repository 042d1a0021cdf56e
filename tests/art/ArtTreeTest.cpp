// Checks the art the build installs: every name the game asks for is in the atlas it is
// looked up in, pages fit their size limits, full-screen pictures have their stage sizes,
// fonts carry the characters the game draws, and every sound loads.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScreenClasses.h"

namespace fs = std::filesystem;

namespace {

// Installed files are read from the build's runtime folder, but the inventory comes from the
// source tree, so the tests compare what was meant to ship with what was installed.
const fs::path kRuntime = ZUMORA_RUNTIME_DIR;
const fs::path kInventory = fs::path(ZUMORA_SOURCE_DIR) / "art" / "inventory.txt";

// Lets unique_ptr release the surface, so a failed ASSERT, which returns from the test at once,
// still frees the page.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Gives null when the file can't be read or converted, so callers assert on the result first.
// RGBA32 puts the bytes in memory as red, green, blue, alpha on either byte order, which the pixel
// checks rely on when they index channels 0 to 3.
Surface loadRgba(const fs::path& p) {
    Surface raw(IMG_Load(p.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Splits each line at white space into words: the first is the kind or atlas, the rest depend on
// it. Names therefore can't hold spaces or "#". The file is read anew on each call, and one that
// can't be opened gives no rows.
std::vector<std::vector<std::string>> inventory() {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(kInventory);
    for (std::string line; std::getline(in, line);) {
        // Without a "#", find returns npos and substr keeps the whole line. A line that is only a
        // comment becomes empty and adds no row, so row[0] exists in every row returned.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

// The second word of each row that starts with this atlas name. An atlas the inventory doesn't
// list gives an empty set, which the caller must reject, or its loop over the names would check
// nothing.
std::set<std::string> inventoryNames(const std::string& atlas) {
    std::set<std::string> names;
    for (const auto& row : inventory())
        if (row[0] == atlas && row.size() >= 2) names.insert(row[1]);
    return names;
}

// Packing may trim transparent borders: w and h are what lies on the page, frameW and frameH the
// size the picture has when shown. Layout checks use the latter, page bounds the former.
struct Frame {
    int x, y, w, h;       // region on the page
    int frameW, frameH;   // untrimmed size
};

struct Atlas {
    bool loaded = false;
    std::string imagePath;
    std::map<std::string, Frame> frames;
};

// A file that can't be read or parsed comes back with loaded false and no frames. If a name occurs
// twice, the later entry replaces the earlier.
Atlas readAtlas(const fs::path& xml) {
    Atlas a;
    pugi::xml_document doc;
    if (!doc.load_file(xml.c_str())) return a;
    auto root = doc.child("TextureAtlas");
    a.imagePath = root.attribute("imagePath").as_string();
    for (auto s : root.children("SubTexture")) {
        Frame f{s.attribute("x").as_int(), s.attribute("y").as_int(), s.attribute("width").as_int(),
                s.attribute("height").as_int(), 0, 0};
        // An untrimmed picture has no frame attributes, so its region size stands in: width 40
        // without frameWidth gives frameW 40.
        f.frameW = s.attribute("frameWidth").as_int(f.w);
        f.frameH = s.attribute("frameHeight").as_int(f.h);
        a.frames[s.attribute("name").as_string()] = f;
    }
    a.loaded = true;
    return a;
}

class ArtTree : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one, and is paired with
    // IMG_Quit after the last.
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

// Where each inventory atlas is looked up: file, the limit of its page, and which
// inventory atlases must be inside it.
struct AtlasFile {
    std::string path;
    int maxSide;
    std::vector<std::string> holds;
};

// Paths are relative to the runtime folder. Both the inventory check and the animation prefix
// check walk this table, so a new row comes under both.
const std::vector<AtlasFile> kAtlases = {
    {"FW/AssetsZU/4X3/SplashScreenAssets.xml", 2048, {"SplashScreenAssets"}},
    {"FW/AssetsZU/4X3HD/SplashScreenAssets.xml", 4096, {"SplashScreenAssets"}},
    {"FW/AssetsZU/4X3/preLoad4.xml", 2048, {"preLoad4"}},
    {"FW/AssetsZU/4X3HD/preLoad4.xml", 4096, {"preLoad4"}},
    {"FW/AssetsZU/4X3/ReportCardAssets.xml", 2048, {"ReportCardAssets"}},
    {"FW/AssetsZU/4X3HD/ReportCardAssets.xml", 4096, {"ReportCardAssets"}},
    // Hosted, the in-level views take everything from the main atlas.
    {"FW/AssetsFW/4X3/SplashScreenAssets.xml", 2048, {"SplashScreenAssets", "preLoad4"}},
    {"FW/AssetsFW/4X3HD/SplashScreenAssets.xml", 4096, {"SplashScreenAssets", "preLoad4"}},
    {"modules/FG/assets/level1_sp.xml", 2048, {"level1_sp"}},
    {"modules/FG/assets/hero.xml", 2048, {"hero"}},
};

TEST_F(ArtTree, EveryAtlasHoldsItsInventoryAndFitsOnePage) {
    for (const auto& file : kAtlases) {
        SCOPED_TRACE(file.path);
        // The ASSERTs in this loop end the whole test at the first atlas that can't be read, while
        // the EXPECTs report and go on to the next picture.
        const Atlas atlas = readAtlas(kRuntime / file.path);
        ASSERT_TRUE(atlas.loaded);
        EXPECT_EQ(atlas.imagePath, fs::path(file.path).stem().string() + ".png");
        for (const auto& holds : file.holds) {
            const auto names = inventoryNames(holds);
            ASSERT_FALSE(names.empty()) << holds;
            for (const auto& name : names) EXPECT_TRUE(atlas.frames.count(name)) << name << " of " << holds;
        }
        // The page is opened by the XML's own stem, not by imagePath; the comparison above is what
        // ties the two together.
        Surface page = loadRgba((kRuntime / file.path).replace_extension(".png"));
        ASSERT_TRUE(page) << IMG_GetError();
        EXPECT_LE(page->w, file.maxSide);
        EXPECT_LE(page->h, file.maxSide);
        for (const auto& [name, f] : atlas.frames) {
            // The right and bottom edges may touch the page's edge: on a page 2048 wide, x 2000
            // with w 48 fits and w 49 does not.
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= page->w && f.y + f.h <= page->h) << name;
            EXPECT_TRUE(f.w <= f.frameW && f.h <= f.frameH) << name;
        }
    }
}

// The hosted SplashScreenAssets atlas must already hold the preLoad4 pictures (see kAtlases), so a
// separate preLoad4 atlas has no place in that tree.
TEST_F(ArtTree, TheHostedTreeHasOnlyItsSevenFilesPerFolder) {
    for (const char* absent : {"preLoad4.xml", "ReportCardAssets.xml", "ReportScreen.png", "SplashScreenBG.png"}) {
        for (const testsupport::AspectClass& fold : testsupport::ASPECT_CLASSES)
            EXPECT_FALSE(fs::exists(kRuntime / "FW/AssetsFW" / fold.label / absent)) << fold.label << "/" << absent;
    }
}

// Animations are found by prefix, so a prefix of several frames must not begin another name.
TEST_F(ArtTree, NoAnimationPrefixSwallowsAnotherPicture) {
    for (const auto& file : kAtlases) {
        SCOPED_TRACE(file.path);
        const Atlas atlas = readAtlas(kRuntime / file.path);
        for (const auto& [name, f] : atlas.frames) {
            // A name ending in 0001 shows that its prefix has more than one frame; a still picture
            // has only 0000 and is skipped. With "fish0001" the prefix is "fish": "fish0002"
            // leaves "0002" and passes, "fishTail0000" leaves "Tail0000" and fails.
            if (name.size() < 4 || name.substr(name.size() - 4) != "0001") continue;
            const std::string prefix = name.substr(0, name.size() - 4);
            for (const auto& [other, g] : atlas.frames) {
                // Searching backwards from position 0 can match only at the start, which makes
                // this a starts-with test.
                if (other.rfind(prefix, 0) != 0) continue;
                const std::string rest = other.substr(prefix.size());
                EXPECT_TRUE(rest.size() == 4 && std::isdigit(rest[0]) && std::isdigit(rest[3]))
                    << other << " would join animation " << prefix;
            }
        }
    }
}

// Compares untrimmed sizes, since trimming can cut the two densities differently. One pixel of
// slack allows for rounding: a picture 45 wide must be 89 to 91 wide in the HD atlas.
TEST_F(ArtTree, HighDensityPicturesAreTwiceTheirStandardSize) {
    for (const std::string atlasName : {"SplashScreenAssets", "preLoad4", "ReportCardAssets"}) {
        const Atlas one = readAtlas(kRuntime / "FW/AssetsZU/4X3" / (atlasName + ".xml"));
        const Atlas two = readAtlas(kRuntime / "FW/AssetsZU/4X3HD" / (atlasName + ".xml"));
        for (const auto& [name, f] : one.frames) {
            ASSERT_TRUE(two.frames.count(name)) << name;
            const Frame& g = two.frames.at(name);
            EXPECT_NEAR(g.frameW, 2 * f.frameW, 1) << name;
            EXPECT_NEAR(g.frameH, 2 * f.frameH, 1) << name;
        }
    }
}

// Pictures whose size the layout depends on, at 1x.
struct SizeCase {
    const char* atlas;
    const char* name;
    // Both limits are inclusive, and equal ones demand an exact size, as for timeBar0000 at 30 by
    // 276. Where only a least size matters, the upper limit is set far off, at 2000.
    int minW, maxW, minH, maxH;
};

const SizeCase kSizes[] = {
    {"FW/AssetsZU/4X3/SplashScreenAssets.xml", "orange0000", 170, 190, 170, 190},
    {"FW/AssetsZU/4X3/SplashScreenAssets.xml", "goldCoin0000", 170, 190, 170, 190},
    {"FW/AssetsZU/4X3/SplashScreenAssets.xml", "numberLine0000", 900, 960, 10, 40},
    {"FW/AssetsZU/4X3/SplashScreenAssets.xml", "divSymbol0000", 30, 50, 20, 24},
    {"FW/AssetsZU/4X3/SplashScreenAssets.xml", "timeBar0000", 30, 30, 276, 276},
    {"FW/AssetsZU/4X3/SplashScreenAssets.xml", "pauseOverlay0000", 420, 450, 100, 120},
    {"FW/AssetsZU/4X3/SplashScreenAssets.xml", "finger0000", 90, 110, 110, 130},
    {"FW/AssetsZU/4X3/preLoad4.xml", "inputOverlay0000", 800, 840, 80, 100},
    {"FW/AssetsZU/4X3/preLoad4.xml", "popMC0000", 190, 210, 190, 210},
    {"FW/AssetsZU/4X3/preLoad4.xml", "ImageDisplay0003", 55, 65, 55, 65},
    {"modules/FG/assets/level1_sp.xml", "hill10000", 581, 2000, 353, 2000},
    {"modules/FG/assets/level1_sp.xml", "hill20000", 121, 2000, 166, 2000},
    {"modules/FG/assets/level1_sp.xml", "hill30000", 581, 2000, 1, 400},
    {"modules/FG/assets/level1_sp.xml", "coin0000", 40, 70, 40, 70},
};

TEST_F(ArtTree, LayoutDrivenPicturesHaveTheirSizes) {
    for (const auto& c : kSizes) {
        const Atlas atlas = readAtlas(kRuntime / c.atlas);
        ASSERT_TRUE(atlas.frames.count(c.name)) << c.name;
        const Frame& f = atlas.frames.at(c.name);
        EXPECT_TRUE(f.frameW >= c.minW && f.frameW <= c.maxW) << c.name << " width " << f.frameW;
        EXPECT_TRUE(f.frameH >= c.minH && f.frameH <= c.maxH) << c.name << " height " << f.frameH;
    }
}

TEST_F(ArtTree, HeroFramesShareOneSizeTallEnoughForItsHitBox) {
    const Atlas hero = readAtlas(kRuntime / "modules/FG/assets/hero.xml");
    // Must come before the next line, because begin() of an empty map can't be dereferenced.
    ASSERT_FALSE(hero.frames.empty());
    const Frame& first = hero.frames.begin()->second;
    // A hero frame 100 wide must be more than 60 high. Checking the first frame is enough, as the
    // loop below holds the others to the same size.
    EXPECT_GT(first.frameH, 0.6 * first.frameW);
    for (const auto& [name, f] : hero.frames) {
        EXPECT_EQ(f.frameW, first.frameW) << name;
        EXPECT_EQ(f.frameH, first.frameH) << name;
    }
    const Atlas level = readAtlas(kRuntime / "modules/FG/assets/level1_sp.xml");
    for (const char* prefix : {"enemyfish2", "enemyfish3", "enemyfish4", "enemyfish5"}) {
        // Frame 0000 is the reference for its fish. If it is absent, at() throws and GoogleTest
        // reports the test as failed.
        const Frame& f0 = level.frames.at(std::string(prefix) + "0000");
        for (const auto& [name, f] : level.frames)
            if (name.rfind(prefix, 0) == 0) {
                EXPECT_TRUE(f.frameW == f0.frameW && f.frameH == f0.frameH) << name;
            }
    }
}

TEST_F(ArtTree, FullScreenPicturesHaveTheStageSizeOfTheirClass) {
    for (const auto& row : inventory()) {
        if (row[0] != "screen") continue;
        std::vector<std::string> trees = {"FW/AssetsZU"};
        // The third word of a screen row picks the trees: "both" adds the hosted one, and another
        // value leaves only AssetsZU. The picture must then exist for every aspect class of each
        // chosen tree.
        if (row[2] == "both") trees.push_back("FW/AssetsFW");
        for (const auto& tree : trees) {
            for (const testsupport::AspectClass& fold : testsupport::ASPECT_CLASSES) {
                const fs::path p = kRuntime / tree / fold.label / (row[1] + ".png");
                Surface s = loadRgba(p);
                ASSERT_TRUE(s) << p;
                EXPECT_EQ(s->w, fold.width) << p;
                EXPECT_EQ(s->h, fold.height) << p;
            }
        }
    }
}

// The side game's backdrop is shown as two copies side by side: its two edges must meet.
TEST_F(ArtTree, SideGameBackdropTilesAndCoversTheView) {
    Surface bg = loadRgba(kRuntime / "modules/FG/assets/funBG.png");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->h, 768);
    EXPECT_GE(bg->w, 1100);
    // Across the seam, neighbouring columns should differ no more than neighbours elsewhere.
    const auto* px = static_cast<const Uint8*>(bg->pixels);
    // Mean difference between two columns over all rows and the three colour channels, from 0 to
    // 255; alpha is left out. Rows are stepped by pitch because SDL may pad them beyond width
    // times 4.
    auto columnStep = [&](int a, int b) {
        double sum = 0;
        for (int y = 0; y < bg->h; ++y)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(double(px[y * bg->pitch + a * 4 + c]) - px[y * bg->pitch + b * 4 + c]);
        return sum / (bg->h * 3);
    };
    // The two middle columns give the picture's ordinary step between neighbours. If that is 1.5,
    // the step from the last column to the first must stay below 3.5.
    const double inside = columnStep(bg->w / 2 - 1, bg->w / 2);
    EXPECT_LT(columnStep(bg->w - 1, 0), inside + 2.0) << "the two copies of the backdrop show a seam";
}

TEST_F(ArtTree, TheSplashClipHasAFramePerLabelAndItsLoadBar) {
    std::ifstream in(kRuntime / "FW/splash/FWSplash.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // next line turns into a plain failure.
    const auto clip = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(clip.is_discarded());
    int frames = 0;
    for (const auto& row : inventory()) {
        if (row[0] != "splash") continue;
        ++frames;
        // clip is const, and looking up an absent key with [] on a const json object is undefined,
        // so the label is checked before it is used below.
        ASSERT_TRUE(clip["frames"].contains(row[1])) << row[1];
        Surface s = loadRgba(kRuntime / "FW/splash" / clip["frames"][row[1]].get<std::string>());
        ASSERT_TRUE(s) << row[1];
        EXPECT_EQ(s->w, 1024);
        EXPECT_EQ(s->h, 768);
    }
    // The fixed count also fails when the inventory has lost its splash rows, in which case the
    // loop above would have checked nothing.
    EXPECT_EQ(frames, 5);
    const auto& bar = clip["loader"];
    Surface loader = loadRgba(kRuntime / "FW/splash" / bar.value("file", ""));
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->w, bar.value("width", 0));
    EXPECT_EQ(loader->h, bar.value("height", 0));
    // The bar must end inside the 1024 by 768 picture: x 100 with width 900 ends at 1000 and fits,
    // width 930 ends at 1030 and does not.
    EXPECT_LE(bar.value("x", 0) + bar.value("width", 0), 1024);
    EXPECT_LE(bar.value("y", 0) + bar.value("height", 0), 768);
}

TEST_F(ArtTree, ParticleDefinitionsNameAPictureOfTheLevelAtlas) {
    const Atlas level = readAtlas(kRuntime / "modules/FG/assets/level1_sp.xml");
    int count = 0;
    for (const auto& row : inventory()) {
        if (row[0] != "particles") continue;
        ++count;
        std::ifstream in(kRuntime / "modules/FG/assets" / (row[1] + ".json"));
        const auto def = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(def.is_discarded()) << row[1];
        EXPECT_EQ(def.value("atlas", ""), "level1_sp") << row[1];
        EXPECT_TRUE(level.frames.count(def.value("texture", ""))) << row[1];
        // An absent lifespan or maxParticles reads as 0 and so fails here, just as a written 0
        // would.
        EXPECT_GT(def.value("lifespan", 0.0), 0.0) << row[1];
        EXPECT_GT(def.value("maxParticles", 0), 0) << row[1];
    }
    EXPECT_EQ(count, 2);
}

struct Glyph {
    int x, y, w, h, advance;
};

struct Font {
    int size = 0, lineHeight = 0, scaleW = 0, scaleH = 0;
    std::string page;
    std::map<int, Glyph> chars;
};

// Reads the text form of a bitmap font: a tag, then key=value words. A quoted value with a space
// is split and the piece without "=" dropped, so in face="My Font" size=32 the size still reads as
// 32. A file that can't be opened leaves size at 0, which the test rejects.
Font readFont(const fs::path& fnt) {
    Font font;
    std::ifstream in(fnt);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        std::map<std::string, std::string> kv;
        for (std::string w; words >> w;) {
            const auto eq = w.find('=');
            if (eq != std::string::npos) kv[w.substr(0, eq)] = w.substr(eq + 1);
        }
        // An absent key counts as 0; a value that is present must start with a number, or stoi
        // throws.
        auto num = [&](const char* k) { return kv.count(k) ? std::stoi(kv[k]) : 0; };
        if (tag == "info") font.size = num("size");
        if (tag == "common") {
            font.lineHeight = num("lineHeight");
            font.scaleW = num("scaleW");
            font.scaleH = num("scaleH");
        }
        // Cuts the first and last character, the quotes around the file name, so the value has to
        // be quoted in the file.
        if (tag == "page") font.page = kv["file"].substr(1, kv["file"].size() - 2);
        if (tag == "char") font.chars[num("id")] = {num("x"), num("y"), num("width"), num("height"), num("xadvance")};
    }
    return font;
}

TEST_F(ArtTree, FontsCarryTheGameCharactersInWhite) {
    const std::string needed =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,/+-x%?_()><=!:'# @";
    std::vector<fs::path> fonts;
    for (const auto& row : inventory()) {
        if (row[0] != "font") continue;
        // An FG font is one file in the side game's folder; any other font must exist in both
        // trees at both densities, which makes four files.
        if (row[2] == "FG") {
            fonts.push_back(kRuntime / "modules/FG/assets" / (row[1] + ".fnt"));
            continue;
        }
        for (const char* tree : {"FW/AssetsZU", "FW/AssetsFW"})
            for (const char* fold : {"4X3", "4X3HD"}) fonts.push_back(kRuntime / tree / fold / (row[1] + ".fnt"));
    }
    // Guards against a shrunken list. For instance, three shared fonts give 12 files and one FG
    // font makes 13. Adding a font to the inventory means changing this number.
    ASSERT_EQ(fonts.size(), 13u);
    for (const auto& path : fonts) {
        SCOPED_TRACE(path.string());
        const Font font = readFont(path);
        ASSERT_GT(font.size, 0);
        ASSERT_GT(font.lineHeight, 0);
        for (unsigned char c : needed) EXPECT_TRUE(font.chars.count(c)) << "missing '" << c << "'";
        // "#" stands for a per-cent sign.
        ASSERT_TRUE(font.chars.count('#') && font.chars.count('%'));
        EXPECT_EQ(font.chars.at('#').w, font.chars.at('%').w);
        EXPECT_EQ(font.chars.at('#').h, font.chars.at('%').h);
        // "@" stands for a division sign.
        ASSERT_TRUE(font.chars.count(0xF7));
        EXPECT_EQ(font.chars.at('@').w, font.chars.at(0xF7).w);
        EXPECT_EQ(font.chars.at('@').h, font.chars.at(0xF7).h);
        EXPECT_EQ(font.page, path.stem().string() + ".png");
        Surface page = loadRgba(path.parent_path() / font.page);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->w, font.scaleW);
        EXPECT_EQ(page->h, font.scaleH);
        const auto* px = static_cast<const Uint8*>(page->pixels);
        int coloured = 0;
        for (int y = 0; y < page->h; ++y)
            for (int x = 0; x < page->w; ++x) {
                const Uint8* p = px + y * page->pitch + x * 4;
                // Tinting multiplies colours, so only white takes the tint unchanged. Nearly
                // transparent pixels are ignored: black with alpha 0 passes, while 240, 255, 255
                // with alpha 200 is counted.
                if (p[3] > 32 && (p[0] < 250 || p[1] < 250 || p[2] < 250)) ++coloured;
            }
        EXPECT_EQ(coloured, 0) << "glyphs must be white so the game can tint them";
        for (const auto& [id, g] : font.chars)
            EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.w <= page->w && g.y + g.h <= page->h) << id;
    }
    const Font one = readFont(kRuntime / "FW/AssetsZU/4X3/dimboFW.fnt");
    const Font two = readFont(kRuntime / "FW/AssetsZU/4X3HD/dimboFW.fnt");
    // Two pixels of slack for rounding: a line height of 41 must become 80 to 84 in the HD font.
    EXPECT_NEAR(two.lineHeight, 2 * one.lineHeight, 2);
}

struct Wav {
    std::vector<float> samples;
    int rate = 0;
};

// The rate stays 0 unless the file loads and is signed 16-bit little-endian mono, so the caller
// needs to test only the rate to know the samples are usable.
Wav loadWav(const fs::path& p) {
    Wav w;
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(p.c_str(), &spec, &buf, &len)) return w;
    if (spec.format == AUDIO_S16LSB && spec.channels == 1) {
        w.rate = spec.freq;
        const auto* s = reinterpret_cast<const Sint16*>(buf);
        // len counts bytes, two to a sample. Dividing by 32768 maps the samples to -1 up to just
        // under 1: 16384 becomes 0.5.
        for (Uint32 i = 0; i < len / 2; ++i) w.samples.push_back(s[i] / 32768.0f);
    }
    // SDL allocated the buffer, so SDL must free it, also when the format was refused; the samples
    // have been copied out by then.
    SDL_FreeWAV(buf);
    return w;
}

// Root mean square, used as the loudness of a clip: samples 0.5 and -0.5 give 0.5. The divisor is
// at least 1, so no samples give 0 and not a division by zero.
double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return std::sqrt(sum / std::max<size_t>(1, s.size()));
}

TEST_F(ArtTree, EverySoundLoadsWithMatchedLoudness) {
    // Inventory names that are checked as loops, for length and a smooth join. A sound not listed
    // here counts as an effect, so a new loop has to be added or it meets the 2.5 second limit.
    const std::set<std::string> loops = {"fw.menu.mp3", "fw.bgnormal.mp3", "fg.menu", "fg.swim", "fg.wallbubbles"};
    // Samples lie between -1 and 1, so no level exceeds 1: these starting values give way to the
    // first effect measured.
    double quietest = 1, loudest = 0;
    for (const auto& row : inventory()) {
        if (row[0] != "sound") continue;
        SCOPED_TRACE(row[1]);
        const Wav w = loadWav(kRuntime / row[2]);
        ASSERT_GT(w.rate, 0) << "not a 16-bit mono WAV";
        ASSERT_FALSE(w.samples.empty());
        float peak = 0;
        for (float v : w.samples) peak = std::max(peak, std::abs(v));
        // In 16-bit terms the largest sample allowed is 31129 of 32768, which leaves a little
        // headroom below full scale.
        EXPECT_LT(peak, 0.95f) << "clips";
        const double seconds = double(w.samples.size()) / w.rate;
        if (loops.count(row[1])) {
            EXPECT_GT(seconds, 1.0);
            // A seamless loop: the end runs into the start without a jump.
            EXPECT_LT(std::abs(w.samples.back() - w.samples.front()), 0.1f);
        } else {
            EXPECT_LT(seconds, 2.5) << "effects are short";
            const double level = rms(w.samples);
            quietest = std::min(quietest, level);
            loudest = std::max(loudest, level);
        }
    }
    // A factor of two is about 6 dB: effects at 0.10 and 0.19 match, 0.10 and 0.21 do not. Loops
    // take no part in this comparison.
    EXPECT_LT(loudest / quietest, 2.0) << "effects are not matched in loudness";
}

}  // namespace
