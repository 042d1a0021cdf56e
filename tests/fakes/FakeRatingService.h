#pragma once
#include <string>

#include "engine/device/CallJournal.h"
#include "engine/device/RatingService.h"

namespace zumora::fakes {

// A rating extension for tests: supported (unless told otherwise), notes every call, and lets
// the test play the prompt's events.
class FakeRatingService final : public engine::device::RatingService {
public:
    bool supported = true;

    bool isSupported() const override { return supported; }
    void create(const PromptSettings& settings) override;
    void setTestMode(bool on) override;
    void onLaunch() override;
    void showNow(const std::string& title, const std::string& message) override;

    // Plays the extension's events.
    void emitShown();
    void emitRate();
    void emitLater();
    void emitDeclined();
    void emitNotShownOffline();

    // The settings the prompt was made with.
    PromptSettings created;
    // What was asked ("create", "setTestMode", "onLaunch", "showNow" with title and message).
    engine::device::CallJournal journal;
};

}  // namespace zumora::fakes
