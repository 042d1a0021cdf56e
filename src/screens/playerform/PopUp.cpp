/*
 * Builds one player slot's form from its stored record, collects the changes in gender and
 * userGrade, and leaves through an event that the listener turns into the next screen. The
 * nickname lives in the text field alone, so a save reads it there before the field is taken away.
 * Saving checks the input, sets locked, writes the record and dispatches the event inside one
 * store commit, so whatever the listeners store joins the same save. Going back sets the same
 * lock, then waits for the button's animation before it reports. Once locked is set, the touch
 * handlers return without changing anything.
 */
#include "screens/playerform/PopUp.h"

#include <cmath>
#include <string_view>
#include <nlohmann/json.hpp>

#include "model/AppConstants.h"
#include "engine/core/RandomSource.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/SessionAnalytics.h"
#include "engine/display/Quad.h"
#include "engine/store/StoreCommit.h"
#include "frame/Dates.h"
#include "frame/Effects.h"
#include "frame/PlayTrace.h"
#include "services/backend/BackendHelper.h"
#include "services/backend/BackendPlayerVO.h"
#include "services/push/PushHelper.h"
#include "model/AppKeys.h"
#include "model/LocalStorage.h"
#include "model/SessionConstants.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "screens/shared/PlayStartHelper.h"

namespace zumora {

using nlohmann::json;

namespace {

constexpr const char* REPORT_ATLAS = "ReportCardAssets";
constexpr const char* SPLASH_ATLAS = "SplashScreenAssets";

// x and y are design units; getXPos and getYPos turn them into stage places, so callers pass the
// same numbers for every screen size.
std::shared_ptr<engine::display::Image> imageAt(const char* texture, const char* atlas, double x, double y) {
    auto image = starHelper::getImage(texture, atlas);
    image->setX(starHelper::getXPos(x));
    image->setY(starHelper::getYPos(y));
    return image;
}

// A new player id: a fresh time stamp and a whole number 0 to 100000, without separator.
std::string newPlayerId() {
    // The number is rounded and not padded, so ids vary in length: a draw of 0.25 adds "25000",
    // one of 0.00001 adds just "1".
    return FWHelper::getTimeStamp() +
           std::to_string(static_cast<long long>(std::lround(engine::core::RandomSource::current().next() * 100000)));
}

}  // namespace

// The constructor is private, which rules out make_shared here. build runs as a second step, when
// the shared_ptr already owns the view.
std::shared_ptr<PopUp> PopUp::create(int slot) {
    std::shared_ptr<PopUp> view(new PopUp());
    view->build(slot);
    return view;
}

// The field lies on the classic layer, outside this view: it goes with the view in any case.
PopUp::~PopUp() {
    // The field is null if build stopped before creating it. After a save or a back the field is
    // already off its layer but still held here.
    if (inputTF1) inputTF1->removeFromParent(true);
}

// Binds a touch's end to one of the form's parameterless handlers. The lambda holds a plain this,
// so it does not keep the view alive.
void PopUp::onTouchEnd(const std::shared_ptr<engine::display::DisplayObject>& object, void (PopUp::*step)()) {
    StarEventHelper::addTouchEventListener(object, StarEventHelper::ENDED,
                                           {scope(), [this, step](engine::display::TouchEvent&) { (this->*step)(); }});
}

void PopUp::build(int forSlot) {
    slot = forSlot;
    const std::string key = PlayStartHelper::playerKey(slot);
    auto record = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, key);
    // A missing entry and one that is not a JSON object both count as a new player: empty fields,
    // "Start Game" on the button and "Add User" as the screen name.
    hasRecord = record && record->is_object();
    const bool universal = AppConstants::isUniversal;

    auto bg = starHelper::getImage("gameBG");
    bg->setWidth(AppConstants::DEVICE_WIDTH);
    bg->setHeight(AppConstants::DEVICE_HEIGHT);
    addChild(bg);
    auto band = std::make_shared<engine::display::Quad>(AppConstants::DEVICE_WIDTH, starHelper::getYPos(100), 0x000000);
    band->setAlpha(0.1);
    addChild(band);
    auto line = std::make_shared<engine::display::Quad>(AppConstants::DEVICE_WIDTH, starHelper::getHDYPos(2), 0xFFFFFF);
    line->setAlpha(0.55);
    line->setY(starHelper::getYPos(100));
    addChild(line);

