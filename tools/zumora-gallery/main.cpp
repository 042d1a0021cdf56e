// Draws every question-panel mode, panel figure and notation form, headless, into PNG files:
// zumora-gallery OUTDIR [--screen WxH]. Without --screen it draws each of the four aspect
// classes. One file per case, named after the case and the aspect class.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/AppConstants.h"
#include "frame/DisplayBootstrap.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/RandomSource.h"
#include "frame/Effects.h"
#include "maths/questions/BubbleVO.h"
#include "maths/questions/QuestionVO.h"
#include <pugixml.hpp>
#include "view/display/Assets.h"
#include "view/display/starHelper.h"
#include "view/components/BubbleView.h"
#include "mechanics/InputPanel.h"
#include "view/components/StarTextView.h"

using namespace zumora;
using engine::display::DisplayObject;

namespace {

// One question panel to draw. The name goes into the file name; the other five are copied
// unchanged into the QuestionVO members of the same names.
struct PanelCase {
    std::string name, qmode, qtext, answer, number, type;
};

// Rows are filled in member order: in ThreeOperands the answer is empty, the number is "4,3,2" and
// the type "x,-". Each name must be unique in its table, as a second case of the same name would
// be written to the same file.
const std::vector<PanelCase> panelCases = {
    {"default-equals-fraction", "Equivalent", "EQUALS", "7/5", "", ""},
    {"default-equals-number", "Equivalent", "EQUALS", "12", "", ""},
    {"default-equals-mixed", "Equivalent", "EQUALS", "?1,3,4?+?2,1,4?", "", ""},
    {"default-equals-sum", "Equivalent", "EQUALS", "0.1+0.1", "", ""},
    {"default-greater", "Greater", "GREATER THAN", "45", "", ""},
    {"default-less-fraction", "Lesser", "LESS THAN", "3/4", "", ""},
    {"default-multiples", "Multiple", "MULTIPLES OF", "6", "", ""},
    {"default-factors", "Factor", "FACTORS OF", "24", "", ""},
    {"default-odd", "OddEven", "POP ODD NUMBERS", "", "", ""},
    {"default-prime", "Prime", "POP PRIME NUMBERS", "", "", ""},
    {"default-square", "Square", "SQUARE OF", "9", "", ""},
    {"default-countby", "CountBy", "SKIP COUNT BY", "5", "", ""},
    {"Model", "Model", "WHICH NUMBER IS SHOWN?", "", "235", ""},
    {"Underlined", "Underlined", "WHAT IS THE PLACE OF THE UNDERLINED DIGIT?", "1", "156", ""},
    {"PlaceValue", "PlaceValue", "WHAT IS THE VALUE OF 5 IN", "", "4528", ""},
    {"IntegerRounding-Number", "IntegerRounding", "ROUND TO THE NEAREST TEN", "47", "10", "Number"},
    {"IntegerRounding-Model", "IntegerRounding", "ROUND TO THE NEAREST TEN", "47", "10", "Model"},
    {"IntegerRounding-Chart", "IntegerRounding", "ROUND TO THE NEAREST HUNDRED", "382", "100", "Chart"},
    {"Chart-whole", "Chart", "", "1", "80", ""},
    {"Chart-decimal", "Chart", "", "1", "39.12", ""},
    {"PlaceValueExpanded", "PlaceValueExpanded", "WHAT IS 400 + 30 + 2?", "", "432", ""},
    {"FillTheBlank-Boxes", "FillTheBlank", "FILL IN THE MISSING NUMBER", "", "12,_,16,18,20", "Boxes"},
    {"FillTheBlank-Sentence", "FillTheBlank", "FILL IN THE BLANK", "", "_ + 8 = 15", "Sentence"},
    {"ThreeOperands", "ThreeOperands", "SOLVE", "", "4,3,2", "x,-"},
    {"Compare-Fraction", "Compare", "COMPARE", "", "?1;1;3?,?1;2;3?", "Fraction"},
    {"Compare-Number", "Compare", "COMPARE", "", "45,54", "Number,Number"},
    {"Addition-Model", "Addition", "", "", "23,14", "Model,Model"},
    {"Addition-Image", "Addition", "", "", "3,4", "Image,Image"},
    {"Addition-Fraction", "Addition", "", "", "1/4,2/4", "Fraction,Fraction"},
    {"Subtraction-Image", "Subtraction", "", "", "7,2", "Image,Number"},
    {"Subtraction-Chart", "Subtraction", "", "", "450,120", "Chart,Number"},
    {"Multiplication-Grid", "Multiplication", "", "", "3,4", "Image,Image"},
    {"Multiplication-Grid-Sentence", "Multiplication", "", "Sentence", "1,5", "Image,Image"},
    {"Multiplication-Fraction", "Multiplication", "", "", "3,3/4", "Number,Fraction"},
    {"Multiplication-ChartImage", "Multiplication", "", "", "24,3", "Chart,Image"},
    {"Division-Chart", "Division", "", "", "240,4", "Chart,Number"},
    {"Division-Image", "Division", "", "", "6,2", "Image,Image"},
};

// Notation forms, drawn on a bubble and as a panel value.
struct NotationCase {
    // Only the notation loop passes mechanic on; the bubble loop reads name and text alone.
    std::string name, text, mechanic;
};

// The place of a row also decides its bubble's colour, so a row put in the middle recolours those
// after it.
const std::vector<NotationCase> bubbleCases = {
    {"fraction", "6/3", ""},          {"fraction-sum", "1/2+1/2", ""},      {"fraction-long", "90/100-9/10", ""},
    {"fraction-big", "100/101+102/103", ""}, {"mixed", "?2,1,5?", ""},     {"sum-short", "2+3", ""},
    {"sum-three", "100+125", ""},     {"column-sum", "1450+2345", ""},      {"column-long", "12345+23456", ""},
    {"column-decimal", "12.35+2.456", ""}, {"chain", "10-2-5", ""},       {"dots", ".....", ""},
    {"negative", "-5", ""},           {"percent", "25%", ""},               {"greater", ">", ""},
    {"less", "<", ""},                {"equals", "=", ""},                  {"word-n", "Hundreds", ""},
    {"word", "tenths", ""},           {"whole", "5", ""},                   {"decimal", "0.25", ""},
    {"division-sign", "6@3", ""},     {"division-fractions", "1/2@3/4", ""},
};

// Names may repeat those of the bubble table, since the prefixes differ: bubble-fraction and
// notation-fraction are two files.
const std::vector<NotationCase> notationCases = {
    {"fraction", "3/4", ""},           {"fraction-over-sum", "3/4+2", ""},    {"fraction-sum", "1/2+1/2", ""},
    {"fraction-big", "100/101+102/103", ""}, {"sum-then-fraction", "1+2+3/4", ""}, {"mixed", "?2,1,5?", ""},
    {"mixed-two-digit", "?12,1,5?", ""}, {"mixed-plus", "?1,3,4?+2/3", ""}, {"mixed-sum", "?1,2,3?+?2,1,5?", ""},
    {"spaced", "3 x 4", ""},           {"plain", "12", ""},                 {"parenthesised", "(2+3)/5", ""},
    {"division-sign", "6@3", ""},      {"division-fractions", "1/2@3/4", ""}, {"line-short", "5", "linePop"},
    {"line-three", "125", "linePop"},  {"line-long", "156800", "linePop"}, {"line-fraction-sum", "1/2+1/4", "linePop"},
    {"line-number-plus-fraction", "2+1/4", "linePop"},
};

// A requested size, which DisplayBootstrap turns into the device size that is drawn.
struct Screen {
    int width, height;
};

// Runs frames until the completion call sets done. The limit of 2000 frames turns a load that
// never completes into false instead of an endless loop; a load that completes within init needs
// no frame at all.
bool loadAssets(engine::app::HeadlessRunner& runner) {
    bool done = false;
    Assets::init(engine::anim::OwnedCall<void()>::unowned([&done] { done = true; }));
    for (int frame = 0; frame < 2000 && !done; ++frame) runner.frame();
    return done;
}

// Reads the global device size, so drawScreen has to set that first. It must be added before the
// case itself, because later children are drawn over earlier ones.
void background(const std::shared_ptr<engine::display::Stage>& stage) {
    auto bg = starHelper::getImage("gameBG");
    bg->setWidth(AppConstants::DEVICE_WIDTH);
    bg->setHeight(AppConstants::DEVICE_HEIGHT);
    stage->addChild(bg);
}

// Draws all cases for one screen size, from setting the globals to taking the shared state down
// again. Returns 0 when every picture was written, and 1 when the assets did not load or at least
// one snapshot failed.
int drawScreen(const std::filesystem::path& out, Screen screen) {
    const auto resolution = DisplayBootstrap::resolve(screen.width, screen.height);
    AppConstants::aspectRatio = resolution.aspectRatio;
    AppConstants::DEVICE_WIDTH = resolution.deviceWidth;
    AppConstants::DEVICE_HEIGHT = resolution.deviceHeight;
    engine::app::HeadlessRunner runner(int(resolution.deviceWidth), int(resolution.deviceHeight));
    starHelper::stageRef = runner.stage();
    if (!loadAssets(runner)) {
        std::fprintf(stderr, "zumora-gallery: the asset catalogue did not load\n");
        return 1;
    }
    // Each screen starts from the same seed, so random choices repeat from run to run. The source
    // is shared by all shots of the screen, so adding or moving a case can change what later ones
    // draw.
    engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(7));
    const std::string suffix = "-" + resolution.aspectRatio + ".png";
    int failures = 0;
    // Takes one picture on a stage emptied of the case before. The clock moves on between building
    // and the snapshot, so the picture shows the case after that time and not as first built. A
    // failed snapshot is only counted, and the remaining cases are still drawn.
    auto shoot = [&](const std::string& name, const std::function<void()>& build) {
        starHelper::removeAll(runner.stage());
        background(runner.stage());
        build();
        runner.advance(650);
        if (!runner.snapshot(out / (name + suffix))) ++failures;
    };

