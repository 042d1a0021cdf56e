#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "engine/gfx/Point.h"
#include "engine/gfx/Rectangle.h"
#include "view/components/Bubble.h"

namespace zumora {

class BubbleVO;
class BubbleMotion;

// An answer the child pops or drags: a coloured bubble clip that squashes endlessly, with the
// bubble's value drawn on it in the number notation (all text white). The bonus round uses
// it with the gold-coin clip and no value.
class BubbleView : public Bubble {
public:
    // The bubble clips the mechanics pick from by index.
    static inline const std::vector<std::string> colorArr = {"orange", "purple", "red", "pink", "yellow", "green"};
    // The clip of the bonus round's coins.
    static inline constexpr const char* GOLD_COIN = "goldCoin";
    // The atlas every bubble clip comes from.
    static inline constexpr const char* CLIP_ATLAS = "SplashScreenAssets";

    // Builds a bubble of the clip with the record's value, colour key and evaluation text (no
    // record: the clip alone), pops it in and starts the squash. Font, motion flag and font
    // size are accepted for the bonus round's calls; the value is always drawn in its own
    // fonts and a bubble bobs only after startTween.
    static std::shared_ptr<BubbleView> create(const std::string& clipName,
                                              const std::shared_ptr<BubbleVO>& record = nullptr,
                                              const std::string& font = "dimboFW", bool motionFlag = true,
                                              double fontSize = 25);

    // Use create(); the pop-in needs the bubble to be owned first.
    explicit BubbleView(const std::string& clipName);
    ~BubbleView() override;

    // The notation text, set once.
    const std::optional<std::string>& value() const { return valueText; }
    // Draws the text (nothing, and value stays unset, for an empty text).
    void setValue(const std::string& text);
    // The bubble clip it was made from ("orange", "goldCoin" ...).
    const std::string& clipName() const { return clip; }
    // The colour key and evaluation text copied from the record.
    const std::string& type() const { return colourKey; }
    const std::optional<std::string>& eval() const { return evalText; }

    // The right-answer flag the mechanics set and read.
    bool result = false;
    // The home position, or the touch point once popped.
    engine::gfx::Point point;
    // The rise of a bubble in a moving level.
    std::shared_ptr<BubbleMotion> motion;
    // The value layer, and the bubble clip (some views scale it again).
    std::shared_ptr<engine::display::DisplayObjectContainer> text;
    std::shared_ptr<engine::display::MovieClip> bubbleClip;

    // Shrinks the value layer until it is at most H(200) wide.
    void reScale();
    // Starts the squash loop; a running loop is replaced.
    void SqueezeBubble();
    // Stops the squash loop.
    void onRemove();
    // The bubble's fraction routine, into the value layer.
    void dispDivision(const std::string& text, double x, double y, double size = 25);

    // The running step of the squash loop, if any.
    const std::shared_ptr<engine::anim::Tween>& squashStep() const { return squash; }

private:
    std::shared_ptr<engine::display::TextField> onBubble(double w, double h, double size, const std::string& font,
                                                         const std::string& content, double x, double y);
    std::shared_ptr<engine::display::TextField> inLayer(double w, double h, double size, const std::string& font,
                                                        const std::string& content, double x, double y,
                                                        engine::gfx::HAlign align = engine::gfx::HAlign::Center);
    void squashTo(bool wide);
    void drawMixed(const std::string& value);
    void drawDivisionSign(const std::string& value);
    void drawExpression(const std::string& value, const std::string& sym);
    void drawDots(const std::string& value);
    void drawJoined(const std::string& value, const std::string& sym);
    void drawOneLine(const std::string& value);
    void lineUpPoints(const std::shared_ptr<engine::display::TextField>& top,
                      const std::shared_ptr<engine::display::TextField>& bottom);
    // The ink and the fraction-bar line of value-layer children, in the bubble's space.
    engine::gfx::Rectangle layerInk(int from, int to) const;
    std::optional<double> layerBarLine(int from, int to) const;

    std::optional<std::string> valueText, evalText;
    std::string colourKey;
    std::string clip;
    std::shared_ptr<engine::anim::Tween> squash;
};

}  // namespace zumora
