#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/gfx/Texture.h"

namespace displaytest {

// One drawn piece of a notation, as the golden tables name it.
struct Piece {
    std::string text;  // the text, or "|bar|" for the fraction bar
    double x = 0, y = 0;
    double boxW = 0, boxH = 0, size = 0;  // text pieces only
    std::string font{};
    char align = 'c';    // 'l' for a left-aligned text piece
    double scale = 1;    // bars drawn smaller
};

// Pieces of a holder in drawing order (texts and still pictures; clips and nested groups are
// not entered).
std::vector<Piece> pieces(const engine::display::DisplayObjectContainer& holder);

// Sets the aspect class and its stage size, and registers the fixture font of fixed advances
// under the game's font names: every glyph 8 x 10 at size 10, advance 10 (space 5), so a text
// of n glyphs at font size s is (10 n - 2) s / 10 wide and s high.
class AspectScope {
public:
    explicit AspectScope(const std::string& aspectRatio);
    ~AspectScope();
    AspectScope(const AspectScope&) = delete;
    AspectScope& operator=(const AspectScope&) = delete;

private:
    std::string savedRatio, savedMode;
    double savedW, savedH;
};

// The three classes the layout tables are pinned in, and the word a case name gives each:
// "Standard", "Wide", "HD".
inline const std::vector<std::string> GOLDEN_CLASSES = {"4X3", "16X9", "4X3HD"};
inline std::string goldenClassName(const std::string& aspectRatio) {
    return aspectRatio == "4X3HD" ? "HD" : aspectRatio == "16X9" ? "Wide" : "Standard";
}

// An expected text piece as the display factory builds it: box and font size doubled in
// "4X3HD" (call inside an AspectScope).
Piece textPiece(const std::string& content, double x, double y, double w, double h, double size,
                const std::string& font = "dimboFW");
// An expected fraction bar, placed by its top-left corner.
inline Piece barPiece(double x, double y, double scale = 1) { return {"|bar|", x, y, 0, 0, 0, {}, 'c', scale}; }

// The mends that keep a notation readable, worked out on expected pieces with the fixture's
// geometry (glyphs fill their line; the bar drawn without its picture is 1 x 1): pieces
// [from, to) move right until they start a clear gap after pieces [leftFrom, leftTo), and
// move up or down to centre on a height.
struct Ink {
    double left = 0, top = 0, right = 0, bottom = 0;
};
Ink inkOf(const std::vector<Piece>& pieces, std::size_t from, std::size_t to);
std::optional<double> barLineOf(const std::vector<Piece>& pieces, std::size_t from, std::size_t to);
// Operand 1, the operator, then operand 2 drawn from the operator's final x: the operator
// stands clear of operand 1 and on the line of its bar (else operand 2's), operand 2 clear of
// it; a plain operand sits on that line too.
std::vector<Piece> expression(std::vector<Piece> op1, Piece op, const std::function<std::vector<Piece>(double)>& op2);
void standClear(std::vector<Piece>& pieces, std::size_t leftFrom, std::size_t leftTo, std::size_t from, std::size_t to);
void centreOn(std::vector<Piece>& pieces, std::size_t from, std::size_t to, double y);

// Design units of the current screen: high-density, horizontal and vertical.
double H(double v);
double X(double v);
double Y(double v);
// The parts one after the other, as one drawing.
std::vector<Piece> join(std::vector<std::vector<Piece>> parts);

// n plain 16x16 frames of one page, for a clip that needs pictures but shows nothing of them.
std::vector<std::shared_ptr<engine::gfx::Texture>> clipFrames(int n);

// Glyph width of n fixture glyphs at font size s.
inline double glyphs(int n, double s) { return n <= 0 ? 0 : (10.0 * n - 2) * s / 10; }

}  // namespace displaytest
