/*
 * Edits a line or block of text and draws it through SDL_ttf. Edits decode the UTF-8 content to
 * code points, change it at the caret, encode it again and drop the cached picture. The next
 * draw() merges in the composition, wraps the lines, renders them into one surface and keeps that
 * as a texture until its key changes. The caret is a separate quad over it, so gaining or losing
 * focus needs no new picture.
 */
#include "engine/display/TextInput.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/RunState.h"
#include "engine/display/Stage.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/TextureSource.h"

namespace engine::display {

namespace {

// The code points of a UTF-8 text; malformed, overlong and surrogate sequences are skipped.
std::u32string decode(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow: 0xC3 >> 5 is 6, so one more is expected; a
        // stray continuation byte gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text is skipped. The added 1 keeps this test from
        // rejecting a plain ASCII byte, which needs nothing after it.
        if (extra < 0 || i + std::size_t(extra) >= s.size() + (extra == 0)) {
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For C3 A9 that is 3, and the loop below makes
        // it (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Moves on by one byte and not by the whole sequence, so a valid character right after
            // a broken lead byte is still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The inverse of decode(). It does not check its input, so callers pass code points that decode()
// has let through.
std::string encode(std::u32string_view cps) {
    std::string out;
    for (char32_t cp : cps) {
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// C0 controls, DEL and the C1 controls.
bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// One open font per file and pixel size, for the whole run; closed when the program ends.
struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    // The fonts are closed before TTF_Quit(), since a font must not outlive the library.
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (!fonts.empty()) TTF_Quit();
    }
};

// The font is found again from the install folder of the next run.
[[maybe_unused]] const bool fontReset =
    core::RunState::add("engine text entry font", core::RunState::Depth::Engine,
                        [] { TextInput::defaultFont.clear(); });

TTF_Font* fontAt(const std::filesystem::path& path, int pixels) {
    static FontCache cache;
    auto& fonts = cache.fonts;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        core::Trace::once("ttf-init", "display", std::string("no text entry drawing: ") + TTF_GetError());
        return nullptr;
    }
    // The size is part of the key because an open font is used at one pixel size; a field drawn at
    // another scale gets its own entry.
    auto key = std::make_pair(path.string(), pixels);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), pixels);
    if (!font) core::Trace::once("ttf:" + key.first, "display", "cannot open the text entry font " + key.first);
    // A failed open is stored as null too, so a missing file is not tried again on each frame.
    fonts[key] = font;
    return font;
}

// The width in pixels; an empty text or a failed measurement counts as 0.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// One laid-out line: its characters [begin, end) of the shown text.
struct Line {
    std::size_t begin, end;
};

// Breaks the shown text into lines that fit the width: at line breaks, then before the word
// that would overflow, or inside a word longer than the whole width.
std::vector<Line> wrap(TTF_Font* font, const std::u32string& shown, int widthPx, bool multiline) {
    std::vector<Line> lines;
    if (!multiline) {
        lines.push_back({0, shown.size()});
        return lines;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t stop = start;
        std::size_t lastBreak = std::u32string::npos;
        while (stop < shown.size() && shown[stop] != U'\n') {
            std::string candidate = encode(std::u32string_view(shown).substr(start, stop - start + 1));
            // The first character of a line is taken even when it is too wide; otherwise the line
            // would be empty and the outer loop would never advance.
            if (textWidth(font, candidate) > widthPx && stop > start) break;
            if (shown[stop] == U' ') lastBreak = stop;
            ++stop;
        }
        // The space stays at the end of its line. If "ab c" fits but "ab cd" does not, stop goes
        // from 4 back to 3, giving [0,3) and then [3,5).
        if (stop < shown.size() && shown[stop] != U'\n' && lastBreak != std::u32string::npos) stop = lastBreak + 1;
        lines.push_back({start, stop});
        if (stop >= shown.size()) break;
        // A line break belongs to no line, while a wrapped line continues exactly where the last
        // one stopped.
        start = shown[stop] == U'\n' ? stop + 1 : stop;
        // A closing line break opens an empty line for the caret: "ab" and a break give [0,2) and
        // [3,3). An empty text also yields one line, so the result is never empty.
        if (start >= shown.size() && shown[stop] == U'\n') {
            lines.push_back({start, start});
            break;
        }
    }
    return lines;
}

}  // namespace

TextInput::TextInput(double width, double height) : boxW(width), boxH(height) {}

