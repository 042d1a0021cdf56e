#pragma once
#include <cstdint>
#include <memory>

namespace engine::core {

// Milliseconds since the clock started. All game time is read from here, never from the OS.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the start of the run.
    virtual double nowMs() const = 0;
    // Milliseconds since the Unix epoch, for stamps written into records.
    virtual double epochMs() const = 0;

    // The clock the whole run reads; a real clock until someone installs another.
    static Clock& current();
    // Installs a clock for the run (tests install a ManualClock). Returns the previous one.
    static std::shared_ptr<Clock> install(std::shared_ptr<Clock> clock);
};

// Wall time from the OS steady and system clocks.
class RealClock final : public Clock {
public:
    RealClock();
    double nowMs() const override;
    double epochMs() const override;

private:
    std::int64_t startNs;
};

// A clock that only moves when told to: tests and the headless runner.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double epochStartMs = 1.7e12) : epochStart(epochStartMs) {}
    double nowMs() const override { return now; }
    double epochMs() const override { return epochStart + now; }
    // Moves time forward by ms (never backwards).
    void advance(double ms) { if (ms > 0) now += ms; }

private:
    double now = 0;
    double epochStart;
};

// Installs a clock for the lifetime of this object, then restores the previous one.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<Clock> clock) : previous(Clock::install(std::move(clock))) {}
    ~ScopedClock() { Clock::install(std::move(previous)); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<Clock> previous;
};

}  // namespace engine::core
