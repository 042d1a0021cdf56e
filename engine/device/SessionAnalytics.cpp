/*
 * Turns each analytics call into one journal entry, in call order, whether or not start came
 * first.
 */
#include "engine/device/SessionAnalytics.h"

namespace engine::device {
void LocalSessionAnalytics::start(const std::string& key, const std::string& userId) {
    running = true;
    calls.note("start", {key.empty() ? "empty" : "set", userId.empty() ? "empty" : "set"});
}

void LocalSessionAnalytics::screen(const std::string& name) { calls.note("screen", {name}); }

void LocalSessionAnalytics::event(const std::string& name) { calls.note("event", {name}); }

void LocalSessionAnalytics::event(const std::string& name, const Properties& properties) {
    std::vector<std::string> args{name};
    // The map iterates in key order, so event "buy" with b=2 and a=1 is noted as buy, a=1, b=2
    // however the table was filled.
    for (const auto& [key, value] : properties) args.push_back(key + "=" + value);
    calls.note("event", std::move(args));
}

void LocalSessionAnalytics::pause() { calls.note("pause"); }
void LocalSessionAnalytics::resume() { calls.note("resume"); }

}  // namespace engine::device