TextInput::~TextInput() = default;

// Sends no CHANGE and ignores the restriction as well as the limit. The round trip through
// decode() is what drops the invalid bytes.
void TextInput::setText(std::string_view value) {
    replaceWhole = false;
    content = encode(decode(value));
    caretAt = countChars(content);
    picture.reset();
}

void TextInput::setRestrict(std::optional<std::string> allowed) {
    if (allowed) {
        // Text already in the field is not filtered again; the set is consulted only in
        // insertText().
        allowedChars = decode(*allowed);
    } else {
        allowedChars.reset();
    }
}

std::size_t TextInput::countChars(std::string_view utf8) { return decode(utf8).size(); }

void TextInput::insertText(std::string_view utf8) {
    // With replaceWhole the old text counts as gone from here on, so the limit below leaves room
    // for a full new text.
    std::u32string current = replaceWhole ? std::u32string() : decode(content);
    std::u32string incoming;
    for (char32_t cp : decode(utf8)) {
        if (cp == U'\r') cp = U'\n';
        if (cp == U'\n' ? !multiline : isControl(cp)) continue;
        if (allowedChars && allowedChars->find(cp) == std::u32string::npos) continue;
        incoming.push_back(cp);
    }
    if (maxChars > 0) {
        // A text set longer than the limit leaves no room, where a plain subtraction would wrap
        // around. With a limit of 5 and 3 characters present, 4 typed ones are cut to 2.
        std::size_t room = current.size() >= maxChars ? 0 : maxChars - current.size();
        if (incoming.size() > room) incoming.resize(room);
    }
    // When nothing passes the filters, the old text and a pending replaceWhole both stay as they
    // were.
    if (incoming.empty()) return;
    std::size_t at = replaceWhole ? 0 : std::min(caretAt, current.size());
    replaceWhole = false;
    current.insert(at, incoming);
    content = encode(current);
    caretAt = at + incoming.size();
    changed();
}

void TextInput::setComposition(std::string_view utf8) {
    std::u32string cps;
    for (char32_t cp : decode(utf8))
        if (!isControl(cp)) cps.push_back(cp);
    // Only the preview changes: content and caret stay, and no CHANGE is sent. An empty text ends
    // the preview.
    composing = encode(cps);
    picture.reset();
}

void TextInput::setCaret(std::size_t position) {
    caretAt = std::min(position, countChars(content));
    picture.reset();
}

void TextInput::keyDown(Key key) {
    if (replaceWhole && (key == Key::Backspace || key == Key::Delete)) {
        replaceWhole = false;
        content.clear();
        caretAt = 0;
        changed();
        return;
    }
    // Enter keeps the flag because insertText() needs it to replace the text; the movement keys
    // drop it and leave the text alone.
    if (key != Key::Enter) replaceWhole = false;
    std::u32string current = decode(content);
    std::size_t at = std::min(caretAt, current.size());
    switch (key) {
        case Key::Backspace:
            // Nothing to erase, so the key ends without a CHANGE.
            if (at == 0) return;
            current.erase(at - 1, 1);
            caretAt = at - 1;
            break;
        case Key::Delete:
            if (at >= current.size()) return;
            current.erase(at, 1);
            break;
        case Key::Left: setCaret(at == 0 ? 0 : at - 1); return;
        // May ask for one past the end; setCaret() holds it there.
        case Key::Right: setCaret(at + 1); return;
        case Key::Home: setCaret(0); return;
        case Key::End: setCaret(current.size()); return;
        case Key::Enter: insertText("\n"); return;
    }
    content = encode(current);
    changed();
}

// Callers update content and caret first, so a CHANGE listener sees the finished edit.
void TextInput::changed() {
    picture.reset();
    dispatchEventWith(CHANGE);
}

bool TextInput::hasFocus() {
    auto st = stage();
    return st && st->focus().get() == this;
}

