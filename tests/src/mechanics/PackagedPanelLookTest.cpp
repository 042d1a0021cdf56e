// The question panels of the packaged levels as a child sees them, with the built art in every
// aspect class: the strip above each question says what to do, in full size and within the
// strip, and every operand, number and sign stands inside the card drawn for it. The first
// question of one level of each kind is also drawn on the screen, where the panel and its words
// must show whole, and written to snapshots/panels/WxH/ to be looked at.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/RandomSource.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "frame/DisplayBootstrap.h"
#include "maths/questions/QuestionBuilder.h"
#include "mechanics/InputPanel.h"
#include "model/AppConstants.h"
#include "src/mechanics/DragFixture.h"
#include "view/display/Assets.h"
#include "view/display/starHelper.h"
#include "view/figures/PanelAtlas.h"
#include "support/LookChecks.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"

namespace zumora::testing {
namespace {

namespace fs = std::filesystem;
using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;
using engine::gfx::Rectangle;

using Screen = testsupport::AspectClass;

const fs::path kLevels = fs::path(ZUMORA_RUNTIME_DIR) / "FW" / "xml";

// The modes whose strip shows the item's own text, and the ones that draw their operands,
// numbers or signs in cards.
bool stripShowsText(const std::string& mode) {
    static const std::vector<std::string> modes = {"Compare", "FillTheBlank", "ThreeOperands", "Underlined",
                                                   "PlaceValue", "IntegerRounding", "PlaceValueExpanded", "Model", "Image"};
    return std::ranges::find(modes, mode) != modes.end();
}

// Where the glyphs, pictures and bars of an object are drawn on the stage; none when it draws
// nothing. A text counts with its glyphs, not its box.
std::optional<Rectangle> ink(const DisplayObject& object, const DisplayObject& stage) {
    if (!object.visible() || object.alpha() <= 0) return std::nullopt;
    if (auto* field = dynamic_cast<const engine::display::TextField*>(&object)) {
        auto& text = const_cast<engine::display::TextField&>(*field);
        const Rectangle glyphs = text.textBounds();
        if (glyphs.width <= 0 || glyphs.height <= 0) return std::nullopt;
        const auto a = field->localToGlobal({glyphs.x, glyphs.y});
        const auto b = field->localToGlobal({glyphs.right(), glyphs.bottom()});
        return Rectangle{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        std::optional<Rectangle> all;
        for (int i = 0; i < container->numChildren(); ++i)
            if (auto part = ink(*container->getChildAt(i), stage)) all = all ? all->united(*part) : *part;
        return all;
    }
    return object.getBounds(&stage);
}

bool inside(const Rectangle& inner, const Rectangle& outer) {
    constexpr double kSlack = 1;  // a pixel of rounding
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.right() <= outer.right() + kSlack &&
           inner.bottom() <= outer.bottom() + kSlack;
}

std::string describe(const Rectangle& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height));
}

std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool blank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

// One level of each kind of question whose strip got its wording, and the comparisons whose
// operands got their kinds: one of its questions (from 1) is snapshotted.
struct Shown {
    const char* name;
    const char* file;
    int question;
};
const Shown kShown[] = {
    {"compare-numbers", "Grade - 1/6.1.xml", 1},        {"compare-fractions", "Grade - 4/7.4.xml", 6},
    {"compare-big-numbers", "Grade - 4/1.4.xml", 1},    {"compare-decimals", "Grade - 4/8.4.xml", 1},
    {"compare-fraction-decimal", "Grade - 4/8.4.xml", 5}, {"compare-decimal-mixed", "Grade - 5/7.6.xml", 7},
    {"compare-per-cents", "Grade - 5/8.2.xml", 1},      {"compare-per-cent-fraction", "Grade - 5/8.2.xml", 2},
    {"count-on-boxes", "Grade - 1/1.4.xml", 1},         {"make-ten", "Grade - 1/3.4.xml", 1},
    {"missing-number", "Grade - 1/5.1.xml", 1},         {"missing-part", "Grade - 1/5.2.xml", 1},
    {"expanded-form", "Grade - 2/1.5.xml", 1},          {"three-numbers", "Grade - 1/5.3.xml", 1},
    {"multiply-first", "Grade - 5/4.1.xml", 1},         {"underlined-value", "Grade - 1/2.4.xml", 1},
    {"underlined-place", "Grade - 2/1.4.xml", 1},
};

class PackagedPanelLook : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        const auto resolution = DisplayBootstrap::resolve(GetParam().width, GetParam().height);
        AppConstants::aspectRatio = resolution.aspectRatio;
        AppConstants::DEVICE_WIDTH = resolution.deviceWidth;
        AppConstants::DEVICE_HEIGHT = resolution.deviceHeight;
        runner = std::make_unique<engine::app::HeadlessRunner>(int(resolution.deviceWidth), int(resolution.deviceHeight));
        starHelper::stageRef = runner->stage();
        ASSERT_TRUE(loadBuiltArt(*runner));
    }
    void TearDown() override {
        if (runner) starHelper::removeAll(runner->stage());
        starHelper::stageRef.reset();
        unloadBuiltArt();
    }

    // What is wrong with the panel of one question as drawn: an empty instruction, one that
    // is shrunk or broken into two lines to fit its strip, or a part of a card drawn outside it.
    std::vector<std::string> faults(const QuestionVO& q) {
        std::vector<std::string> found;
        auto panel = InputPanel::create(q);
        runner->stage()->addChild(panel);
        runner->advance(300);  // the zoom-in is over
        const DisplayObject& stage = *runner->stage();
        if (stripShowsText(q.qmode)) {
            std::shared_ptr<engine::display::TextField> instruction;
            for (int i = 0; panel->textHolder && i < panel->textHolder->numChildren(); ++i)
                if (auto field = std::dynamic_pointer_cast<engine::display::TextField>(panel->textHolder->getChildAt(i)))
                    instruction = field;
            if (!instruction || blank(instruction->text())) found.push_back("the strip says nothing");
            else if (instruction->fontSizeUsed() < instruction->fontSize())
                found.push_back("\"" + instruction->text() + "\" is shrunk to fit its strip");
            // A number written out in words is the question itself and may take both lines.
            else if (q.qmode != "PlaceValueExpanded" && instruction->textBounds().height > 1.5 * instruction->fontSizeUsed())
                found.push_back("\"" + instruction->text() + "\" takes two lines of its strip");
        }
        // Every card (the strip, a number box, a sign box, a notation box, a sequence box: a
        // container drawn on the strip's or the box's picture) holds what is drawn on it.
        auto atlas = Assets::getTextureAtlas(PanelAtlas::name());
        EXPECT_TRUE(atlas);
        if (!atlas) return found;
        const auto stripPicture = atlas->getTexture("inputOverlay0000"), boxPicture = atlas->getTexture("symbolOverlay0000");
        for (int i = 0; i < panel->numChildren(); ++i) {
            auto card = std::dynamic_pointer_cast<DisplayObjectContainer>(panel->getChildAt(i));
            if (!card || card->numChildren() < 2) continue;
            auto picture = std::dynamic_pointer_cast<engine::display::Image>(card->getChildAt(0));
            if (!picture || (picture->texture() != stripPicture && picture->texture() != boxPicture)) continue;
            const Rectangle edge = picture->getBounds(&stage);
            for (int j = 1; j < card->numChildren(); ++j) {
                auto drawn = ink(*card->getChildAt(j), stage);
                if (drawn && !inside(*drawn, edge))
                    found.push_back("card " + std::to_string(i) + ": " + describe(*drawn) + " drawn outside " + describe(edge));
            }
        }
        starHelper::remove(panel);
        return found;
    }

    std::unique_ptr<engine::app::HeadlessRunner> runner;
};