    // Slot 1 has its own face; every other slot number gets the second one.
    auto face = imageAt(slot == 1 ? "user10002" : "user10003", SPLASH_ATLAS, 140, 150);
    face->setScale(1.2);
    addChild(face);
    addChild(imageAt("nickname0000", REPORT_ATLAS, 320, 140));
    nameBox = imageAt("popUpText0000", REPORT_ATLAS, 320, 195);
    addChild(nameBox);
    addChild(imageAt("gender0000", REPORT_ATLAS, 320, 285));

    // hasRecord is tested first because record may be empty, and value() throws on anything but an
    // object. Just 1 means girl: a missing field, 0 or a stored 2 all give 0, boy.
    gender = hasRecord && int(BackendHelper::recordNumber(record->value("gender", json(0)))) == 1 ? 1 : 0;
    genderToggle = starHelper::getAnimation("genderBtn", REPORT_ATLAS, 30, false);
    genderToggle->stop();
    // The clip is stopped so that it rests on one frame. The frame number is the gender value
    // itself, 0 for boy and 1 for girl, and the click handlers rely on that too.
    genderToggle->setCurrentFrame(gender);
    genderToggle->setX(starHelper::getXPos(320));
    genderToggle->setY(starHelper::getYPos(340));
    addChild(genderToggle);
    // Two invisible touch areas lie over the one toggle picture, the second starting at its
    // middle. With the toggle at x 320 and 240 wide, they start at 320 and 440.
    for (int half = 0; half < 2; ++half) {
        auto area = std::make_shared<engine::display::Quad>(starHelper::getHDXPos(120), starHelper::getHDYPos(120));
        area->setAlpha(0);
        area->setX(genderToggle->x() + half * genderToggle->width() / 2);
        area->setY(genderToggle->y());
        addChild(area);
        onTouchEnd(area, half == 0 ? &PopUp::onGender1Clicked : &PopUp::onGender2Clicked);
    }

    if (universal) {
        userGrade = hasRecord ? int(BackendHelper::recordNumber(record->value("grade", json(0)))) : 0;
        // 0 stands for no grade, and a save refuses it. A stored 7 therefore shows no chosen box
        // and has to be picked again.
        if (userGrade < 1 || userGrade > 5) userGrade = 0;
        for (int g = 1; g <= 5; ++g) {
            auto box = GradeBox::create(g);
            // Grades 1 to 5 stand 120 units apart, at 230, 350, 470, 590 and 710.
            box->setX(starHelper::getXPos(230 + 120 * (g - 1)));
            box->setY(starHelper::getYPos(480));
            box->setChosen(g == userGrade);
            addChild(box);
            // A box's index is its grade less one; onGradeBoxClicked and traceOffers count on
            // this.
            gradeBoxes[std::size_t(g - 1)] = box;
            StarEventHelper::addTouchEventListener(
                box, StarEventHelper::ENDED, {scope(), [this, g](engine::display::TouchEvent&) { onGradeBoxClicked(g); }});
        }
    } else {
        // Other editions: the edition's session grade, "" giving none.
        userGrade = int(BackendHelper::recordNumber(json(SessionConstants::GRADE)));
    }

    saveBtn = starHelper::getButton(REPORT_ATLAS, "updateBtn0000", "updateBtn0000",
                                    hasRecord ? "Update Details" : "Start Game");
    saveBtn->setLabelFormat("dimboFWHD", starHelper::getHDYPos(25), 0xFFFFFF);
    saveBtn->setX(starHelper::getXPos(620));
    // The universal edition puts the button lower, since the row of grade boxes at 480 takes up
    // the space above it.
    saveBtn->setY(starHelper::getYPos(universal ? 620 : 560));
    addChild(saveBtn);
    onTouchEnd(saveBtn, &PopUp::onUpdateBtn);

    backBtn = starHelper::getButton(SPLASH_ATLAS, "backBtn0000", "backBtn0000");
    starHelper::setPivot(backBtn);
    backBtn->setX(starHelper::getXPos(80));
    backBtn->setY(starHelper::getYPos(700));
    addChild(backBtn);
    StarEventHelper::addTouchEventListener(backBtn, StarEventHelper::BUTTON,
                                           {scope(), [this](engine::display::TouchEvent&) { onBackClicked(); }});

