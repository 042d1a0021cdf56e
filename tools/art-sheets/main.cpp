// Writes contact sheets of the built art for looking at it: one PNG per atlas and folder,
// every picture drawn at its frame size (large ones scaled down) with its name under it, and
// one sheet per bitmap font with its glyph page and a line of text set with it.
//   art-sheets OUTDIR [RUNTIME_DIR]   (RUNTIME_DIR defaults to the folder of this program)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Draws the installed atlases and bitmap fonts onto checkered PNG sheets. main checks the
// arguments, walks the art trees and hands each .xml file to atlasSheet and each .fnt file to
// fontSheet. Both load the page image from the folder of the description, draw on a surface from
// makeSheet and return false when they cannot read the page or save the sheet, which main counts
// before going on. The label font is opened once and lent to both, so it must stay open until the
// last sheet is done.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

constexpr int kSheetWidth = 1800;
// The longest side a drawn frame may have; larger ones are scaled down to it, smaller ones keep
// their size.
constexpr int kCellMax = 320;
// The strip under each picture for its name, counted in the cell's height.
constexpr int kLabelHeight = 18;
constexpr int kGap = 10;

Surface makeSheet(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    // A checker of two greys shows where pictures are transparent.
    for (int y = 0; y < h; y += 16) {
        for (int x = 0; x < w; x += 16) {
            SDL_Rect r{x, y, 16, 16};
            // The tile's column and row are added: 16,0 gives 1 and is light, 16,16 gives 2 and is
            // dark. Tiles that pass the edge are clipped by the fill.
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            SDL_FillRect(s.get(), &r, SDL_MapRGBA(s->format, dark ? 70 : 90, dark ? 80 : 100, dark ? 95 : 115, 255));
        }
    }
    return s;
}

// Text wider than maxW is cut at its right end, not shrunk; if it cannot be rendered, the sheet
// stays as it is.
void drawLabel(TTF_Font* font, SDL_Surface* sheet, const std::string& text, int x, int y, int maxW) {
    Surface t(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!t) return;
    SDL_Rect src{0, 0, std::min(t->w, maxW), t->h};
    SDL_Rect dst{x, y, src.w, src.h};
    SDL_BlitSurface(t.get(), &src, sheet, &dst);
}

struct Cell {
    std::string name;
    SDL_Rect region;
    int frameX, frameY, frameW, frameH;
};

