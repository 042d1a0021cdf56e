#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"

namespace zumora {

// The home screen's picture: a bathroom with the title, the edition's grade badge, a tub of
// bubbles, a shower, the two player slots and the home buttons. It grows its buttons in, picks
// the current player, fills the slots from the player records and answers touches on the
// slots, their edit corners, the pop bubble and the shower; the buttons' taps are the home
// screen's. Everything it leaves pending goes when it is disposed.
class SplashScreen_VC : public engine::display::ScopedContainer {
public:
    using ButtonPtr = std::shared_ptr<engine::display::Button>;

    // One player slot.
    struct Slot {
        int number = 1;
        std::shared_ptr<engine::display::DisplayObjectContainer> holder;
        std::shared_ptr<engine::display::Image> overlay;
        std::shared_ptr<engine::display::MovieClip> face;
        std::shared_ptr<engine::display::Quad> editCorner;
        std::shared_ptr<engine::display::TextField> nameText;
        std::shared_ptr<engine::display::TextField> coinsText;  // only with a player record
        std::shared_ptr<engine::display::TextField> gradeText;  // only with a player record
        std::shared_ptr<engine::display::Quad> playArea;
    };

    static std::shared_ptr<SplashScreen_VC> create();

    // Runs the entrance: the pop bubble plays, background bubbles are scheduled, the buttons and
    // slots grow in and the current player is chosen at 0 ms, the bubble rises and the slots
    // fill at 50 ms.
    void start();
    // Takes the screen's pieces off the view (and the add-player hint off the stage).
    void remove();
    // A new parents' button, at full size, in the place of the one a pop burst took.
    void addParentBtn();
    // Shows the add-player hint, bouncing, unless it is shown.
    void showAddHint();
    // Removes the add-player hint and stops its bounce.
    void removeAddHint();
    bool addHintShown() const { return addPop != nullptr; }
    // Makes the buttons, the slots, their edit corners and the pop bubble touchable or not.
    void setControlsEnabled(bool enabled);

    // The current-player rule: 1 and 2 stay; otherwise the first slot with a nickname, else 0.
    // The session's player id follows (empty with 0).
    static void chooseCurrentPlayer();

    ButtonPtr reportBtn, settingsBtn, parentBtn, feedbackBtn, moreGamesBtn, gameBtn;
    std::array<Slot, 2> slots;
    std::shared_ptr<engine::display::MovieClip> popBubble;
    std::shared_ptr<engine::display::MovieClip> showerHead;
    std::shared_ptr<engine::display::MovieClip> gradeBadge;  // none in the universal edition
    std::shared_ptr<engine::display::TextField> bestScoreText;
    std::vector<std::shared_ptr<engine::display::MovieClip>> bubbles;
    // Background bubbles still scheduled are added only while this holds.
    bool addFlag = true;
    std::shared_ptr<engine::display::Image> addPop;

private:
    SplashScreen_VC() = default;
    void build();
    ButtonPtr makeButton(const std::string& texture, double x, double y);
    void buildSlot(Slot& slot, int number, double x, double y);
    void fillSlot(Slot& slot, const std::string& nickname);
    void addBackgroundBubble(int i);
    void growIn();
    void riseFirstBubble();
    void traceOffers();
    void attachPopBubble();
    void onSlotTouch(Slot& slot, engine::display::TouchEvent& event);
    void onEditCorner(Slot& slot);
    void onShower();
    void onPopBubble();
    void spawnPopBubble();
    void after(double seconds, void (SplashScreen_VC::*step)());

    std::shared_ptr<engine::display::Image> background, showerLine, title, tub;
    bool showerUsed = false;
    bool controlsEnabled = true;
};

}  // namespace zumora
