#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine::core {

// Uniform draws in [0, 1). Every random choice of the game reads the current source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next uniform value in [0, 1).
    virtual double next() = 0;

    // The source the whole run reads: unseeded in the game.
    static RandomSource& current();
    // Installs a source (tests install a seeded or scripted one). Returns the previous one.
    static std::shared_ptr<RandomSource> install(std::shared_ptr<RandomSource> source);
};

// A Mersenne twister; seeded from the OS unless a seed is given.
class SeededRandom final : public RandomSource {
public:
    SeededRandom();
    explicit SeededRandom(std::uint64_t seed) : engine(seed) {}
    double next() override;

private:
    std::mt19937_64 engine;
};

// Plays back a fixed list of values, then repeats the last one (0 when empty), so a test
// can drive a generator draw by draw. Counts how many draws were taken.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : values(std::move(values)) {}
    double next() override;
    // How many values have been drawn so far.
    std::size_t draws() const { return taken; }

private:
    std::vector<double> values;
    std::size_t taken = 0;
};

// Installs a source for the lifetime of this object, then restores the previous one.
class ScopedRandom {
public:
    explicit ScopedRandom(std::shared_ptr<RandomSource> source)
        : previous(RandomSource::install(std::move(source))) {}
    ~ScopedRandom() { RandomSource::install(std::move(previous)); }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

private:
    std::shared_ptr<RandomSource> previous;
};

}  // namespace engine::core
