#include "modules/fungame/RunTrace.h"
#include "modules/fungame/Visit.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"
#include "engine/display/CustomEvent.h"
#include "engine/loop/FrameTask.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/Constants.h"

namespace zumora::fungame {

using nlohmann::json;

namespace {

// What the host knows of a player: the coins it handed in or last heard, and the best score.
struct Known {
    long long coins = 0;
    long long bestscore = 0;
};

struct State {
    // The baseline for close(): written when the players are set up and again at each report.
    std::map<std::string, Known> known;  // by player id
    bool closed = false;
};

State& state() {
    static State s;
    return s;
}

// What lives from one visit to the next: the lifetime, the two clocks and the frame step.
struct Running {
    std::unique_ptr<engine::anim::Scope> life = std::make_unique<engine::anim::Scope>();
    std::shared_ptr<engine::anim::Juggler> clock = engine::anim::Juggler::create();
    std::shared_ptr<engine::anim::Juggler> freeClock = engine::anim::Juggler::create();
    double lastMs = 0;
    // Takes itself off the frames once the visit has closed (never destroyed inside its step).
    engine::loop::FrameTask frames{engine::loop::FramePhase::Animation, [] {
        // One step moves both clocks in seconds and the shell in milliseconds, all by the same
        // time difference.
        Running& r = running();
        if (state().closed) return false;
        double now = engine::core::Clock::current().nowMs();
        // A clock that was set back gives a step of 0 rather than a negative one.
        double ms = std::max(0.0, now - r.lastMs);
        r.lastMs = now;
        r.clock->advanceTime(ms / 1000);
        r.freeClock->advanceTime(ms / 1000);
        // The local copy holds the shell through its own step, even if Constants lets go of it
        // meanwhile.
        if (auto shell = Constants::engineRef) shell->advance(ms);
        // Asked again because the step itself may have closed the visit.
        return !state().closed;
    }};
    static Running& running();
};

Running& Running::running() {
    static Running r;
    return r;
}

// The host's entry of one player, checked: an id of text and coins as a count.
std::optional<PlayerRecord> fromEntry(const json* entry) {
    if (!entry || entry->is_null()) return std::nullopt;
    const json* id = entry->is_object() && entry->contains("playerid") ? &(*entry)["playerid"] : nullptr;
    if (!id || !id->is_string() || id->get<std::string>().empty()) {
        engine::core::Trace::log("fungame", "a player entry without an id is left out");
        return std::nullopt;
    }
    auto coins = entry->contains("coins") ? PlayerRecord::count((*entry)["coins"]) : std::nullopt;
    if (!coins) engine::core::Trace::log("fungame", "a player entry's coins are not a count; taken as 0");
    std::string name = entry->contains("playername") && (*entry)["playername"].is_string()
                           ? (*entry)["playername"].get<std::string>() : std::string();
    // Starts from the stored record, so that boosts and best score survive, then overwrites the
    // id, name and coins with the host's.
    PlayerRecord record = PlayerRecord::load(id->get<std::string>()).value_or(PlayerRecord{});
    record.playerid = id->get<std::string>();
    record.playername = std::move(name);
    record.coins = coins.value_or(0);
    return record;
}

// The fresh record is not saved here; it reaches the store only if the caller saves it.
PlayerRecord recordOf(const std::string& id) {
    auto record = PlayerRecord::load(id);
    if (record) return *record;
    PlayerRecord made;  // gone from the store behind the side game's back: start again
    made.playerid = id;
    return made;
}

bool pay(bool boost) {
    if (Constants::CUR_PLAYER.empty()) return false;
    PlayerRecord record = Visit::current();
    if (record.coins - PlayerRecord::PRICE < 0) return false;
    record.coins -= PlayerRecord::PRICE;
    if (boost) record.boost = std::min(record.boost + 1, PlayerRecord::MAX_COUNT);
    record.save();
    RunTrace::tell("paid " + std::to_string(PlayerRecord::PRICE) + (boost ? " for a boost" : " for a run") + " coins " +
                   std::to_string(record.coins) + " boosts " + std::to_string(record.boost));
    return true;
}

}  // namespace

// The state is renewed before the frames wake, as the step would leave at once if it still read
// closed. Setting lastMs to now keeps the time between two visits out of the first step.
void Visit::begin() {
    Running& r = Running::running();
    state() = State{};
    r.life->end();
    r.life = std::make_unique<engine::anim::Scope>();
    r.clock->killAll();
    r.freeClock->killAll();
    r.lastMs = engine::core::Clock::current().nowMs();
    r.frames.wake();
}

// begin() and reset() replace the scope object, so this reference must not be kept from one visit
// to the next. The two jugglers stay the same objects and are only emptied.
engine::anim::Scope& Visit::scope() { return *Running::running().life; }
engine::anim::Juggler& Visit::clock() { return *Running::running().clock; }
engine::anim::Juggler& Visit::freeClock() { return *Running::running().freeClock; }

bool Visit::setPlayerConfig(const json* player1, const json* player2) {
    State& s = state();
    s.known.clear();
    auto one = fromEntry(player1);
    auto two = fromEntry(player2);
    // Both entries would share one stored record, so player 1 keeps it and player 2 counts as
    // absent.
    if (one && two && one->playerid == two->playerid) {
        engine::core::Trace::log("fungame", "both player entries have one id; player 2 is left out");
        two.reset();
    }
    Constants::PLAYER1 = one ? one->playerid : "";
    Constants::PLAYER2 = two ? two->playerid : "";
    for (auto* record : {&two, &one}) {
        if (!*record) continue;
        (*record)->save();
        // What the host handed in counts as already heard, so a visit without changes sends
        // nothing on the way out.
        s.known[(*record)->playerid] = {(*record)->coins, (*record)->bestscore};
    }
    Constants::CUR_PLAYER = one ? Constants::PLAYER1 : Constants::PLAYER2;
    return !Constants::CUR_PLAYER.empty();
}

PlayerRecord Visit::current() { return recordOf(Constants::CUR_PLAYER); }

// Each payment reaches the host at once: a window closed, a kill or a crash right after it
// leaves the host's coins and the side game's agreeing (no boost or play for free).
bool Visit::payForPlay() {
    if (!pay(false)) return false;
    sendProgress();
    return true;
}

bool Visit::payForBoost() {
    if (!pay(true)) return false;
    sendProgress();
    return true;
}

bool Visit::useBoost(bool heroHit, int heroBoost) {
    if (heroHit || heroBoost != 0 || Constants::CUR_PLAYER.empty()) return false;
    PlayerRecord record = current();
    if (record.boost < 1) return false;
    --record.boost;
    record.save();
    RunTrace::tell("boost boosts " + std::to_string(record.boost));
    return true;
}

bool Visit::boostButtonTouchable() { return !Constants::CUR_PLAYER.empty() && current().boost > 0; }

void Visit::updateBestScore(long long score) {
    if (Constants::CUR_PLAYER.empty()) return;
    PlayerRecord record = current();
    if (score <= record.bestscore) return;
    record.bestscore = std::min(score, PlayerRecord::MAX_COUNT);
    record.save();
    // A new best reaches the host as it is set, as a payment does.
    sendProgress();
}

void Visit::sendProgress() {
    State& s = state();
    json result = json::object();
    for (auto [key, id] : {std::pair{"playerObj1", &Constants::PLAYER1}, std::pair{"playerObj2", &Constants::PLAYER2}}) {
        if (id->empty()) continue;
        PlayerRecord record = recordOf(*id);
        result[key] = record.toJson();
        s.known[*id] = {record.coins, record.bestscore};
        RunTrace::tell(std::string("handed back player ") + (id == &Constants::PLAYER1 ? "1" : "2") + " coins " +
                       std::to_string(record.coins) + " best " + std::to_string(record.bestscore));
    }
    if (!Constants::stage) return;
    engine::display::CustomEvent event("setProgress", result);
    Constants::stage->dispatchEvent(event);
}

void Visit::handBackAfterCrash() { sendProgress(); }

void Visit::close() {
    State& s = state();
    if (s.closed) return;
    // Set before anything else, so that a call to close() from one of the handlers below returns
    // at once.
    s.closed = true;
    bool changed = false;
    for (const auto& [id, known] : s.known) {
        // Compared with the store rather than with a copy in memory, since each payment and score
        // is saved there directly.
        PlayerRecord record = recordOf(id);
        changed = changed || record.coins != known.coins || record.bestscore != known.bestscore;
    }
    Assets::disposeAll();
    if (changed) sendProgress();
    Running& r = Running::running();
    // Ends the visit's scope and tweens before "onComplete", so none of them is still running when
    // the host takes over.
    r.life->end();
    r.clock->killAll();
    r.freeClock->killAll();
    // Held: the host's handler empties its displays inside this dispatch.
    auto shell = Constants::engineRef;
    if (auto stage = Constants::stage) stage->dispatchEventWith("onComplete");
    // The host may begin a new visit from inside "onComplete", which clears closed; the shell is
    // then left running for it.
    if (shell && state().closed) {
        if (auto level = shell->state()) {
            // Taken off the shell first, so the shell no longer points at the level while that is
            // destroyed. The local variable keeps the level alive until then.
            shell->setState(nullptr);
            level->destroy();
        }
        shell->stop();
    }
}

bool Visit::closed() { return state().closed; }

// Like begin(), but it neither sets the time nor wakes the frames, so no visit starts.
void Visit::reset() {
    state() = State{};
    Running& r = Running::running();
    r.life->end();
    r.life = std::make_unique<engine::anim::Scope>();
    r.clock->killAll();
    r.freeClock->killAll();
}

namespace {
// Here rather than beside the constants: nothing else of that file is sure to be linked in.
[[maybe_unused]] const bool constantsReset =
    engine::core::RunState::add("side-game constants", engine::core::RunState::Depth::Game, [] { Constants::reset(); });
// Evaluated for its side effect, like the one above: it hands Visit::reset to RunState.
[[maybe_unused]] const bool visitReset =
    engine::core::RunState::add("side-game visit", engine::core::RunState::Depth::Game, [] { Visit::reset(); });
}  // namespace

}  // namespace zumora::fungame
