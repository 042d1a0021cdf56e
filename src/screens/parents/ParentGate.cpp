#include "screens/parents/ParentGate.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Settings.h"
#include "view/display/StarEventHelper.h"
#include "frame/PlayTrace.h"
#include "view/display/starHelper.h"

namespace zumora {

using engine::anim::Juggler;
using engine::anim::Property;

namespace {

constexpr const char* ATLAS = "ReportCardAssets";

int yearSetting(const char* key, int fallback) {
    const std::string text = engine::core::Settings::get(key);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

int currentYear() {
    std::time_t seconds = static_cast<std::time_t>(std::floor(engine::core::Clock::current().epochMs() / 1000));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 1970;
    return local.tm_year + 1900;
}

}  // namespace

std::pair<int, int> ParentGate::acceptedYears() {
    const int year = currentYear();
    return {yearSetting(FIRST_YEAR_SETTING, year - OLDEST_AGE), yearSetting(LAST_YEAR_SETTING, year - YOUNGEST_AGE)};
}

std::shared_ptr<ParentGate> ParentGate::create() {
    std::shared_ptr<ParentGate> gate(new ParentGate());
    gate->build();
    return gate;
}

bool ParentGate::isAcceptedYear(std::string_view entry) {
    if (entry.size() != 4) return false;
    int year = 0;
    auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), year);
    if (error != std::errc() || end != entry.data() + entry.size()) return false;
    const auto [first, last] = acceptedYears();
    return year >= first && year <= last;
}

double ParentGate::digitAdvance(int digit) {
    double step = 38;
    if (digit == 0) step += 10;
    if (digit == 4) step += 5;
    if (digit == 1 || digit == 7) step -= 3;
    return step;
}

void ParentGate::build() {
    buildPanel();
    auto text = starHelper::getImage("PGText0000", ATLAS);
    text->setX(starHelper::getHDXPos(120));
    text->setY(starHelper::getHDYPos(50));
    text->setTouchable(false);
    panel->addChild(text);

    for (int digit = 0; digit <= 9; ++digit) {
        auto key = std::make_shared<engine::display::DisplayObjectContainer>();
        key->setName("Button" + std::to_string(digit));
        key->addChild(starHelper::getImage("numberButton0000", ATLAS));
        auto face = starHelper::getImage("numbers000" + std::to_string(digit), ATLAS);
        face->setX(starHelper::getHDXPos(40));
        face->setY(starHelper::getHDYPos(30));
        key->addChild(face);
        starHelper::setPivot(key);
        key->setX(starHelper::getHDXPos(150 + 125 * (digit % 5)));
        key->setY(starHelper::getHDYPos(340 + 125 * (digit / 5)));
        panel->addChild(key);
        keys[std::size_t(digit)] = key;
        StarEventHelper::addTouchEventListener(key, StarEventHelper::BUTTON,
                                               {scope(), [this, digit](engine::display::TouchEvent&) { onKey(digit); }});
    }

    entryRow = std::make_shared<engine::display::DisplayObjectContainer>();
    entryRow->setX(starHelper::getHDXPos(420));
    entryRow->setY(starHelper::getHDYPos(180));
    panel->addChild(entryRow);
}

void ParentGate::onKey(int digit) {
    if (isLeaving() || digit < 0 || digit > 9) return;
    auto picture = starHelper::getImage("numbers000" + std::to_string(digit), ATLAS);
    picture->setX(offset);
    entryRow->addChild(picture);
    offset += starHelper::getHDXPos(digitAdvance(digit));
    digits.push_back(char('0' + digit));
    PlayTrace* trace = PlayTrace::current();
    if (trace) trace->say("gate digits " + std::to_string(digits.size()));
    if (digits.size() != 4) return;
    if (isAcceptedYear(digits)) {
        if (trace) trace->say("gate open");
        leave(ON_SUCCESS);
    } else {
        if (trace) trace->say("gate shake");
        shake();
    }
}

void ParentGate::arrived() {
    PlayTrace* trace = PlayTrace::current();
    if (!trace) return;
    std::vector<PlayTrace::Offer> offered;
    for (int digit = 0; digit <= 9; ++digit)
        if (const auto& key = keys[std::size_t(digit)]) offered.push_back({std::to_string(digit), PlayTrace::stagePoint(*key)});
    if (cross) offered.push_back({"cross", PlayTrace::stagePoint(*cross)});
    trace->offers("gate", offered);
}

void ParentGate::onCross() {
    if (PlayTrace* trace = PlayTrace::current(); trace && !isLeaving()) trace->say("gate closed");
    leave(ON_CROSS);
}

void ParentGate::shake() {
    // Around the place the panel stood at the fourth digit; the entry clears when it ends.
    const double x = panel->x(), swing = starHelper::getHDXPos(30);
    Juggler::main()
        .tween(panel, SHAKE_SECONDS)
        ->animate(Property::X, x + swing)
        .onComplete([this, x, swing] {
            Juggler::main()
                .tween(panel, SHAKE_SECONDS)
                ->animate(Property::X, x - swing)
                .onComplete([this, x] {
                    Juggler::main()
                        .tween(panel, SHAKE_SECONDS)
                        ->animate(Property::X, x)
                        .onComplete([this] { clearEntry(); })
                        .tieTo(scope());
                })
                .tieTo(scope());
        })
        .tieTo(scope());
}

void ParentGate::clearEntry() {
    digits.clear();
    offset = 0;
    entryRow->removeChildren(0, -1, true);
}

}  // namespace zumora
