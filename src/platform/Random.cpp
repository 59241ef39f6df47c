#include "platform/Random.h"

#include <chrono>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif
#include <stdexcept>

namespace platform {

namespace {

std::uint64_t splitmix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The game reseeds about a thousand times a game, so the reading must be
// cheap: the processor's time-stamp counter where there is one.
std::uint64_t clockReading()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

} // namespace

TimerRandom::TimerRandom() : TimerRandom(clockReading()) {}

TimerRandom::TimerRandom(std::uint64_t seed)
{
    for (auto& word : s_)
        word = splitmix(seed);
}

void TimerRandom::reseedFromTimer()
{
    std::uint64_t mix = clockReading();
    s_[0] ^= splitmix(mix);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0)
        s_[0] = 1;
}

ScriptedRandom::ScriptedRandom(std::vector<double> draws) : draws_(draws.begin(), draws.end()) {}

double ScriptedRandom::next()
{
    if (draws_.empty())
        throw std::logic_error("scripted random source ran out of draws after " + std::to_string(drawn_) + " draws");
    const double d = draws_.front();
    draws_.pop_front();
    ++drawn_;
    return d;
}

namespace detail {
TimerRandom timerSource;
RandomSource* installedSource = nullptr;
} // namespace detail

RandomSource& randomSource() { return detail::installedSource ? *detail::installedSource : detail::timerSource; }
void setRandomSource(RandomSource* source) { detail::installedSource = source; }

} // namespace platform
