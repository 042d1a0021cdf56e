/*
 * Turns a drawn holder into a flat list of pieces, and works out by plain arithmetic the list a
 * test expects, so that the two can be compared. An AspectScope comes first: it sets the screen
 * values and the fixed-width font, and the expected sizes are converted for that screen. The
 * layout helpers then measure ranges of pieces with inkOf and shift them sideways or up and down,
 * rebuilding a whole expression from its operands and operator.
 */
#include "support/DisplayTestSupport.h"

#include <algorithm>

#include "support/ScreenClasses.h"
#include "model/AppConstants.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/TextureSource.h"
#include "view/display/starHelper.h"

namespace displaytest {

namespace {
// Glyphs sit ten units apart on a page 1000 wide: 'A' (65) starts at x = 320 and '~' (126), the
// last, at 930, so every box stays within the page. The space has an advance but no box.
std::string fixtureFontText() {
    std::string text =
        "info face=\"fixed\" size=10 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 "
        "spacing=0,0\ncommon lineHeight=10 base=10 scaleW=1000 scaleH=10 pages=1 packed=0\npage id=0 file=\"f.png\"\n";
    text += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n";
    for (int c = 33; c < 127; ++c)
        text += "char id=" + std::to_string(c) + " x=" + std::to_string((c - 33) * 10) +
                " y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n";
    return text;
}
}  // namespace

std::vector<Piece> pieces(const engine::display::DisplayObjectContainer& holder) {
    std::vector<Piece> out;
    for (int i = 0; i < holder.numChildren(); ++i) {
        // A clip is tested for before a still picture, so it is skipped even if it also casts to
        // Image. Children that match none of the three casts leave no piece.
        auto child = holder.getChildAt(i);
        if (auto field = std::dynamic_pointer_cast<engine::display::TextField>(child))
            out.push_back({field->text(), field->x(), field->y(), field->boxWidth(), field->boxHeight(),
                           field->fontSize(), field->fontName(), field->hAlign() == engine::gfx::HAlign::Left ? 'l' : 'c'});
        else if (std::dynamic_pointer_cast<engine::display::MovieClip>(child))
            continue;
        else if (std::dynamic_pointer_cast<engine::display::Image>(child))
            out.push_back({"|bar|", child->x(), child->y(), 0, 0, 0, {}, 'c', child->scaleX()});
    }
    return out;
}

// The old values are saved in the initialiser list, before the body overwrites them, so the
// destructor can put them back.
AspectScope::AspectScope(const std::string& aspectRatio)
    : savedRatio(zumora::AppConstants::aspectRatio), savedMode(zumora::AppConstants::PLATFORM_MODE),
      savedW(zumora::AppConstants::DEVICE_WIDTH), savedH(zumora::AppConstants::DEVICE_HEIGHT) {
    const testsupport::AspectClass& screen = testsupport::aspectClassOf(aspectRatio);
    zumora::AppConstants::aspectRatio = aspectRatio;
    zumora::AppConstants::DEVICE_WIDTH = screen.width;
    zumora::AppConstants::DEVICE_HEIGHT = screen.height;
    zumora::AppConstants::PLATFORM_MODE.clear();
    auto page = engine::gfx::TextureSource::solid(1000, 10, 0xFFFFFFFF);
    auto font = engine::gfx::BitmapFont::parse(fixtureFontText(), {{0, page}});
    for (const char* name : {"dimboFW", "dimboFWHD"}) engine::gfx::BitmapFont::registerFont(name, font);
}

AspectScope::~AspectScope() {
    for (const char* name : {"dimboFW", "dimboFWHD"}) engine::gfx::BitmapFont::unregisterFont(name);
    zumora::AppConstants::aspectRatio = savedRatio;
    zumora::AppConstants::PLATFORM_MODE = savedMode;
    zumora::AppConstants::DEVICE_WIDTH = savedW;
    zumora::AppConstants::DEVICE_HEIGHT = savedH;
}

Piece textPiece(const std::string& content, double x, double y, double w, double h, double size,
                const std::string& font) {
    using zumora::starHelper;
    // Only the box and font size are converted to the current screen; x and y must already be in
    // its units. Alignment and scale keep their defaults, centred and 1.
    return {content, x, y, starHelper::getHDXPos(w), starHelper::getHDXPos(h), starHelper::getHDXPos(size), font};
}

// Returns the smallest box around pieces [from, to). The range is cut at the end of the list, and
// an empty range gives a box of zeros.
Ink inkOf(const std::vector<Piece>& pieces, std::size_t from, std::size_t to) {
    Ink all;
    bool any = false;
    for (std::size_t i = from; i < to && i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        Ink one;
        if (p.text == "|bar|") {
            one = {p.x, p.y, p.x + p.scale, p.y + p.scale};
        } else {
            // n glyphs advance n sizes; the last glyph leaves 0.2 of a size blank.
            const double n = double(p.text.size()), s = p.size;
            // A centred text is centred on its full advance, blank tail included: 3 glyphs of size
            // 10 at x = 100 start at 85 and end at 85 + 30 - 2 = 113. A left-aligned one starts at
            // the left edge of its box, so with a box 60 wide it starts at 70.
            const double left = p.align == 'l' ? p.x - p.boxW / 2 : p.x - n * s / 2;
            one = {left, p.y - s / 2, left + n * s - 0.2 * s, p.y + s / 2};
        }
        all = any ? Ink{std::min(all.left, one.left), std::min(all.top, one.top), std::max(all.right, one.right),
                        std::max(all.bottom, one.bottom)}
                  : one;
        any = true;
    }
    return all;
}

std::optional<double> barLineOf(const std::vector<Piece>& pieces, std::size_t from, std::size_t to) {
    // The first bar in the range decides. Its y is its top edge and it is as high as its scale, so
    // half the scale leads to its middle.
    for (std::size_t i = from; i < to && i < pieces.size(); ++i)
        if (pieces[i].text == "|bar|") return pieces[i].y + pieces[i].scale / 2;
    return std::nullopt;
}

std::vector<Piece> expression(std::vector<Piece> op1, Piece op, const std::function<std::vector<Piece>(double)>& op2) {
    std::vector<Piece> all = std::move(op1);
    const std::size_t opAt = all.size();
    all.push_back(std::move(op));
    standClear(all, 0, opAt, opAt, opAt + 1);
    // Operand 2 is built only now because its layout depends on the operator's x after the shift
    // above. The later centring changes y alone, so that x stays valid.
    for (Piece& p : op2(all[opAt].x)) all.push_back(std::move(p));
    standClear(all, opAt, opAt + 1, opAt + 1, all.size());
    const auto before = barLineOf(all, 0, opAt), after = barLineOf(all, opAt + 1, all.size());
    const auto line = before ? before : after;
    // Without a bar on either side there is no line to share, and every piece keeps its own
    // height.
    if (!line) return all;
    centreOn(all, opAt, opAt + 1, *line);
    if (!before) centreOn(all, 0, opAt, *line);
    if (!after) centreOn(all, opAt + 1, all.size(), *line);
    return all;
}

void standClear(std::vector<Piece>& pieces, std::size_t leftFrom, std::size_t leftTo, std::size_t from, std::size_t to) {
    // With left ink ending at 113, a gap of 4 and the moving ink starting at 110, the pieces move
    // right by 7. Pieces that already stand clear are never pulled closer.
    const double overlap = inkOf(pieces, leftFrom, leftTo).right + zumora::starHelper::getHDXPos(4) - inkOf(pieces, from, to).left;
    if (overlap <= 0) return;
    for (std::size_t i = from; i < to; ++i) pieces[i].x += overlap;
}

void centreOn(std::vector<Piece>& pieces, std::size_t from, std::size_t to, double y) {
    const Ink box = inkOf(pieces, from, to);
    // One shift for the whole range keeps the pieces' heights relative to each other.
    const double dy = y - (box.top + box.bottom) / 2;
    for (std::size_t i = from; i < to; ++i) pieces[i].y += dy;
}

double H(double v) { return zumora::starHelper::getHDXPos(v); }
double X(double v) { return zumora::starHelper::getXPos(v); }
double Y(double v) { return zumora::starHelper::getYPos(v); }

std::vector<Piece> join(std::vector<std::vector<Piece>> parts) {
    std::vector<Piece> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<std::shared_ptr<engine::gfx::Texture>> clipFrames(int n) {
    auto page = engine::gfx::TextureSource::solid(16 * n, 16, 0xFFFFFFFF);
    std::vector<std::shared_ptr<engine::gfx::Texture>> out;
    // Frame i covers x from 16 i to 16 i + 16, so three frames exactly fill a page 48 wide.
    for (int i = 0; i < n; ++i)
        out.push_back(std::make_shared<engine::gfx::Texture>(page, engine::gfx::Rectangle{16.0 * i, 0, 16, 16}));
    return out;
}

}  // namespace displaytest
