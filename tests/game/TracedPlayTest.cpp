// A bot plays bin/zumora from the trace alone, as a shell script written apart from the game
// would: it runs the game headless on a script, reads the --trace-screens lines of that run and
// writes the script's next steps from them (where the bubbles stand, which are right, where a
// drop answers, the order wanted, the bonus coins, the buttons offered), then runs it again
// from the same data folder and seed. Each visit starts from what the visit before stored.
// At the end the storage is checked against what the trace said.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AppFolders.h"
#include "engine/store/LocalStore.h"
#include "model/LocalStorage.h"
#include "model/ProgressDocument.h"
#include "model/ProgressProxy.h"
#include "support/OutputDirs.h"
#include "support/Shell.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kRuntime = ZUMORA_RUNTIME_DIR;

bool startsWith(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

// ---- reading the trace's lines ----

struct Place {
    double x = 0, y = 0;
};

std::string at(Place p) { return std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(p.y))); }

// "x,y" -> a place.
Place readPlace(const std::string& text) {
    const auto comma = text.find(',');
    return {std::stod(text.substr(0, comma)), std::stod(text.substr(comma + 1))};
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t bar; (bar = line.find(" | ", from)) != std::string::npos; from = bar + 3)
        parts.push_back(line.substr(from, bar - from));
    parts.push_back(line.substr(from));
    return parts;
}

// "HEAD | NAME @ x,y | ...": the head and the places by name.
struct Offers {
    std::string head;
    std::vector<std::pair<std::string, Place>> offered;
    std::optional<Place> find(const std::string& prefix) const {
        for (const auto& [name, place] : offered)
            if (startsWith(name, prefix)) return place;
        return std::nullopt;
    }
};

Offers readOffers(const std::string& line) {
    const auto parts = split(line);
    Offers out{parts[0], {}};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto sign = parts[i].rfind(" @ ");
        out.offered.emplace_back(parts[i].substr(0, sign), readPlace(parts[i].substr(sign + 3)));
    }
    return out;
}

// "question IID MECHANIC "TEXT" [line ...] [order "A" "B" ...] | VALUE[*][ = N] @ x,y[ -> x,y] ...".
struct Bubble {
    std::string value;
    bool right = false;
    std::optional<double> judgedBy;
    Place place;
    std::optional<Place> drop;
};
struct Question {
    std::string item, mechanic;
    std::vector<std::string> order;
    std::vector<Bubble> bubbles;
};

// The quoted texts of a head from pos on.
std::vector<std::string> quotedFrom(const std::string& text, std::size_t pos) {
    std::vector<std::string> out;
    while ((pos = text.find('"', pos)) != std::string::npos) {
        std::string word;
        for (++pos; pos < text.size() && text[pos] != '"'; ++pos) {
            if (text[pos] == '\\' && pos + 1 < text.size()) ++pos;
            word += text[pos];
        }
        out.push_back(word);
        ++pos;
    }
    return out;
}

Question readQuestion(const std::string& line) {
    const auto parts = split(line);
    Question q;
    std::istringstream head(parts[0]);
    std::string word;
    head >> word >> q.item >> q.mechanic;
    if (const auto order = parts[0].find("\" order \""); order != std::string::npos)
        q.order = quotedFrom(parts[0], order + 8);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::string text = parts[i];
        Bubble b;
        if (const auto arrow = text.rfind(" -> "); arrow != std::string::npos) {
            b.drop = readPlace(text.substr(arrow + 4));
            text = text.substr(0, arrow);
        }
        const auto sign = text.rfind(" @ ");
        b.place = readPlace(text.substr(sign + 3));
        text = text.substr(0, sign);
        if (const auto equal = text.rfind(" = "); equal != std::string::npos) {
            b.judgedBy = std::stod(text.substr(equal + 3));
            text = text.substr(0, equal);
        }
        if (!text.empty() && text.back() == '*') {
            b.right = true;
            text.pop_back();
        }
        b.value = text;
        q.bubbles.push_back(b);
    }
    return q;
}