gfx::Rectangle TextInput::boxOnStage() {
    gfx::Point a = localToGlobal({0, 0});
    gfx::Point b = localToGlobal({boxW, boxH});
    // Minimum and absolute difference keep the size positive when the field is mirrored and the
    // corners swap sides.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void TextInput::draw(gfx::Renderer& renderer, const gfx::Matrix& toTarget, double parentAlpha) {
    // The lengths of the transformed unit axes, so the scale is right under rotation too. At a
    // vertical scale of 2 a font size of 12 is rendered at 24 pixels.
    double sx = std::hypot(toTarget.a, toTarget.b), sy = std::hypot(toTarget.c, toTarget.d);
    if (sx <= 0 || sy <= 0 || boxW <= 0 || boxH <= 0) return;
    bool focusNow = hasFocus();
    int pixels = std::max(1, int(std::lround(fontSize * sy)));
    int widthPx = std::max(1, int(std::ceil(boxW * sx))), heightPx = std::max(1, int(std::ceil(boxH * sy)));
    // Holds the pixel size, font size and colour as well as the texts, because those can change
    // without any call that resets the picture.
    std::string key = content + '\x1F' + composing + '\x1F' + std::to_string(pixels) + ',' +
                      std::to_string(widthPx) + ',' + std::to_string(heightPx) + ',' + std::to_string(textColor) +
                      ',' + std::to_string(caretAt);
    if (!picture || key != pictureKey) {
        pictureKey = key;
        picture.reset();
        TTF_Font* font = defaultFont.empty() ? nullptr : fontAt(defaultFont, pixels);
        // The picture stays null, so the next draw tries again; until then neither text nor caret
        // appears.
        if (!font) return;
        // The shown text: the composition sits at the caret.
        std::u32string shown = decode(content);
        std::size_t at = std::min(caretAt, shown.size());
        std::u32string composed = decode(composing);
        shown.insert(at, composed);
        std::size_t caretShown = at + composed.size();
        std::vector<Line> lines = wrap(font, shown, widthPx, multiline);
        int lineH = TTF_FontLineSkip(font);
        // At a wrap the caret position fits two lines and the later one wins: with [0,3) and
        // [3,5), position 3 is the start of the second.
        std::size_t caretLine = 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (caretShown >= lines[i].begin && caretShown <= lines[i].end) caretLine = i;
        // Keep the caret's line inside the box; a single line scrolls sideways to the caret.
        int firstLine = std::max(0, int(caretLine) + 1 - std::max(1, heightPx / std::max(1, lineH)));
        int top = multiline ? 0 : (heightPx - lineH) / 2;
        auto prefixWidth = [&](const Line& line, std::size_t upTo) {
            return textWidth(font, encode(std::u32string_view(shown).substr(line.begin, upTo - line.begin)));
        };
        int shift = 0;
        // Scrolls just far enough to leave 2 pixels for the caret: 130 pixels of text before it in
        // a box of 100 give a shift of 32, with the caret at 98.
        if (!multiline) shift = std::max(0, prefixWidth(lines[0], caretShown) + 2 - widthPx);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return;
        SDL_FillRect(surface, nullptr, 0);
        SDL_Color colour{Uint8((textColor >> 16) & 0xFF), Uint8((textColor >> 8) & 0xFF), Uint8(textColor & 0xFF), 255};
        for (std::size_t i = std::size_t(firstLine); i < lines.size(); ++i) {
            int y = top + int(i - firstLine) * lineH;
            if (y >= heightPx) break;
            std::string lineText = encode(std::u32string_view(shown).substr(lines[i].begin, lines[i].end - lines[i].begin));
            if (lineText.empty()) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lineText.c_str(), colour);
            if (!glyphs) continue;
            // Copies the glyph pixels with their alpha. Blending them onto the transparent surface
            // would darken their soft edges.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect dst{-shift, y, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &dst);
            SDL_FreeSurface(glyphs);
        }
        // Back from pixels to the field's own units, since the caret quad goes through toTarget
        // again.
        caretX = (prefixWidth(lines[caretLine], caretShown) - shift) / sx;
        caretTop = (top + int(caretLine - firstLine) * lineH) / sy;
        caretHeight = lineH / sy;
        picture = std::make_shared<gfx::Texture>(std::make_shared<gfx::TextureSource>(surface, "text entry"));
    }
    double a = parentAlpha;
    // White, because the glyphs in the picture already carry the text colour.
    renderer.drawQuad(picture.get(), {0, 0, boxW, boxH}, toTarget, 0xFFFFFF, a);
    if (focusNow) {
        // At least one pixel wide at any scale, and otherwise a sixteenth of the font size: 2
        // units for size 32. The minimum below keeps it inside the right edge.
        double w = std::max(1.0 / sx, fontSize / 16);
        renderer.drawQuad(nullptr, {std::min(caretX, boxW - w), caretTop, w, std::min(caretHeight, boxH)}, toTarget,
                          textColor, a);
    }
}

}  // namespace engine::display
