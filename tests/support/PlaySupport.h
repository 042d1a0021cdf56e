#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/mvc/Mediator.h"
#include "model/LevelSources.h"
#include "mechanics/MechanicView.h"

namespace engine::app {
class HeadlessRunner;
}
namespace engine::display {
class Stage;
}

namespace zumora {
class BubbleView;
}

namespace zumora::testing {

// The current level as the level model finds it: one level text, loaded at once.
class MemoryLevelSources : public LevelSources {
public:
    std::string text;
    double coins = 0;
    std::map<std::string, int> stored;
    std::optional<std::string> levelXmlName() override { return std::string("1.1"); }
    std::string currentLevelName() override { return "1"; }
    double currentLevelCoins() override { return coins; }
    void loadText(const std::string&, std::function<void(std::string)> done) override { done(text); }
    void storeItemsPlayed(const std::string& key, int count) override { stored[key] = count; }
};

// One fixed item of a test level: its id, mechanic, seconds, the expected answer and bubbles.
struct TestItem {
    std::string iid;
    std::string mechanic = "Mcq";
    std::string quesTime = "9";
    std::string answer = "3";
    std::vector<std::string> bubbles = {"3", "4", "5"};
};

// A level text of the items with the given totalTrials (empty: none) and level id.
std::string testLevel(const std::vector<TestItem>& items, const std::string& totalTrials,
                      const std::string& lid = "10000000000011", const std::string& sequence = "simple");
// n items "1".."n" of the mechanic.
std::vector<TestItem> testItems(int n, const std::string& mechanic = "Mcq");

// A stand-in for any answer mechanic: it lays the question's bubbles in a row, and emits the
// four answer events when a test commands it, or when a child taps its bubbles (the bubble
// equal to the question's answer is right; the question completes after its right bubbles).
class ScriptedMechanic : public MechanicView {
public:
    static std::shared_ptr<ScriptedMechanic> create(const std::shared_ptr<QuestionVO>& question,
                                                    bool startTimerAtOnce = false);
    // Installs it under the five mechanic names (and "Scripted"); every view made is kept in made.
    static void install(bool startTimerAtOnce = true);
    static inline std::vector<std::weak_ptr<ScriptedMechanic>> made;
    // The newest one still alive.
    static std::shared_ptr<ScriptedMechanic> latest();

    std::string mechanicName() const override;
    void initHintView(std::function<void()> callback) override;
    void removeAllBubbles() override;
    void remove() override;
    std::vector<std::shared_ptr<BubbleView>> bubbles() const override;

    // Commands: the events alone (a right pop does not complete the question by itself).
    void startTimer() { sendStartTimer(); }
    void right(double coins = 1);
    void wrong() { sendWrongAnswer(); }
    void complete() { sendCompleteQuestion(); }
    // The last right pop: right and complete in one go.
    void rightAndComplete(double coins = 1);

    int hints = 0, skips = 0, removes = 0;
    int rightLeft = 0;

private:
    void build(bool startTimerAtOnce);
    void onTap(const std::shared_ptr<BubbleView>& bubble);
    std::vector<std::shared_ptr<BubbleView>> shown;
};

// Records every notification of the loop's names, in order, with the body for the ones that
// carry coins.
class NotificationRecorder : public engine::mvc::Mediator {
public:
    NotificationRecorder();
    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    std::vector<std::string> names;
    std::vector<double> coins;  // the bodies of "positiveFeedback", in order
    // The names recorded since the last take, then forgets them.
    std::vector<std::string> take();
};

// What a child sees of the bubbles: each on the stage (`onStage` of its width and height at
// least, all of it by default, give or take the soft rim of the art) and none over another's
// number (every bubble's middle outside the other's round). `where` names the picture.
void expectBubblesOnStageAndApart(const std::vector<std::shared_ptr<BubbleView>>& bubbles,
                                  const engine::display::Stage& stage, const std::string& where,
                                  double onStage = 1);

// What a child sees of the bubbles' numbers in the frame as it stands: each one drawn, not
// hidden under another bubble or the panel, and clear of the screen's edges that would cut it.
void expectBubbleNumbersShown(engine::app::HeadlessRunner& runner,
                              const std::vector<std::shared_ptr<BubbleView>>& bubbles, const std::string& where);

}  // namespace zumora::testing
