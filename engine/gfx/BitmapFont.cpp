/*
 * Reads BMFont text into glyph and kerning tables and sets strings with them. load collects the
 * page pictures first, then parse walks the same text again and cuts each glyph's texture from its
 * page. layout decodes the string once and calls fitsOnce with falling sizes until a result is
 * accepted. Measuring is done in the font's own units, at the size the glyphs were drawn, and
 * scaled only when quads are written. Named fonts live in one registry shared by the whole
 * process.
 */
#include "engine/gfx/BitmapFont.h"

#include <cmath>
#include <sstream>
#include <unordered_map>

#include "engine/core/Files.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"

namespace engine::gfx {

namespace {

// key=value pairs of one BMFont line; values may be quoted.
std::unordered_map<std::string, std::string> fieldsOf(std::string_view line, std::string& tag) {
    // The first word goes to tag and the rest is read as pairs. For 'char id=65 x=3' the tag is
    // 'char' and the map holds id and x. A repeated key keeps its last value.
    std::unordered_map<std::string, std::string> out;
    std::size_t i = 0;
    auto skipSpace = [&] { while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i; };
    skipSpace();
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    tag = std::string(line.substr(start, i - start));
    while (i < line.size()) {
        skipSpace();
        std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
        std::string key(line.substr(keyStart, i - keyStart));
        // A word without '=' is dropped; the next turn skips the space it stopped at.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line. The index may then pass the end by
            // one, which the bounds tests allow for.
            if (close == std::string_view::npos) close = line.size();
            value = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            value = std::string(line.substr(valueStart, i - valueStart));
        }
        if (!key.empty()) out[key] = value;
    }
    return out;
}

// A missing, non-numeric or non-finite field reads as 0, so callers need no error path.
double number(const std::unordered_map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    if (it == f.end()) return 0;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return std::isfinite(v) ? v : 0;
}

std::vector<int> decodeUtf8(std::string_view s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {  // stray byte: shown as nothing
            ++i;
            continue;
        }
        // The mask strips the length bits, then each further byte adds six bits. C3 A9 gives 3,
        // then 3 * 64 + 41 = 233.
        int cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::map<std::string, std::shared_ptr<BitmapFont>>& registry() {
    // A local static is built on first use, so the registry exists however early another static
    // initialiser asks for it.
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}
// Exists for its initialiser, which hands RunState the function that empties the registry.
[[maybe_unused]] const bool fontsReset =
    core::RunState::add("engine bitmap fonts", core::RunState::Depth::Engine, [] { registry().clear(); });

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::load(const std::filesystem::path& fntPath) {
    auto text = core::readFile(fntPath);
    if (!text) {
        core::Trace::once("font:" + fntPath.string(), "gfx", "cannot read font " + fntPath.string());
        return nullptr;
    }
    std::map<int, std::shared_ptr<TextureSource>> pages;
    std::istringstream lines(*text);
    std::string line, tag;
    while (std::getline(lines, line)) {
        auto f = fieldsOf(line, tag);
        if (tag != "page") continue;
        auto pagePath = core::resolveUnder(fntPath.parent_path(), f["file"]);
        if (!pagePath) {
            core::Trace::once("font:" + fntPath.string(), "gfx",
                              "font " + fntPath.string() + " names no usable page");
            // The font still loads without this page: its glyphs get no texture but keep their
            // advance.
            continue;
        }
        pages[int(number(f, "id"))] = TextureSource::fromPng(*pagePath);
    }
    auto font = parse(*text, pages);
    if (!font) core::Trace::once("font:" + fntPath.string(), "gfx", "malformed font " + fntPath.string());
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(
    std::string_view text, const std::map<int, std::shared_ptr<TextureSource>>& pages) {
    auto font = std::make_shared<BitmapFont>();
    std::istringstream lines{std::string(text)};
    std::string line, tag;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto f = fieldsOf(line, tag);
        if (tag == "info") {
            font->face = f["face"];
            // The sign is dropped because the size later serves as a divisor and must be positive.
            font->baseSize = std::abs(number(f, "size"));
        } else if (tag == "common") {
            font->lineGap = number(f, "lineHeight");
        } else if (tag == "char") {
            Glyph g;
            g.id = int(number(f, "id"));
            g.region = {number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height")};
            g.xOffset = number(f, "xoffset");
            g.yOffset = number(f, "yoffset");
            g.xAdvance = number(f, "xadvance");
            auto page = pages.find(int(number(f, "page")));
            // The texture is cut only when the region has an area and lies wholly on a known page.
            // Otherwise the glyph is stored without one, so that it still moves the pen, as a
            // space does.
            if (page != pages.end() && page->second && g.region.width > 0 && g.region.height > 0 &&
                g.region.x >= 0 && g.region.y >= 0 && g.region.right() <= page->second->width() &&
                g.region.bottom() <= page->second->height()) {
                g.texture = std::make_shared<Texture>(page->second, g.region);
            }
            font->glyphs[g.id] = g;
        } else if (tag == "kerning") {
            font->kernings[{int(number(f, "first")), int(number(f, "second"))}] = number(f, "amount");
        }
    }
    if (font->glyphs.empty()) return nullptr;
    // The order matters: size falls back to the line height or 1, then the line height falls back
    // to that size. Both end up positive, so scaling never divides by zero. Size 0 with lineHeight
    // 20 gives 20 and 20.
    if (font->baseSize <= 0) font->baseSize = font->lineGap > 0 ? font->lineGap : 1;
    if (font->lineGap <= 0) font->lineGap = font->baseSize;
    return font;
}

void BitmapFont::registerFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    // A null font is ignored and leaves an earlier registration in place.
    if (font) registry()[name] = std::move(font);
}

void BitmapFont::unregisterFont(const std::string& name) { registry().erase(name); }

std::shared_ptr<BitmapFont> BitmapFont::get(const std::string& name) {
    auto it = registry().find(name);
    if (it != registry().end()) return it->second;
    core::Trace::once("fontname:" + name, "gfx", "no bitmap font registered as '" + name + "'");
    return nullptr;
}

// The pointer goes into the font's own map, so it is valid only while the font lives and the entry
// stays.
const BitmapFont::Glyph* BitmapFont::glyph(int id) const {
    auto it = glyphs.find(id);
    return it == glyphs.end() ? nullptr : &it->second;
}

double BitmapFont::kerning(int first, int second) const {
    auto it = kernings.find({first, second});
    return it == kernings.end() ? 0 : it->second;
}

TextLayout BitmapFont::layout(std::string_view text, double boxWidth, double boxHeight,
                              const TextFormat& format) const {
    std::vector<int> cps = decodeUtf8(text);
    for (int cp : cps) {
        if (cp != '\n' && !glyph(cp)) {
            core::Trace::once("glyph:" + face + ":" + std::to_string(cp), "gfx",
                              "font '" + face + "' has no glyph " + std::to_string(cp));
        }
    }
    // Sizes of 0 or less mean the font's own size.
    double fontSize = format.fontSize > 0 ? format.fontSize : baseSize;
    TextLayout out;
    // Shrinks a point at a time, as long as the text overflows and a size is left; bounded by
    // the starting size.
    while (!fitsOnce(cps, boxWidth, boxHeight, format, fontSize, out) && format.autoScale &&
           fontSize > 1) {
        // The last step is cut to 1, so 2.5 goes 1.5, then 1. fitsOnce fills the layout at size 1
        // even if the text still overflows, so the loop always ends with a result.
        fontSize = std::max(1.0, fontSize - 1);
    }
    return out;
}

double BitmapFont::advance(std::string_view text, double fontSize) const {
    double pen = 0, upToInk = 0;
    int prev = -1;
    for (int cp : decodeUtf8(text)) {
        const Glyph* g = glyph(cp);
        if (!g) continue;
        if (prev >= 0) pen += kerning(prev, cp);
        pen += g->xAdvance;
        // Remembers the pen after the last character that is not a space. Leading and inner spaces
        // count once ink follows, trailing ones do not: advances of 10 for a letter and 5 for a
        // space after it measure 10.
        if (cp != ' ') upToInk = pen;
        prev = cp;
    }
    return upToInk * fontSize / baseSize;
}

bool BitmapFont::fitsOnce(const std::vector<int>& cps, double boxWidth, double boxHeight,
                          const TextFormat& format, double fontSize, TextLayout& out) const {
    struct Placed {
        const Glyph* g;
        double penX;  // pen position where this glyph starts
    };
    double scale = fontSize / baseSize;
    // The box is converted to font units, so advances need no scaling while wrapping. Base size 32
    // set at 16 gives scale 0.5, and a box 100 wide becomes 200.
    double maxW = boxWidth / scale, maxH = boxHeight / scale;
    std::vector<std::vector<Placed>> lines(1);
    bool fits = true;
    double pen = 0;
    int prev = -1;
    int lastSpace = -1;
    for (int cp : cps) {
        auto& line = lines.back();
        if (cp == '\n') {
            lines.emplace_back();
            pen = 0, prev = -1, lastSpace = -1;
            continue;
        }
        const Glyph* g = glyph(cp);
        if (!g) continue;
        if (prev >= 0 && format.kerning) pen += kerning(prev, cp);
        line.push_back({g, pen});
        pen += g->xAdvance;
        prev = cp;
        // A space may hang past the edge without causing a wrap, since trailing spaces are not
        // measured.
        if (cp == ' ') {
            lastSpace = int(line.size()) - 1;
            continue;
        }
        if (pen <= maxW) continue;
        if (lastSpace >= 0) {  // wrap the current word onto a new line, dropping the space
            // A glyph that is not a space was just added after lastSpace, so rest is never empty.
            // With letters 10 wide, a space 5 wide and a limit of 40, 'AB CD' overflows at 45; C
            // and D move from 25 and 35 to 0 and 10, and the pen becomes 20.
            std::vector<Placed> rest(line.begin() + lastSpace + 1, line.end());
            line.resize(lastSpace);
            double shift = rest.front().penX;
            for (Placed& p : rest) p.penX -= shift;
            pen -= shift;
            // This may reallocate lines and leave the reference line dangling, so the old line is
            // trimmed before it.
            lines.push_back(std::move(rest));
            lastSpace = -1;
            if (pen > maxW) fits = false;
        } else {
            fits = false;  // one word wider than the box
        }
    }
    // The small tolerance keeps rounding in the division by scale from rejecting text that fits
    // exactly.
    if (lines.size() * lineGap > maxH + 1e-9) fits = false;
    // Returns before touching out, because layout will retry with a smaller size. In every other
    // case the layout is written, overflowing or not.
    if (!fits && format.autoScale && fontSize > 1) return false;

    out = TextLayout{};
    out.fontSize = fontSize;
    double textHeight = lines.size() * lineGap;
    double top = format.vAlign == VAlign::Top      ? 0
                 : format.vAlign == VAlign::Bottom ? maxH - textHeight
                                                   : (maxH - textHeight) / 2;
    bool any = false;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        std::size_t end = line.size();
        while (end > 0 && line[end - 1].g->id == ' ') --end;  // trailing spaces do not count
        double width = end ? line[end - 1].penX + line[end - 1].g->xAdvance : 0;
        double left = format.hAlign == HAlign::Left    ? 0
                      : format.hAlign == HAlign::Right ? maxW - width
                                                       : (maxW - width) / 2;
        for (std::size_t i = 0; i < end; ++i) {
            const Placed& p = line[i];
            // Blank glyphs give no quad; their width is already in the pen positions of those
            // after them.
            if (!p.g->texture) continue;
            Rectangle r{(left + p.penX + p.g->xOffset) * scale,
                        (top + li * lineGap + p.g->yOffset) * scale, p.g->region.width * scale,
                        p.g->region.height * scale};
            out.textBounds = any ? out.textBounds.united(r) : r;
            any = true;
            out.glyphs.push_back({p.g->texture, r});
        }
    }
    if (!any) out.textBounds = {boxWidth / 2, boxHeight / 2, 0, 0};
    return fits;
}

}  // namespace engine::gfx
