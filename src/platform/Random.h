#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace platform {

// The game's source of chance: uniform draws in [0, 1). Most decision steps
// reseed "from the timer" before they draw; a reseed mixes a high-resolution
// clock reading into the state and never restarts the sequence, so two
// reseeds within one clock tick still give fresh draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    virtual void reseedFromTimer() = 0;
};

// xoshiro256** with clock mixing on reseed.
class TimerRandom final : public RandomSource {
public:
    TimerRandom();
    explicit TimerRandom(std::uint64_t seed);
    double next() override;
    void reseedFromTimer() override;

private:
    std::uint64_t s_[4];
};

// Draws given in advance, for tests. Running out of draws throws, so a test
// that scripts too few draws fails loudly instead of playing on at random.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> draws);
    void push(double draw) { draws_.push_back(draw); }
    void push(const std::vector<double>& draws) { draws_.insert(draws_.end(), draws.begin(), draws.end()); }

    double next() override;
    void reseedFromTimer() override { ++reseeds_; reseedLog_.push_back(drawn_); }

    int reseeds() const { return reseeds_; }
    int drawn() const { return drawn_; }
    std::size_t remaining() const { return draws_.size(); }
    // For each reseed, how many draws had been taken before it.
    const std::vector<int>& reseedLog() const { return reseedLog_; }

private:
    std::deque<double> draws_;
    int drawn_ = 0;
    int reseeds_ = 0;
    std::vector<int> reseedLog_;
};

// The program-wide source. Randomize() reseeds it, Rnd() draws from it.
RandomSource& randomSource();
void setRandomSource(RandomSource* source); // nullptr restores the timer source
void Randomize();
double Rnd();

// Installs a source for the lifetime of the object (tests).
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source) { setRandomSource(&source); }
    ~ScopedRandomSource() { setRandomSource(nullptr); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;
};

} // namespace platform