    // placeNicknameField computes with this width of 400 and height of 40 as plain numbers, so a
    // change to either must be made there too.
    NativeInputText::Options field;
    field.prompt = "";
    field.colour = 0xFFFFFF;
    field.size = 40;
    field.font = "Arial";
    field.width = 400;
    field.height = 40;
    field.focus = true;
    field.limit = NICKNAME_LIMIT;
    field.multiLine = false;
    inputTF1 = NativeInputText::create(field);
    if (hasRecord) inputTF1->setText(BackendHelper::recordText(record->value("name", json(""))));
    // Needs both the field and nameBox to exist, as it measures the box to place the field.
    placeNicknameField();

    // The screen name carries the slot number, as in "Edit User 2", and not the child's name.
    engine::device::SessionAnalytics::current().screen(std::string(hasRecord ? "Edit User " : "Add User ") +
                                                       std::to_string(slot));
}

// Over the name box: its stage place in design units, scaled to fit the box; in the wide classes
// scaled back across and down so the letters keep their shape on screen.
void PopUp::placeNicknameField() {
    if (AppConstants::stageRef) AppConstants::stageRef->addChild(inputTF1);
    // Factors from stage units back to design units of 1024 by 768, the measure in which the field
    // is placed.
    const double toDesignX = 1024 / AppConstants::DEVICE_WIDTH, toDesignY = 768 / AppConstants::DEVICE_HEIGHT;
    const bool wide = AppConstants::aspectRatio == "16X9" || AppConstants::aspectRatio == "3X2";
    const double cx = wide ? toDesignX : 1, cy = wide ? toDesignY : 1;
    const double boxW = nameBox->width() * toDesignX, boxH = nameBox->height() * toDesignY;
    // Leaves 12 units free on each side and shrinks the field but never enlarges it. With cx at 1,
    // a box 324 wide gives (324 - 24) / 400 = 0.75, and from 424 upwards the result stays 1.
    const double fit = std::min(1.0, (boxW - 24) / (400 * cx));
    inputTF1->setScaleX(cx * fit);
    inputTF1->setScaleY(cy * fit);
    inputTF1->setX(nameBox->x() * toDesignX + 12);
    // Centres the scaled field in the box's height: with cy at 1, a fit of 0.75 and a box 60 high,
    // the field is 30 high and starts 15 below the box's top.
    inputTF1->setY(nameBox->y() * toDesignY + (boxH - 40 * cy * fit) / 2);
}

// Takes the field off its layer but keeps the pointer, unlike the destructor, which passes true.
void PopUp::removeNicknameField() {
    if (inputTF1) inputTF1->removeFromParent();
}

// The value and the frame change together: the save writes gender, while the child sees the frame.
void PopUp::onGender1Clicked() {
    if (locked) return;
    gender = 0;
    genderToggle->setCurrentFrame(0);
}

void PopUp::onGender2Clicked() {
    if (locked) return;
    gender = 1;
    genderToggle->setCurrentFrame(1);
}

// Expects a grade from 1 to 5, as it indexes the array with grade - 1 unchecked. All boxes are
// cleared before one is set, so touching the chosen grade again leaves it chosen.
void PopUp::onGradeBoxClicked(int grade) {
    if (locked) return;
    for (const auto& box : gradeBoxes)
        if (box) box->setChosen(false);
    if (const auto& box = gradeBoxes[std::size_t(grade - 1)]) box->setChosen(true);
    userGrade = grade;
}

void PopUp::traceOffers() const {
    PlayTrace* trace = PlayTrace::current();
    if (!trace) return;
    std::vector<PlayTrace::Offer> offered;
    if (nameBox) offered.push_back({"name", PlayTrace::stageCentre(*nameBox)});
    if (genderToggle) {
        const auto bounds = genderToggle->getBounds(nullptr);
        // The two halves are offered at a quarter and three quarters of the toggle's width: with x
        // 320 and width 240, at 380 and 500.
        const double y = bounds.y + bounds.height / 2;
        offered.push_back({"boy", {bounds.x + bounds.width / 4, y}});
        offered.push_back({"girl", {bounds.x + bounds.width * 3 / 4, y}});
    }
    // The grade is worked out from the element's address, so box must stay a reference into the
    // array; a copy would have an unrelated address. Index 2 gives "grade 3".
    for (const auto& box : gradeBoxes)
        if (box) offered.push_back({"grade " + std::to_string(&box - gradeBoxes.data() + 1), PlayTrace::stageCentre(*box)});
    if (saveBtn) offered.push_back({"save", PlayTrace::stageCentre(*saveBtn)});
    if (backBtn) offered.push_back({"back", PlayTrace::stageCentre(*backBtn)});
    trace->offers("form slot " + std::to_string(slot), offered);
}

