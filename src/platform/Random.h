#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <deque>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif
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
    double next() override { return draw(); }
    void reseedFromTimer() override { reseed(); }

    // The reseed itself, for callers that know the source: a fresh reading
    // of the time-stamp counter every time, mixed into the state.
    void reseed()
    {
        std::uint64_t mix = clockReading();
        s_[0] ^= splitmix(mix);
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0)
            s_[0] = 1;
    }

    // The draw itself, for callers that know the source (the game draws
    // thousands of times a game).
    double draw()
    {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return static_cast<double>(result >> 11) * 0x1.0p-53;
    }

private:
    // The game reseeds about a thousand times a game, so the reading must be
    // cheap: the processor's time-stamp counter where there is one.
    static std::uint64_t clockReading()
    {
#if defined(__x86_64__) || defined(__i386__)
        return __rdtsc();
#else
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
    }

    static std::uint64_t splitmix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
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

namespace detail {
extern TimerRandom timerSource;
extern RandomSource* installedSource; // nullptr: the timer source
} // namespace detail

inline void Randomize()
{
    if (detail::installedSource)
        detail::installedSource->reseedFromTimer();
    else
        detail::timerSource.reseed();
}

inline double Rnd()
{
    return detail::installedSource ? detail::installedSource->next() : detail::timerSource.draw();
}

// Installs a source for the lifetime of the object (tests).
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source) { setRandomSource(&source); }
    ~ScopedRandomSource() { setRandomSource(nullptr); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;
};

} // namespace platform
