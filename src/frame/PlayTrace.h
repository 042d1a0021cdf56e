#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Given.h"
#include "engine/gfx/Point.h"

namespace engine::display {
class DisplayObject;
}

namespace zumora {

class BubbleView;
class QuestionVO;

// What the game tells whoever follows a scripted play from a shell, in enough detail to play
// any screen without looking at pictures: each screen switch, what a screen or popup offers to
// tap and where, each question as soon as its bubbles stand, the bonus round's coins, the level
// end, the score card and the report card's pages. Root gives one for a traced run
// (bin/zumora --trace-screens); with none given (current() is null) nothing is told, and callers
// skip the work of describing what they show. Nothing private is ever told: no nickname, no e-mail, no text a
// child or a grown-up typed, no digit of the parents' gate (a player slot is named by number).
class PlayTrace : public engine::core::Given<PlayTrace> {
public:
    virtual ~PlayTrace() = default;

    // A question as laid out, for a script to answer it: its bubbles where they stand, with the
    // number a drag judges each by and the stage point where a drop answers it; a number line's
    // end labels where they stand; the order the bubbles must be popped in, where it matters.
    struct Bubble {
        std::shared_ptr<BubbleView> view;
        std::optional<double> judgedBy;
        std::optional<engine::gfx::Point> dropAt;
    };
    struct LineEnd {
        std::string text;
        engine::gfx::Point at;
    };
    struct Layout {
        std::vector<Bubble> bubbles;
        std::vector<LineEnd> lineEnds;
        std::vector<std::string> order;
    };
    // Something a child may tap, by its name, at a stage point.
    struct Offer {
        std::string name;
        engine::gfx::Point at;
    };

    virtual void screen(const std::string& name) = 0;
    virtual void levelStart(const std::string& level, double questions) = 0;
    virtual void question(const QuestionVO& question, const Layout& layout) = 0;
    // After the bonus round: what the questions came to and the coins the level stores.
    virtual void levelEnd(const std::string& level, double questions, double right, double wrong, double coins) = 0;
    // A report card page as shown, one entry per row.
    virtual void reportPage(const std::string& page, const std::vector<std::string>& entries) = 0;
    // The bonus round put up its number-th coin at the stage point; that coin was popped.
    virtual void bonusCoin(int number, engine::gfx::Point at) = 0;
    virtual void bonusPop(int number) = 0;
    // What a screen or popup shows (head) and offers to tap.
    virtual void offers(const std::string& head, const std::vector<Offer>& offered) = 0;
    // Something that happened, in the game's own words (head and offers' grammar).
    virtual void say(const std::string& line) = 0;

    // The stage point of an object's own position (its pivot), for an Offer.
    static engine::gfx::Point stagePoint(const engine::display::DisplayObject& object);
    // The stage point of the middle of an object's bounds, for an Offer.
    static engine::gfx::Point stageCentre(const engine::display::DisplayObject& object);
};

}  // namespace zumora
