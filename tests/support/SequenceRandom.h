#pragma once

#include "platform/Random.h"

#include <cstdint>

namespace testing_support {

// Reproducible draws for whole games: a fixed sequence that ignores reseeds,
// so the same seed always plays the same game.
class SequenceRandom final : public platform::RandomSource {
public:
    explicit SequenceRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    double next() override
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) * 0x1.0p-53;
    }
    void reseedFromTimer() override {}

private:
    std::uint64_t state_;
};

} // namespace testing_support