void PopUp::showMessage(const char* text) {
    // One of the form's own messages, never what was typed.
    if (PlayTrace* trace = PlayTrace::current()) trace->say("form message \"" + std::string(text) + "\"");
    // The earlier message goes first, so repeated failed saves do not stack texts on each other.
    if (message) message->removeFromParent(true);
    message = starHelper::getTextField(400, 30, text, 13, "dimboFW");
    message->setColor(0xFF0000);
    // Compares the characters, not the pointers, because text is a plain C string.
    const bool nameMessage = text == std::string(NAME_MESSAGE);
    // Under the fields, in the graded editions.
    message->setX(starHelper::getXPos(490));
    message->setY(starHelper::getYPos(585));
    if (AppConstants::isUniversal) {
        // Right under the nickname box or the grade boxes: they keep their size while the wide
        // classes' stage is lower, so a design place would put the message over them there.
        const engine::display::DisplayObject& above =
            nameMessage ? static_cast<const engine::display::DisplayObject&>(*nameBox) : *gradeBoxes[0];
        message->setX(starHelper::getXPos(nameMessage ? 490 : 530));
        // The sum is in stage units: a box at 195 that is 60 high and a message 30 high give 195 +
        // 60 + 15 = 270. gradeBoxes[0] can be used because build fills the array when isUniversal
        // is set.
        message->setY(above.y() + above.height() + message->boxHeight() / 2);
    }
    addChild(message);
}

std::string PopUp::nickname() const {
    // Blanks before and after the name are taken off (ASCII white space, the no-break space and
    // the ideographic space): a name of blanks alone would show as nothing on the name plate.
    static constexpr std::string_view BLANKS[] = {" ", "\t", "\n", "\r", "\f", "\v", "\xC2\xA0", "\xE3\x80\x80"};
    std::string_view text = inputTF1 ? std::string_view(inputTF1->text()) : std::string_view();
    // Passes repeat until one cuts nothing, since removing one kind of blank can uncover another.
    // "\t Ann" loses the tab in the first pass and the space in the second, and the third ends the
    // loop. Each blank is matched whole, so no multi-byte character is cut in half; blanks inside
    // the name stay.
    for (bool cut = true; cut;) {
        cut = false;
        for (std::string_view blank : BLANKS) {
            if (text.starts_with(blank)) text.remove_prefix(blank.size()), cut = true;
            if (text.ends_with(blank)) text.remove_suffix(blank.size()), cut = true;
        }
    }
    return std::string(text);
}

void PopUp::onUpdateBtn() {
    if (locked) return;
    const std::string nickname = this->nickname();
    // With both missing, the name message is the one shown. This check comes before the lock, so
    // the child can correct the input and press again.
    if (nickname.empty() || userGrade == 0) {
        showMessage(nickname.empty() ? NAME_MESSAGE : GRADE_MESSAGE);
        return;
    }
    locked = true;
    // The player record and what goes with it (the push tags, the backend record, the files
    // the start of play makes) are one save: a run stopped in the middle keeps all or none.
    engine::store::StoreCommit save("player form");
    (slot == 1 ? AppConstants::user1 : AppConstants::user2) = nickname;
    // Must run before the field is removed and the event is sent: it reads the nickname again, and
    // the listeners go on with the ids set here.
    addUserData();
    removeNicknameField();
    dispatchEventWith(UPDATE_PRESSED);
    // Comes after the dispatch, so the listeners' writes are inside the save; an exception on the
    // way skips it.
    save.commit();
}