// Works in two passes: the first places all cells, because the sheet's height is known only then,
// and the second draws them.
bool atlasSheet(const fs::path& xmlPath, const fs::path& out, TTF_Font* font) {
    pugi::xml_document doc;
    if (!doc.load_file(xmlPath.c_str())) return false;
    auto root = doc.child("TextureAtlas");
    Surface page(IMG_Load((xmlPath.parent_path() / root.attribute("imagePath").as_string()).c_str()));
    if (!page) return false;
    std::vector<Cell> cells;
    for (auto sub : root.children("SubTexture")) {
        Cell c{sub.attribute("name").as_string(),
               SDL_Rect{sub.attribute("x").as_int(), sub.attribute("y").as_int(), sub.attribute("width").as_int(),
                        sub.attribute("height").as_int()},
               sub.attribute("frameX").as_int(0), sub.attribute("frameY").as_int(0), 0, 0};
        // An untrimmed picture has no frame attributes, so its frame is the region itself.
        c.frameW = sub.attribute("frameWidth").as_int(c.region.w);
        c.frameH = sub.attribute("frameHeight").as_int(c.region.h);
        cells.push_back(c);
    }
    // Lay the cells out in rows, then draw.
    struct Placed {
        // Points into cells, which must not change after the layout has begun.
        const Cell* cell;
        int x, y, w, h;
        double scale;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowH = 0;
    for (const auto& c : cells) {
        // A 640x200 frame gets scale 0.5 and is drawn 320x100; the 1.0 keeps small pictures from
        // being enlarged.
        const double scale = std::min(1.0, double(kCellMax) / std::max(c.frameW, c.frameH));
        // A cell is as wide as its picture or its name, whichever is wider, so no name is cut.
        int nameW = 0, nameH = 0;
        TTF_SizeUTF8(font, c.name.c_str(), &nameW, &nameH);
        const int w = std::max({int(c.frameW * scale), 110, nameW + 4}), h = int(c.frameH * scale) + kLabelHeight;
        // A cell that would pass the right margin opens a new row, below the tallest cell of the
        // row before.
        if (x + w + kGap > kSheetWidth) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        placed.push_back({&c, x, y, w, h, scale});
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    // y is still the top of the last row, so that row's height is added here.
    Surface sheet = makeSheet(kSheetWidth, y + rowH + kGap);
    for (const auto& p : placed) {
        const Cell& c = *p.cell;
        SDL_Rect frame{p.x, p.y, int(c.frameW * p.scale), int(c.frameH * p.scale)};
        Uint32 outline = SDL_MapRGBA(sheet->format, 255, 220, 0, 255);
        // Four lines of one pixel show the untrimmed frame. They are drawn before the picture,
        // which covers them where it is opaque and reaches the edge.
        SDL_Rect edges[4] = {{frame.x, frame.y, frame.w, 1}, {frame.x, frame.y + frame.h - 1, frame.w, 1},
                             {frame.x, frame.y, 1, frame.h}, {frame.x + frame.w - 1, frame.y, 1, frame.h}};
        for (auto& e : edges) SDL_FillRect(sheet.get(), &e, outline);
        SDL_Rect src = c.region;
        // frameX and frameY are zero or negative for trimmed pictures, so negating them moves the
        // picture into its frame: -10 at scale 0.5 shifts it 5 to the right. At least one pixel is
        // kept, so a thin picture does not vanish when scaled.
        SDL_Rect dst{p.x + int(-c.frameX * p.scale), p.y + int(-c.frameY * p.scale), std::max(1, int(src.w * p.scale)),
                     std::max(1, int(src.h * p.scale))};
        // Blended, so the checker shows through the clear parts.
        SDL_SetSurfaceBlendMode(page.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(page.get(), &src, sheet.get(), &dst);
        drawLabel(font, sheet.get(), c.name, p.x, p.y + frame.h + 1, p.w);
    }
    return IMG_SavePNG(sheet.get(), out.c_str()) == 0;
}

// Sets a line of text with the bitmap font as the game would (white glyphs, kerning).
bool fontSheet(const fs::path& fntPath, const fs::path& out, TTF_Font* font) {
    std::ifstream in(fntPath);
    std::map<int, std::map<std::string, int>> chars;
    std::map<std::pair<int, int>, int> kerning;
    std::string pageFile;
    int lineHeight = 0;
    for (std::string line; std::getline(in, line);) {
        // Each line is a tag followed by key=value words. Words end at blanks, so the page's file
        // name must not contain any.
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        std::map<std::string, std::string> kv;
        for (std::string w; words >> w;) {
            const auto eq = w.find('=');
            if (eq != std::string::npos) kv[w.substr(0, eq)] = w.substr(eq + 1);
        }
        if (tag == "common") lineHeight = std::stoi(kv["lineHeight"]);
        // Drops the quotes around the name: the first character and the last.
        if (tag == "page") pageFile = kv["file"].substr(1, kv["file"].size() - 2);
        if (tag == "char") {
            auto& c = chars[std::stoi(kv["id"])];
            // Each value of a char line has to begin with a number, as stoi throws otherwise.
            for (auto& [k, v] : kv) c[k] = std::stoi(v);
        }
        if (tag == "kerning") kerning[{std::stoi(kv["first"]), std::stoi(kv["second"])}] = std::stoi(kv["amount"]);
    }
    Surface page(IMG_Load((fntPath.parent_path() / pageFile).c_str()));
    if (!page) return false;
    const std::vector<std::string> lines = {"Zumora 0123456789 Time up! Out of", "6@3 = 2   50# Complete (#) ?_ + - x / . , ( ) < = > ! :",
                                            "The quick brown fox jumps over the lazy dog", "Bonus Round! Let's GO! Bestscore:"};
    // As wide as the page or the widest sample line, so every line is seen whole.
    int widest = 0;
    // Measures with the same pen steps as the drawing loop below; the two must stay alike, or a
    // line could run past the sheet.
    for (const auto& text : lines) {
        int pen = 10, prev = -1, right = 0;
        for (unsigned char ch : text) {
            auto it = chars.find(ch);
            // A character the font lacks takes no room and leaves prev alone, so its neighbours
            // are kerned as if they stood side by side.
            if (it == chars.end()) continue;
            auto& c = it->second;
            if (prev >= 0 && kerning.count({prev, ch})) pen += kerning[{prev, ch}];
            // Follows the ink and not the pen, as a glyph can reach past its advance: at pen 10,
            // offset 1 and width 12 end at 23, while an advance of 11 puts the pen at 21.
            right = std::max(right, pen + c["xoffset"] + c["width"]);
            pen += c["xadvance"];
            prev = ch;
        }
        widest = std::max(widest, right);
    }
    const int width = std::max({page->w, 1800, widest + 10});
    // Below the page come 40 rows for the file name, then the sample lines, then a margin of 20. A
    // 256 high page and four lines of height 40 give 256 + 40 + 200 + 20 = 516.
    const int height = page->h + 40 + int(lines.size()) * (lineHeight + 10) + 20;
    Surface sheet = makeSheet(width, height);
    SDL_Rect dst{0, 0, page->w, page->h};
    SDL_BlitSurface(page.get(), nullptr, sheet.get(), &dst);
    drawLabel(font, sheet.get(), fntPath.filename().string(), 10, page->h + 10, 600);
    int y = page->h + 40;
    for (const auto& text : lines) {
        int pen = 10, prev = -1;
        for (unsigned char ch : text) {
            auto it = chars.find(ch);
            if (it == chars.end()) continue;
            auto& c = it->second;
            if (prev >= 0 && kerning.count({prev, ch})) pen += kerning[{prev, ch}];
            SDL_Rect src{c["x"], c["y"], c["width"], c["height"]};
            SDL_Rect to{pen + c["xoffset"], y + c["yoffset"], src.w, src.h};
            SDL_BlitSurface(page.get(), &src, sheet.get(), &to);
            pen += c["xadvance"];
            prev = ch;
        }
        y += lineHeight + 10;
    }
    return IMG_SavePNG(sheet.get(), out.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage =
        "usage: art-sheets OUTDIR [RUNTIME_DIR]\n"
        "  writes a contact sheet per atlas and font of the installed art (RUNTIME_DIR: the folder\n"
        "  holding FW/ and modules/, by default the one beside this program)\n";
    std::vector<std::string> args(argv + 1, argv + argc);
    // All arguments are looked at before any is used, so help or an unknown option ends the run
    // with nothing written, even after a valid folder.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            return 0;
        }
        if (!a.empty() && a.front() == '-') {
            std::cerr << "art-sheets: unknown option '" << a << "'\n" << usage;
            return 2;
        }
    }
    if (args.empty() || args.size() > 2) {
        std::cerr << usage;
        return 2;
    }
    fs::path outDir = args[0];
    fs::path runtime;
    if (args.size() == 2) {
        runtime = args[1];
    } else {
        // SDL allocates this string and may return null; the path takes its own copy, so it can be
        // freed right after.
        char* base = SDL_GetBasePath();
        runtime = base ? base : ".";
        SDL_free(base);
    }
    const std::vector<fs::path> trees = {runtime / "FW/AssetsZU", runtime / "FW/AssetsFW", runtime / "modules/FG"};
    // One tree is enough, and missing ones are skipped later. The check comes before the output
    // folder is made, so a wrong runtime folder leaves nothing behind.
    if (std::none_of(trees.begin(), trees.end(), [](const fs::path& t) { return fs::is_directory(t); })) {
        std::cerr << "art-sheets: no art under " << runtime.string() << " (looked for FW/AssetsZU, FW/AssetsFW, modules/FG)\n";
        return 1;
    }
    if (TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) return 1;
    // The labels need this font on the system; without it the run ends before any output.
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/andika/Andika-Regular.ttf", 13);
    if (!font) {
        std::cerr << "art-sheets: " << TTF_GetError() << "\n";
        return 1;
    }
    fs::create_directories(outDir);
    int written = 0, failed = 0;
    for (const fs::path& tree : trees) {
        if (!fs::exists(tree)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(tree)) {
            const auto& p = entry.path();
            const std::string ext = p.extension().string();
            if (ext != ".xml" && ext != ".fnt") continue;
            // The folders become part of the name, so equal file names in different folders stay
            // apart: FW/AssetsZU/a/main.xml becomes FW_AssetsZU_a_main.png.
            std::string tag = fs::relative(p, runtime).replace_extension("").string();
            std::replace(tag.begin(), tag.end(), '/', '_');
            const fs::path out = outDir / (tag + ".png");
            const bool ok = ext == ".xml" ? atlasSheet(p, out, font) : fontSheet(p, out, font);
            (ok ? written : failed)++;
            std::cout << (ok ? "wrote " : "FAILED ") << out.string() << "\n";
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    std::cout << written << " sheets written, " << failed << " failed\n";
    // Trees without a single atlas or font count as a failure too, not only sheets that went
    // wrong.
    return failed || written == 0 ? 1 : 0;
}