// The script steps that answer the question right at the first try, from its line alone.
std::string answer(const Question& q) {
    std::string steps;
    if (q.mechanic == "Sorting") {
        std::vector<bool> used(q.bubbles.size(), false);
        for (const std::string& value : q.order)
            for (std::size_t i = 0; i < q.bubbles.size(); ++i)
                if (!used[i] && q.bubbles[i].value == value) {
                    used[i] = true;
                    steps += "tap " + at(q.bubbles[i].place) + "\nwait 300\n";
                    break;
                }
    } else if (q.mechanic == "LinePop") {
        // Last placed first: the demonstration hand may be carrying the first one, and the
        // first touch sends it home.
        for (auto b = q.bubbles.rbegin(); b != q.bubbles.rend(); ++b)
            if (b->drop) steps += "drag " + at(b->place) + " " + at(*b->drop) + " 6\nwait 600\n";
    } else if (q.mechanic == "DragPop") {
        // Each bubble onto its twin: the other bubble judged by the same number.
        std::vector<bool> paired(q.bubbles.size(), false);
        for (std::size_t i = q.bubbles.size(); i-- > 0;) {
            if (paired[i] || !q.bubbles[i].judgedBy) continue;
            for (std::size_t j = 0; j < i; ++j)
                if (!paired[j] && q.bubbles[j].judgedBy &&
                    std::fabs(*q.bubbles[j].judgedBy - *q.bubbles[i].judgedBy) < 1e-9) {
                    paired[i] = paired[j] = true;
                    steps += "drag " + at(q.bubbles[i].place) + " " + at(q.bubbles[j].place) + " 6\nwait 600\n";
                    break;
                }
        }
    } else {
        // The tap mechanics: every right bubble where it stands.
        for (const Bubble& b : q.bubbles)
            if (b.right) steps += "tap " + at(b.place) + "\nwait 300\n";
    }
    return steps;
}

// The lines that say what is on the screen now (the others tell of what happened, such as a
// payment, or of what the game told its host on the way out when the script ended).
bool tellsTheScreen(const std::string& line) {
    for (const char* kind : {"home |", "form ", "map page ", "levels page ", "question ", "bonus ", "level end ",
                             "scorecard ", "gate", "parents |", "sidegame popup ", "sidegame tutorial ", "sidegame run ",
                             "sidegame pickup ", "sidegame knocked "})
        if (startsWith(line, kind)) return true;
    return false;
}

// ---- the bot ----

class TraceBot {
public:
    explicit TraceBot(fs::path folder) : folder(std::move(folder)) {}

    // Plays one visit from the data folder as the last visit left it; false when the bot found
    // nothing to do for maxRuns runs in a row or the game failed.
    bool play(const std::function<std::optional<std::string>(const std::vector<std::string>&, std::size_t)>& decide,
              const std::function<bool(const std::vector<std::string>&)>& done, int maxRuns = 80) {
        script = "wait 2500\n";
        lines.clear();
        seen = 0;
        for (int runs = 0; runs < maxRuns; ++runs) {
            if (!run()) return false;
            if (done(lines)) {
                fs::remove_all(folder / "base");
                fs::copy(folder / "data", folder / "base", fs::copy_options::recursive);
                return true;
            }
            // The screen as the run left it: the last new line that tells of it.
            std::optional<std::string> steps;
            for (std::size_t i = lines.size(); i-- > seen;)
                if (tellsTheScreen(lines[i])) {
                    steps = decide(lines, i);
                    break;
                }
            seen = lines.size();
            script += steps ? *steps : "wait 1000\n";
        }
        return false;
    }

    std::vector<std::string> lines;  // the trace of the last run
    std::string script;              // the visit's script so far

private:
    bool run() {
        // Every run of a visit starts from the same stored data, so it replays the same play.
        fs::remove_all(folder / "data");
        if (fs::exists(folder / "base")) fs::copy(folder / "base", folder / "data", fs::copy_options::recursive);
        std::ofstream(folder / "play.script") << script;
        const std::string command = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                    (kRuntime / "zumora").string() + "' --headless --script play.script --trace-screens" +
                                    " --seed 7 --data-dir data 2>/dev/null";
        const testsupport::ShellRun shell = testsupport::runShell(command);
        if (shell.status != 0) return false;
        lines.clear();
        std::istringstream in(shell.output);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (seen > lines.size()) seen = 0;
        return true;
    }

public:
    std::size_t seen = 0;

private:
    fs::path folder;
};