void PopUp::addUserData() {
    const std::string key = PlayStartHelper::playerKey(slot);
    const std::string nickname = this->nickname();
    // Storage is asked again instead of trusting hasRecord, which dates from when the form was
    // built.
    auto stored = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, key);
    if (stored && stored->is_object()) {
        // An edit starts from the whole stored record and replaces three fields, so the id, scores
        // and counters survive. It returns before the push tags and the backend record, which are
        // for new players.
        json record = *stored;
        record["name"] = nickname;
        record["gender"] = gender;
        record["grade"] = userGrade;
        SessionConstants::SID = BackendHelper::recordText(record.value("SID", json("")));
        LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, key, record);
        return;
    }
    // newPlayerId takes a time stamp of its own, so the one inside the id can differ from this
    // field.
    const std::string timestamp = FWHelper::getTimeStamp();
    const std::string sid = newPlayerId();
    json record = {{"name", nickname},
                   {"gender", gender},
                   {"grade", userGrade},
                   {"timestamp", timestamp},
                   {"date", FWHelper::getCurDate()},
                   {"bestscore", slot == 1 ? AppConstants::bestScore1 : AppConstants::bestScore2},
                   {"SID", sid},
                   {"isFirstTime", true},
                   {"session_time", 0},
                   {"longest_session_time", 0},
                   {"total_time", 0},
                   {"globalCoins", 0},
                   {"levelsAttempted", 0},
                   {"levelsPlayed", 0},
                   {"itemsPlayed", 0},
                   {"itemsCorrect", 0},
                   {"zephlocoinsused", 0},
                   {"zephlotimesplayed", 0},
                   {"lastRecoGiven", ""}};
    (slot == 1 ? AppConstants::SID1 : AppConstants::SID2) = sid;
    // The slot's counters start from the new record, not from a player reset earlier in the run.
    (slot == 1 ? AppConstants::levelsAttempted1 : AppConstants::levelsAttempted2) = 0;
    (slot == 1 ? AppConstants::levelsPlayed1 : AppConstants::levelsPlayed2) = 0;
    (slot == 1 ? AppConstants::itemsPlayed1 : AppConstants::itemsPlayed2) = 0;
    SessionConstants::SID = sid;
    // Stored before the two calls below, which are given the key and not the record.
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, key, record);
    SessionConstants::updateStudentData(key);
    PushHelper::updateTags(key, PushHelper::REGISTERED);

    // The backend record names the new player's own grade (set a moment later for play anyway).
    AppConstants::setGradeData(userGrade);
    auto app = LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY).value_or(json::object());
    // A field absent from the app data becomes nullopt, which keeps it distinct from a field that
    // holds an empty text.
    auto appText = [&app](const char* field) -> backend::Text {
        if (!app.is_object() || !app.contains(field)) return std::nullopt;
        return BackendHelper::recordText(app[field]);
    };
    BackendPlayerVO player;
    player.id = sid;
    player.pnid = appText("pnToken");
    player.OS = appText("OS");
    player.game_name = AppConstants::CURRENT_APP;
    player.game_ver = AppKeys::VERSION;
    player.pfid = SessionConstants::PFID;
    player.sessionid = SessionConstants::SESSION_ID;
    player.playerid = sid;
    player.deviceid = appText("deviceID");
    player.player = std::to_string(slot);
    player.gender = gender == 1 ? "F" : "M";
    // At sign-up both grades are the one just chosen.
    player.signupgrade = std::to_string(userGrade);
    player.curgrade = std::to_string(userGrade);
    player.times_opened = "0";
    player.last_logged_time = appText("last_logged_time");
    player.user_creation_timestamp = FWHelper::getISODate(FWHelper::getGMTTimeStamp());
    player.first_launch_timestamp = appText("first_launch_timestamp");
    player.device = engine::device::DeviceInfo::osDescription();
    player.total_time = "0";
    player.longest_session_time = "0";
    player.logNum = 1;
    player.saveQueued();
    BackendHelper::postLog(BackendHelper::PLAYER_LOG_SUFFIX, player.getObject());
}

void PopUp::onBackClicked() {
    if (locked) return;
    // Set before the animation starts, so a second press or a save during the pop is ignored. The
    // nickname field stays in place until the animation's callback runs.
    locked = true;
    FWHelper::addPopAnim(backBtn, {scope(), [this] {
        removeNicknameField();
        dispatchEventWith(CANCEL_PRESSED);
    }});
}

}  // namespace zumora
