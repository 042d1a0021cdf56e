/*
 * Checks text editing in two layers. The first tests call a TextInput directly and compare its
 * text, caret, composition and CHANGE events after inserted strings and editing keys. The
 * ClassicKeyboard tests go through a HeadlessRunner instead, where typing and taps are routed by
 * the runtime to the focused field on the classic stage, or to the GPU stage beneath it. The last
 * one draws a field and counts bright pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Quad.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextInput.h"
#include "engine/display/Touch.h"
#include "engine/display/TouchEvent.h"
#include "support/OutputDirs.h"

using engine::display::TextInput;
using Key = TextInput::Key;

namespace {

struct TypingCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // In characters; 0 means no limit.
    std::size_t limit;
    bool multiline;
    const char* restrict;  // null for any character
    // Each string is one insertText call, so a case can check what happens between two inserts.
    std::vector<std::string> typed;
    std::string expected;
};

// Empty, because each test builds its own field from the case.
class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, KeepsLimitAndCharacterRules) {
    const TypingCase& c = GetParam();
    TextInput field(400, 40);
    field.maxChars = c.limit;
    field.multiline = c.multiline;
    if (c.restrict) field.setRestrict(std::string(c.restrict));
    for (const std::string& t : c.typed) field.insertText(t);
    EXPECT_EQ(field.text(), c.expected);
    // The caret counts characters too: ten two-byte letters leave it at 10, not 20. After plain
    // inserts it stands at the end.
    EXPECT_EQ(field.caret(), TextInput::countChars(c.expected));
}

// A paste takes what still fits: with limit 4 and "ab" present, two of the four characters go in.
// In a multi-line field "\r" and "\n" each give a line break, so "\r\n" gives two. Characters
// dropped by a rule use up no room: "1a2b3c4" at limit 3 gives "123". The control character
// literal is written in pieces because a hex escape swallows every hex digit after it, so "\x01"
// followed directly by "c" would be one character.
INSTANTIATE_TEST_SUITE_P(
    TextInput, Typing,
    ::testing::Values(
        TypingCase{"TenthCharacterIsTakenEleventhRefused", 10, false, nullptr, {"abcdefghij", "k"}, "abcdefghij"},
        // Ten letters of two bytes each fill the limit: characters are counted, not bytes.
        TypingCase{"LimitCountsCharactersNotBytes", 10, false, nullptr, {"ÄÖÜäöüßéèê", "x"}, "ÄÖÜäöüßéèê"},
        TypingCase{"PasteIsCutAtTheLimitWithoutSplittingACharacter", 4, false, nullptr, {"ab", "çñ日本"}, "abçñ"},
        TypingCase{"FourByteCharactersCountOnce", 3, false, nullptr, {"🐟🐠🐡🐙"}, "🐟🐠🐡"},
        TypingCase{"ControlCharactersAndDeleteAreDropped", 0, false, nullptr, {"a\tb\x01" "c\x7f" "d\x1b"}, "abcd"},
        TypingCase{"SingleLineTakesNoLineBreak", 0, false, nullptr, {"one\ntwo\r"}, "onetwo"},
        TypingCase{"MultiLineKeepsLineBreaks", 0, true, nullptr, {"one\ntwo\r\nthree"}, "one\ntwo\n\nthree"},
        TypingCase{"InvalidBytesAreDropped", 0, false, nullptr, {"a\xC3", "b\xE2\x82", "c\xFF\xC0\xAF"}, "abc"},
        TypingCase{"RestrictionKeepsOnlyAllowedCharacters", 0, false, "0123456789", {"19a8-5"}, "1985"},
        TypingCase{"LimitAppliesAfterTheRulesDropped", 3, false, "0123456789", {"1a2b3c4"}, "123"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST(TextInput, EditingKeysMoveAndDeleteWholeCharacters) {
    TextInput field(400, 40);
    field.insertText("Zoë日x");
    field.keyDown(Key::Backspace);
    EXPECT_EQ(field.text(), "Zoë日");
    // Moves the caret from 4 to 3, between the two-byte and the three-byte character, so the next
    // Backspace and Delete each have to remove a whole character on their own side.
    field.keyDown(Key::Left);
    field.keyDown(Key::Backspace);
    EXPECT_EQ(field.text(), "Zo日");
    EXPECT_EQ(field.caret(), 2u);
    field.keyDown(Key::Delete);
    EXPECT_EQ(field.text(), "Zo");
    field.keyDown(Key::Delete);  // at the end: nothing
    field.keyDown(Key::Home);
    field.keyDown(Key::Backspace);  // at the start: nothing
    field.insertText("Ä");
    EXPECT_EQ(field.text(), "ÄZo");
    field.keyDown(Key::End);
    // Already at the end, so the caret stays at 3.
    field.keyDown(Key::Right);
    EXPECT_EQ(field.caret(), 3u);
    field.keyDown(Key::Enter);  // single line: no line break
    EXPECT_EQ(field.text(), "ÄZo");
    field.multiline = true;
    field.keyDown(Key::Enter);
    EXPECT_EQ(field.text(), "ÄZo\n");
}

TEST(TextInput, SetTextIsNotCutByTheLimitButTypingIsRefused) {
    TextInput field(400, 40);
    field.maxChars = 3;
    field.setText("longer than three");
    EXPECT_EQ(field.text(), "longer than three");
    // The text is already over the limit, so nothing is added, but nothing is trimmed either.
    // Deleting still works, and starts from the end because setText left the caret there.
    field.insertText("!");
    EXPECT_EQ(field.text(), "longer than three");
    field.keyDown(Key::Backspace);
    EXPECT_EQ(field.text(), "longer than thre");
}

TEST(TextInput, ReplaceWholeLetsTheFirstEditTakeTheWholeText) {
    TextInput field(400, 40);
    field.setText("Email address");
    // Good for one edit: the address replaces the whole prompt, and the "m" after it is appended
    // as usual.
    field.replaceWhole = true;
    field.insertText("jo@x.org");
    EXPECT_EQ(field.text(), "jo@x.org");
    field.insertText("m");
    EXPECT_EQ(field.text(), "jo@x.orgm");

    field.setText("Email address");
    field.replaceWhole = true;
    field.keyDown(Key::Backspace);
    EXPECT_EQ(field.text(), "");

    field.setText("Email address");
    field.replaceWhole = true;
    // The caret is now at 0, which is why "My " lands in front of the kept text.
    field.keyDown(Key::Home);  // moving the caret keeps the text and ends the replacement
    field.insertText("My ");
    EXPECT_EQ(field.text(), "My Email address");
}

TEST(TextInput, CompositionIsShownButNotPartOfTheText) {
    TextInput field(400, 40);
    field.insertText("a");
    field.setComposition("にほ");
    EXPECT_EQ(field.text(), "a");
    EXPECT_EQ(field.composition(), "にほ");
    // Clearing the composition commits nothing; the finished characters arrive through insertText.
    field.setComposition("");
    field.insertText("日本");
    EXPECT_EQ(field.text(), "a日本");
}

TEST(TextInput, ChangeIsDispatchedOnlyForKeyboardEdits) {
    TextInput field(400, 40);
    int changes = 0;
    field.addEventListener(TextInput::CHANGE, [&](engine::display::Event&) { ++changes; });
    field.setText("abc");
    field.insertText("\x01");  // dropped: no change
    field.insertText("d");
    field.keyDown(Key::Backspace);
    field.keyDown(Key::Left);
    // The "d" and the Backspace count. Setting the text, inserting a character that is dropped and
    // moving the caret do not.
    EXPECT_EQ(changes, 2);
}

// The runtime's keyboard and touch routing through the classic layer.
class ClassicKeyboard : public ::testing::Test {
protected:
    engine::app::HeadlessRunner runner{1024, 768};
    std::shared_ptr<TextInput> field = std::make_shared<TextInput>(200, 40);
};

TEST_F(ClassicKeyboard, TypingReachesOnlyTheFieldThatHasTheFocus) {
    auto classic = runner.runtime().classicStage();
    classic->addChild(field);
    // The field is on the stage but has no focus yet, so being there is not enough to receive
    // keys.
    runner.type("lost");
    EXPECT_EQ(field->text(), "");
    classic->setFocus(field);
    runner.type("Mia");
    runner.press(Key::Backspace);
    // Composed text goes to the focused field as well, but stays apart from text(), which remains
    // "Mi".
    runner.compose("x");
    EXPECT_EQ(field->text(), "Mi");
    EXPECT_EQ(field->composition(), "x");
    EXPECT_TRUE(field->hasFocus());
    // Leaving the stage takes the keyboard away at once, with no call to setFocus.
    field->removeFromParent();
    EXPECT_EQ(runner.runtime().keyboardTarget(), nullptr);
    runner.type("gone");
    EXPECT_EQ(field->text(), "Mi");
}

TEST_F(ClassicKeyboard, FocusGivenBeforeTheFieldIsAddedTakesEffectOnceItIsThere) {
    auto classic = runner.runtime().classicStage();
    std::vector<std::string> events;
    field->addEventListener(TextInput::FOCUS_IN, [&](engine::display::Event&) { events.push_back("in"); });
    field->addEventListener(TextInput::FOCUS_OUT, [&](engine::display::Event&) { events.push_back("out"); });
    classic->setFocus(field);
    // The focus is remembered but has no effect while the field is off the stage.
    EXPECT_EQ(runner.runtime().keyboardTarget(), nullptr);
    classic->addChild(field);
    runner.type("A");
    EXPECT_EQ(field->text(), "A");
    auto other = std::make_shared<TextInput>(200, 40);
    classic->addChild(other);
    classic->setFocus(other);
    // Exactly one event each way: the early setFocus and the later addChild must not both report
    // FOCUS_IN.
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));
    // Disposing the focused field clears the stage's focus, so it does not go on pointing at a
    // dead field.
    other->dispose();
    EXPECT_EQ(classic->focus(), nullptr);
}

TEST_F(ClassicKeyboard, APressOnAFieldGivesItTheKeyboardAndKeepsTheTouchFromTheGpuStage) {
    auto classic = runner.runtime().classicStage();
    field->setX(100);
    field->setY(100);
    classic->addChild(field);
    // Covers the whole GPU stage, so a touch that the classic layer lets through is sure to be
    // counted.
    auto below = std::make_shared<engine::display::Quad>(1024, 768, 0x00FF00);
    runner.stage()->addChild(below);
    int gpuTouches = 0, fieldUps = 0;
    below->addEventListener(engine::display::TouchEvent::TOUCH, [&](engine::display::Event&) { ++gpuTouches; });
    field->addEventListener(engine::display::MouseEvent::MOUSE_UP, [&](engine::display::Event&) { ++fieldUps; });
    field->setText("ab");
    // Starts the caret away from the end, so that the 2 found later can come just from the press.
    field->setCaret(0);
    // The field spans x 100 to 300 and y 100 to 140, so this point is inside it, 50 units from its
    // left edge.
    runner.tap(150, 120);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->caret(), 2u);
    EXPECT_EQ(fieldUps, 1);
    EXPECT_EQ(gpuTouches, 0);
    runner.tap(600, 600);  // beside the field: the GPU stage has it, the focus stays
    EXPECT_GT(gpuTouches, 0);
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(ClassicKeyboard, TheFieldDrawsItsTextAndCaretAtTheScreenScale) {
    // A static member, set before the first render; the value stays in place after this test.
    TextInput::defaultFont = std::filesystem::path(ZUMORA_RUNTIME_DIR) / "FW" / "fonts" / "Andika-Regular.ttf";
    engine::app::HeadlessRunner wide(2048, 1536);
    auto classic = wide.runtime().classicStage();
    auto root = std::make_shared<engine::display::DisplayObjectContainer>();
    root->setScaleX(2);
    root->setScaleY(2);
    classic->addChild(root);
    field->fontSize = 30;
    // White, so that the letters pass the red channel test in lit().
    field->textColor = 0xFFFFFF;
    root->addChild(field);
    // Renders a new frame and counts the pixels from x0 up to but not including x1 whose red is
    // above half. The field is 200 x 40 at scale 2, so 400 columns and 80 rows cover all of it.
    auto lit = [&](int x0, int x1) {
        auto& r = wide.render();
        int count = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = x0; x < x1; ++x)
                if (((r.pixel(x, y) >> 16) & 0xFF) > 0x80) ++count;
        return count;
    };
    // Empty and without focus the field draws nothing bright, so later counts come from the caret
    // and the text alone.
    EXPECT_EQ(lit(0, 400), 0);
    classic->setFocus(field);
    EXPECT_GT(lit(0, 8), 0);  // the caret at the start
    wide.type("Mia Ünal");
    int text = lit(0, 400);
    EXPECT_GT(text, 400);
    EXPECT_EQ(lit(330, 400), 0);  // 30-unit letters drawn at twice their size end well before 330 px
    auto png = testsupport::scratchDir() / "text-input.png";
    std::filesystem::create_directories(png.parent_path());
    EXPECT_TRUE(wide.snapshot(png));
}

}  // namespace