    for (const auto& c : panelCases) {
        // The lambda can hold c by reference because shoot calls it before returning.
        shoot("panel-" + c.name, [&] {
            QuestionVO q;
            q.qmode = c.qmode;
            q.qtext = c.qtext;
            q.answer = c.answer;
            q.number = c.number;
            q.type = c.type;
            runner.stage()->addChild(InputPanel::create(q));
        });
    }
    for (const auto& c : bubbleCases) {
        shoot("bubble-" + c.name, [&] {
            // The row's index comes from its address in the table, and its remainder by 6 picks
            // the colour: column-sum at index 7 gets colour 1. This needs c to be a reference into
            // the vector, as a copy would have an unrelated address.
            auto bubble = BubbleView::create(BubbleView::colorArr[std::size_t(&c - bubbleCases.data()) % 6],
                                             std::make_shared<BubbleVO>(c.text, "0"));
            bubble->setX(starHelper::getXPos(512));
            bubble->setY(starHelper::getYPos(400));
            bubble->reScale();
            runner.stage()->addChild(bubble);
        });
    }
    // The coin has no text and so no row in the table; it is made from its kind alone.
    shoot("bubble-goldCoin", [&] {
        auto coin = BubbleView::create(BubbleView::GOLD_COIN);
        coin->setX(starHelper::getXPos(512));
        coin->setY(starHelper::getYPos(400));
        runner.stage()->addChild(coin);
    });
    for (const auto& c : notationCases) {
        shoot("notation-" + c.name, [&] {
            // Rows without a mechanic are drawn in pale yellow, the linePop rows in white.
            auto view = std::make_shared<StarTextView>(c.text, "dimboFW", c.mechanic, 25,
                                                       c.mechanic.empty() ? 0xFFFB8D : 0xFFFFFF);
            view->setX(starHelper::getXPos(480));
            view->setY(starHelper::getYPos(360));
            runner.stage()->addChild(view);
            // A view without width is left as it is, having no size to scale from.
            if (view->width() > 0) FWHelper::resizeMe(view, starHelper::getHDXPos(300), starHelper::getHDYPos(200));
        });
    }
    // Taken down while the runner still exists, so the next screen starts with a stage and assets
    // of its own.
    starHelper::removeAll(runner.stage());
    starHelper::stageRef.reset();
    Assets::disposeAll();
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Exits with 0 when everything was drawn or help was asked for, 1 when drawing failed and 2 on a
// usage error.
int main(int argc, char** argv) {
    const char* usage =
        "usage: zumora-gallery OUTDIR [--screen WxH]\n"
        "  draws every question panel, bubble value and notation form into OUTDIR, one PNG per\n"
        "  case and aspect class (all four classes unless --screen picks one)\n";
    // Help has a pass of its own, so it is answered in any position, even after an option that
    // would be refused, and before any folder is made.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
    }
    // The folder must come first: "--screen 960x640 out" is refused here.
    if (argc < 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::vector<Screen> screens = {{1024, 768}, {2048, 1536}, {1136, 640}, {960, 640}};
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        Screen one{};
        // Both numbers must be read and be positive, so "1024" and "0x600" are refused. A later
        // --screen replaces an earlier one, so the last one counts.
        if (arg == "--screen" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &one.width, &one.height) == 2 &&
            one.width > 0 && one.height > 0) {
            screens = {one};
            ++i;
        } else {
            std::fprintf(stderr, "zumora-gallery: cannot use '%s'\n", arg.c_str());
            std::fputs(usage, stderr);
            return 2;
        }
    }
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(out, error);
    int status = 0;
    // One failing screen leaves the status at 1 while the others are still drawn: 0, 1, 0, 0 gives
    // 1.
    for (const auto& screen : screens) status |= drawScreen(out, screen);
    return status;
}
