#pragma once

#include "platform/Random.h"

#include <cmath>

// The rolls of the play on the 0-100 scale, each in the form its procedure
// keeps it: unrounded, single precision, or rounded down to 0..99.
namespace rolls {

inline double percent() { return 100.0 * platform::Rnd(); }
inline float percentSingle() { return static_cast<float>(100.0 * platform::Rnd()); }
inline int whole() { return static_cast<int>(std::floor(100.0 * platform::Rnd())); }

} // namespace rolls