std::size_t countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& line : lines) n += startsWith(line, prefix);
    return n;
}

std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (startsWith(line, prefix)) out.push_back(line);
    return out;
}

}  // namespace

TEST(TracedPlay, ABotPlaysEveryMechanicTheBonusTheGateAndTheSideGameFromTheTraceAlone) {
    const fs::path folder = testsupport::scratchDir() / "traced-play" / std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    TraceBot bot(folder);

    // 1. A new player: the form's own message for a missing name, then the name and Save.
    auto addPlayer = [&](const std::vector<std::string>& lines, std::size_t i) -> std::optional<std::string> {
        const std::string& line = lines[i];
        if (startsWith(line, "home |")) return "tap " + at(*readOffers(line).find("slot 1 empty")) + "\nwait 1500\n";
        if (startsWith(line, "form message ")) return "type Ada\nwait 300\ntap " + at(*readOffers(lines[i - 1]).find("save")) + "\nwait 2500\n";
        if (startsWith(line, "form slot 1 |")) return "tap " + at(*readOffers(line).find("save")) + "\nwait 300\n";
        return std::nullopt;
    };
    ASSERT_TRUE(bot.play(addPlayer, [](const auto& lines) { return countStarting(lines, "map page ") > 0; })) << bot.script;
    EXPECT_EQ(countStarting(bot.lines, "form message \"Please enter your name\""), 1u);
    for (const auto& line : bot.lines) EXPECT_EQ(line.find("Ada"), std::string::npos) << "a nickname in the trace: " << line;

    // The sorting and skip-counting levels come late in their domains: the child is taken to
    // have got that far.
    {
        zumora::ProgressDocument progress;
        const fs::path file = folder / "base/User1/Grade - 5/progress.xml";
        ASSERT_TRUE(progress.load(file, zumora::ProgressDocument::Kind::PlayerCopy, 1, "Grade - 5"));
        for (auto [domain, level] : {std::pair{"Fractions", "Order Fractions"}, {"Factors, Multiples and Patterns", "Prime Grid"}}) {
            auto node = progress.firstLevel(domain, level);
            ASSERT_TRUE(node) << level;
            zumora::ProgressDocument::setChildText(node, "status", zumora::ProgressProxy::UNLOCKED);
        }
        ASSERT_TRUE(progress.save(file));
    }

    // 2. One level of each mechanic, from home through the map and the list, every question
    // answered from its line, every bonus coin popped; the equal pairs' card goes on by Next.
    struct Level {
        std::string domain, level;
        bool next = false;
    };
    const std::vector<Level> levels = {{"Big Numbers and Rounding", "Decimal Digit Values", true},
                                       {"Multi-Digit Multiplication", "Multiply by Tens and Hundreds"},
                                       {"Fractions and Mixed Numbers", "Order Fractions"},
                                       {"Decimals", "Thousandths on a Line"},
                                       {"Factors, Multiples and Primes", "Prime Grid"}};
    std::vector<std::string> ends, cards, mechanics;
    std::size_t bonusPops = 0;
    for (const Level& target : levels) {
        bool nextUsed = false;
        std::set<std::string> tapped;  // bonus coins already tapped
        auto playLevel = [&](const std::vector<std::string>& lines, std::size_t i) -> std::optional<std::string> {
            const std::string& line = lines[i];
            if (startsWith(line, "home |")) return "tap " + at(*readOffers(line).find("slot 1 player")) + "\nwait 2500\n";
            if (startsWith(line, "map page ") || startsWith(line, "levels page ")) {
                const Offers o = readOffers(line);
                const std::string& name = startsWith(line, "map") ? target.domain : target.level;
                for (const auto& [shown, place] : o.offered)
                    if (shown == name) return "tap " + at(place) + "\nwait 2500\n";
                if (auto next = o.find("next")) return "tap " + at(*next) + "\nwait 1500\n";
                return std::nullopt;
            }
            if (startsWith(line, "question ")) {
                const std::string steps = answer(readQuestion(line));
                return steps.empty() ? std::nullopt : std::optional(steps + "wait 2500\n");
            }
            if (startsWith(line, "bonus ")) {
                // Every coin up and not yet tapped, popped where the trace put it.
                std::string steps;
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    if (!startsWith(lines[k], "bonus coin ")) continue;
                    const std::string number = lines[k].substr(11, lines[k].find(' ', 11) - 11);
                    if (!tapped.insert(number).second) continue;
                    steps += "tap " + at(readPlace(lines[k].substr(lines[k].find(" @ ") + 3))) + "\nwait 60\n";
                }
                return steps.empty() ? std::nullopt : std::optional(steps);
            }
            if (startsWith(line, "scorecard ")) {
                const Offers o = readOffers(line);
                if (target.next && !nextUsed && o.find("Next")) {
                    nextUsed = true;
                    return "tap " + at(*o.find("Next")) + "\nwait 4000\n";
                }
                return "tap " + at(*o.find("Menu")) + "\nwait 2500\n";
            }
            return std::nullopt;
        };
        auto finished = [&](const std::vector<std::string>& lines) {
            // Back on the level list after the last score card.
            std::size_t cardsSeen = 0;
            for (const auto& line : lines) {
                if (startsWith(line, "scorecard ")) ++cardsSeen;
                if (startsWith(line, "levels page ") && cardsSeen == (target.next ? 2u : 1u)) return true;
            }
            return false;
        };
        ASSERT_TRUE(bot.play(playLevel, finished)) << target.level << "\n" << bot.script;
        for (const auto& line : starting(bot.lines, "level end ")) ends.push_back(line);
        for (const auto& line : starting(bot.lines, "scorecard ")) cards.push_back(line);
        for (const auto& line : starting(bot.lines, "question ")) mechanics.push_back(readQuestion(line).mechanic);
        bonusPops += countStarting(bot.lines, "bonus pop ");
    }
    // Every question right at the first try, in every mechanic.
    for (const char* mechanic : {"DragPop", "Mcq", "Sorting", "LinePop", "SkipCounting"})
        EXPECT_NE(std::find(mechanics.begin(), mechanics.end(), mechanic), mechanics.end()) << mechanic;
    ASSERT_EQ(ends.size(), 6u);
    for (const auto& end : ends) EXPECT_NE(end.find(" wrong 0 "), std::string::npos) << end;
    EXPECT_GT(bonusPops, 0u);
    for (const auto& card : cards) EXPECT_EQ(card.rfind("scorecard stars 3 ", 0), 0u) << card;

    // What the levels stored: each level's play with its right answers, and every coin the
    // level ends told of (the bonus coins with them) in the player's purse.
    double coins = 0;
    {
        engine::core::AppFolders::setData(folder / "base");
        auto report = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::REPORT_DATA, "User1Grade5");
        auto player = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::STUDENT_INFO_DATA, "User1");
        engine::store::LocalStore::closeAll();
        ASSERT_TRUE(report);
        ASSERT_TRUE(player);
        ASSERT_EQ(report->size(), ends.size());
        for (std::size_t k = 0; k < ends.size(); ++k) {
            const json& play = (*report)[k];
            EXPECT_EQ(ends[k].rfind("level end \"" + play["micro"].get<std::string>() + "\"", 0), 0u) << ends[k];
            EXPECT_NE(ends[k].find(" right " + std::to_string(play["correct"].get<int>()) + " "), std::string::npos)
                << ends[k];
            EXPECT_EQ(play["incorrect"], 0);
            EXPECT_EQ(play["stars"], 3);
            coins += std::stod(ends[k].substr(ends[k].rfind(" coins ") + 7));
        }
        EXPECT_EQ((*player)["globalCoins"].get<double>(), coins);
        EXPECT_EQ((*player)["levelsPlayed"], 6);
    }

    // 3. The parents' gate: a year out of range shakes it, a year in range opens it; back home.
    bool wrongGiven = false;
    auto parents = [&](const std::vector<std::string>& lines, std::size_t i) -> std::optional<std::string> {
        const std::string& line = lines[i];
        if (startsWith(line, "home |")) return "tap " + at(*readOffers(line).find("parents")) + "\nwait 1500\n";
        if (startsWith(line, "gate |") || startsWith(line, "gate shake")) {
            const Offers o = readOffers(lines[i - (startsWith(line, "gate shake") ? 5 : 0)]);
            const std::string year = wrongGiven ? "1980" : "2020";
            wrongGiven = true;
            std::string steps;
            for (char digit : year) steps += "tap " + at(*o.find(std::string(1, digit))) + "\nwait 100\n";
            return steps + "wait 1500\n";
        }
        if (startsWith(line, "parents |")) return "tap " + at(*readOffers(line).find("back")) + "\nwait 2500\n";
        return std::nullopt;
    };
    ASSERT_TRUE(bot.play(parents, [](const auto& lines) {
        return countStarting(lines, "parents back") == 1 && startsWith(lines.back(), "home |");
    })) << bot.script;
    EXPECT_EQ(countStarting(bot.lines, "gate shake"), 1u);
    EXPECT_EQ(countStarting(bot.lines, "gate open"), 1u);
    EXPECT_EQ(countStarting(bot.lines, "gate digits 4"), 2u);
    EXPECT_EQ(countStarting(bot.lines, "screen ParentScreenMediator"), 1u);

    // 4. The side game: a paid run to its crash, then the menu back home.
    auto sideGame = [&](const std::vector<std::string>& lines, std::size_t i) -> std::optional<std::string> {
        const std::string& line = lines[i];
        if (startsWith(line, "home |")) return "tap " + at(*readOffers(line).find("side game")) + "\nwait 2500\n";
        if (startsWith(line, "sidegame popup start ")) return "tap " + at(*readOffers(line).find("play")) + "\nwait 3500\n";
        if (startsWith(line, "sidegame tutorial |")) return "tap " + at(*readOffers(line).find("next")) + "\nwait 500\n";
        if (startsWith(line, "sidegame run |") || startsWith(line, "sidegame pickup") || startsWith(line, "sidegame knocked"))
            return std::string("wait 20000\n");
        if (startsWith(line, "sidegame popup end ")) return "tap " + at(*readOffers(line).find("menu")) + "\nwait 2500\n";
        return std::nullopt;
    };
    ASSERT_TRUE(bot.play(sideGame, [](const auto& lines) {
        return countStarting(lines, "sidegame popup end ") == 1 && startsWith(lines.back(), "home |");
    })) << bot.script;
    const auto paid = starting(bot.lines, "sidegame paid 10 for a run coins ");
    const auto crash = starting(bot.lines, "sidegame crash score ");
    ASSERT_EQ(paid.size(), 1u);
    ASSERT_EQ(crash.size(), 1u);
    const long long score = std::stoll(crash[0].substr(21));
    EXPECT_EQ(std::stod(paid[0].substr(33)), coins - 10) << paid[0];
    // The host heard of the run after the crash (and may hear again on the way out).
    EXPECT_GE(countStarting(bot.lines, "sidegame handed back player 1 coins " + std::to_string(int(coins) - 10) +
                                           " best " + std::to_string(score)),
              1u);
    EXPECT_EQ(bot.lines.back().find("side game best " + std::to_string(score)) != std::string::npos, true)
        << bot.lines.back();
    {
        engine::core::AppFolders::setData(folder / "base");
        auto player = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::STUDENT_INFO_DATA, "User1");
        ASSERT_TRUE(player);
        EXPECT_EQ((*player)["globalCoins"].get<double>(), coins - 10);
        EXPECT_EQ((*player)["bestscore"].get<double>(), double(score));
        auto side = engine::store::LocalStore::open("PLAYER_DATA")->getObjectClone((*player)["SID"].get<std::string>());
        ASSERT_TRUE(side);
        EXPECT_EQ((*side)["bestscore"].get<double>(), double(score));
        engine::store::LocalStore::closeAll();
        engine::core::AppFolders::reset();
    }
    fs::remove_all(folder);
}
