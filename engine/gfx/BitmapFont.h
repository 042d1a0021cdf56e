#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Texture.h"

namespace engine::gfx {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// One glyph drawn by a text: its picture and where it stands in the text's box.
struct GlyphQuad {
    std::shared_ptr<Texture> texture;
    Rectangle rect;
};

// The glyphs of a text laid out in a box, with the size that was finally used.
struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    // Union of the glyph rectangles (the text's ink, not its box); zero-sized when no glyph.
    Rectangle textBounds;
    double fontSize = 0;
};

// How a text is set in its box.
struct TextFormat {
    double fontSize = 0;  // 0: the font's own size
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool autoScale = false;  // shrink (never grow) until the text fits the box
    bool kerning = true;
};

// A bitmap font in the BMFont text format with its page pictures. Fonts are registered by
// name so text fields find them the way the art names them.
class BitmapFont {
public:
    struct Glyph {
        int id = 0;
        Rectangle region;
        double xOffset = 0, yOffset = 0, xAdvance = 0;
        std::shared_ptr<Texture> texture;  // null for blank glyphs (space)
    };

    // Loads the .fnt file and its pages (beside it). A missing or malformed font gives nothing
    // (logged once).
    static std::shared_ptr<BitmapFont> load(const std::filesystem::path& fntPath);
    // Parses BMFont text; pages maps page id to its picture. Nothing when no glyph was read.
    static std::shared_ptr<BitmapFont> parse(std::string_view text,
                                             const std::map<int, std::shared_ptr<TextureSource>>& pages);

    // Registers the font under name for every text field of the run (replacing an earlier one).
    static void registerFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    // Forgets a registered font; fields already showing it keep their glyphs.
    static void unregisterFont(const std::string& name);
    // The registered font; nothing (logged once per name) when none is.
    static std::shared_ptr<BitmapFont> get(const std::string& name);

    // Lays the UTF-8 text out in a box of boxWidth x boxHeight. Glyphs the font lacks are
    // skipped and logged once per font and character.
    TextLayout layout(std::string_view text, double boxWidth, double boxHeight,
                      const TextFormat& format) const;

    // The pen width of one line of text at the font size (kerned), trailing spaces not
    // counted: what right- and left-aligned lines are lined up by.
    double advance(std::string_view text, double fontSize) const;

    const std::string& name() const { return face; }
    // The size the glyphs were drawn at, and the distance between lines at that size.
    double size() const { return baseSize; }
    double lineHeight() const { return lineGap; }
    const Glyph* glyph(int id) const;
    double kerning(int first, int second) const;

private:
    bool fitsOnce(const std::vector<int>& codepoints, double boxWidth, double boxHeight,
                  const TextFormat& format, double fontSize, TextLayout& out) const;

    std::string face;
    double baseSize = 0;
    double lineGap = 0;
    std::map<int, Glyph> glyphs;
    std::map<std::pair<int, int>, double> kernings;
};

}  // namespace engine::gfx
