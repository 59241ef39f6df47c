/*
 * Holds the program-wide random source, a built-in timer generator unless an unowned pointer to
 * another is installed, and plays back scripted draws.
 */
#include "platform/Random.h"

#include <stdexcept>

namespace platform {

TimerRandom::TimerRandom() : TimerRandom(clockReading()) {}

TimerRandom::TimerRandom(std::uint64_t seed)
{
    // splitmix advances seed on each call, so the four words differ and cannot all be zero, a
    // state draw() would never leave.
    for (auto& word : s_)
        word = splitmix(seed);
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