TEST_P(PackagedPanelLook, EveryStripSaysWhatToDoAndEveryCardHoldsItsOperand) {
    int panels = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kLevels)) {
        if (entry.path().extension() != ".xml") continue;
        pugi::xml_document doc;
        if (!doc.load_file(entry.path().c_str()) || !doc.child("level")) continue;
        engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(1));
        int index = 0;
        for (pugi::xml_node item : doc.child("level").child("items").children("item")) {
            ++index;
            const QuestionVO q = QuestionBuilder::build(item);
            if (q.mechanicType != "Mcq") continue;
            ++panels;
            for (const std::string& fault : faults(q))
                ADD_FAILURE() << fs::relative(entry.path(), kLevels).string() << ", question " << index << " (" << q.qmode
                              << " " << q.type << " " << q.number << "): " << fault;
        }
    }
    EXPECT_GT(panels, 1000);
}

TEST_P(PackagedPanelLook, OneLevelOfEachKindIsSnapshotted) {
    const fs::path dir =
        testsupport::snapshotsDir("panels") / GetParam().size();
    fs::create_directories(dir);
    for (const Shown& shown : kShown) {
        SCOPED_TRACE(shown.name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kLevels / shown.file).c_str()));
        engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(1));
        pugi::xml_node item = doc.child("level").child("items").child("item");
        for (int i = 1; i < shown.question && item; ++i) item = item.next_sibling("item");
        ASSERT_TRUE(item);
        const QuestionVO q = QuestionBuilder::build(item);
        EXPECT_FALSE(blank(q.qtext));
        EXPECT_EQ(q.qtext, upper(q.qtext));
        starHelper::removeAll(runner->stage());
        auto bg = starHelper::getImage("gameBG");
        bg->setWidth(AppConstants::DEVICE_WIDTH);
        bg->setHeight(AppConstants::DEVICE_HEIGHT);
        runner->stage()->addChild(bg);
        auto panel = InputPanel::create(q);
        runner->stage()->addChild(panel);
        runner->advance(300);
        EXPECT_TRUE(runner->snapshot(dir / (std::string(shown.name) + ".png")));
        // The panel as drawn (its pictures carry clear margins past the screen) stands whole on it.
        testsupport::expectShownWhole(*runner, *panel, std::string(shown.name) + ": the panel");
    }
}

INSTANTIATE_TEST_SUITE_P(AspectClasses, PackagedPanelLook, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

}  // namespace
}  // namespace zumora::testing
