/*
 * Puts prompt-carrying text fields on the classic stage of a headless run, then taps and types to
 * settle when the prompt stands as the field's text and when it gives way. Taps are aimed at the
 * field's own box, while typed text goes to the field that holds the keyboard, so the order of
 * creating, adding and focusing decides the outcome. The prompt is ordinary text: text() returns
 * it like typed input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/AppConstants.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/display/MouseEvent.h"
#include "view/components/NativeInputText.h"

using engine::display::TextInput;
using zumora::AppConstants;
using zumora::NativeInputText;
using zumora::NativeInputText2;

namespace {

// Fields on the classic layer of a headless run; the classic stage is the game's keyboard owner.
class NativeFields : public ::testing::Test {
protected:
    void SetUp() override { AppConstants::stage = runner.runtime().classicStage(); }

    std::shared_ptr<NativeInputText> add(NativeInputText::Options options) {
        auto field = NativeInputText::create(std::move(options));
        runner.runtime().classicStage()->addChild(field);
        return field;
    }
    void tapField(const std::shared_ptr<NativeInputText>& field) {
        // The box is in stage coordinates, and 5 units in from its corner the tap lands inside the
        // field, not on its edge.
        engine::gfx::Rectangle box = field->txt->boxOnStage();
        runner.tap(box.x + 5, box.y + 5);
    }

    engine::app::HeadlessRunner runner{1024, 768};
};

TEST_F(NativeFields, ThePromptIsTheFirstTextUntilATapEmptiesIt) {
    NativeInputText::Options options;
    options.prompt = "Email address";
    options.focus = false;
    auto field = add(options);
    EXPECT_EQ(field->text(), "Email address");
    EXPECT_EQ(field->prompt(), "Email address");
    tapField(field);
    EXPECT_EQ(field->text(), "");
    runner.type("jo@x.org");
    tapField(field);  // a tap never empties text that differs from the prompt
    EXPECT_EQ(field->text(), "jo@x.org");
}

TEST_F(NativeFields, AnEmptyFieldThatGainsTheKeyboardShowsThePromptAgain) {
    NativeInputText::Options options;
    options.prompt = "Email address";
    auto field = add(options);
    field->setText("");
    // Focus is cleared first because the field may already hold it from its creation; only a real
    // gain of the keyboard brings the prompt back.
    AppConstants::stage->setFocus(nullptr);
    AppConstants::stage->setFocus(field->txt);
    EXPECT_EQ(field->text(), "Email address");
}

TEST_F(NativeFields, FirstTypedTextReplacesAnUntouchedPrompt) {
    NativeInputText::Options options;
    options.prompt = "Email address";
    auto field = add(options);  // takes the keyboard at creation, showing its prompt
    runner.type("jo@x.org");
    EXPECT_EQ(field->text(), "jo@x.org");
    field->setText("Email address");  // set back after a subscription
    // The field counts as untouched again because its text equals the prompt, although it was
    // typed into before.
    runner.type("a@b.c");
    EXPECT_EQ(field->text(), "a@b.c");
}

TEST_F(NativeFields, AFieldWithoutPromptNeverShowsOneAndATapChangesNothing) {
    NativeInputText::Options options;
    options.prompt = "";
    // The limit counts characters, not bytes: "Zoë Müller" is ten characters but twelve bytes in
    // UTF-8.
    options.limit = 10;
    options.multiLine = false;
    auto field = add(options);
    EXPECT_EQ(field->text(), "");
    tapField(field);
    EXPECT_EQ(field->text(), "");
    runner.type("Zoë Müller-Ş");
    EXPECT_EQ(field->text(), "Zoë Müller");  // the tenth character is taken, the eleventh refused
}

TEST_F(NativeFields, FocusAtCreationGivesTheKeyboardOnceTheFieldIsAdded) {
    NativeInputText::Options options;
    options.prompt = "";
    auto focused = NativeInputText::create(options);
    options.focus = false;
    auto other = add(options);
    // The field asked for focus at creation, while it was on no stage. Adding it after the other
    // field shows that the request is kept until then.
    runner.runtime().classicStage()->addChild(focused);
    runner.type("x");
    EXPECT_EQ(focused->text(), "x");
    EXPECT_EQ(other->text(), "");
}

TEST_F(NativeFields, LimitsLinesAndLookFollowTheArguments) {
    NativeInputText::Options options;
    options.colour = 0x000000;
    options.size = 22;
    auto one = NativeInputText::create(options);
    EXPECT_EQ(one->txt->maxChars, 100u);
    EXPECT_TRUE(one->txt->multiline);
    EXPECT_EQ(one->txt->textColor, 0x000000u);
    EXPECT_DOUBLE_EQ(one->txt->fontSize, 22);
    options.multiLine = false;
    auto twin = NativeInputText2::create(options);
    // The same options give the second class a default limit of 500, not 100, and it stays
    // multi-line although multiLine is false. A given limit of 1000 still replaces the default.
    EXPECT_EQ(twin->txt->maxChars, 500u);
    EXPECT_TRUE(twin->txt->multiline);
    options.limit = 1000;
    EXPECT_EQ(NativeInputText2::create(options)->txt->maxChars, 1000u);
}

}  // namespace
