#include "platform/Random.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform;

TEST(Random, TimerSourceStaysInRangeAndReseedingNeverRepeatsASequence)
{
    TimerRandom r(42);
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        // Reseed before every draw, as the game does: within one clock tick
        // the draws must still differ.
        r.reseedFromTimer();
        const double d = r.next();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        seen.insert(d);
    }
    EXPECT_GT(seen.size(), 990u);
}

TEST(Random, ScriptedSourceRecordsReseedsAndFailsWhenExhausted)
{
    ScriptedRandom s({0.25, 0.75});
    ScopedRandomSource use(s);
    Randomize();
    EXPECT_EQ(Rnd(), 0.25);
    Randomize();
    EXPECT_EQ(Rnd(), 0.75);
    EXPECT_EQ(s.reseeds(), 2);
    EXPECT_EQ(s.reseedLog(), (std::vector<int>{0, 1}));
    EXPECT_THROW(Rnd(), std::logic_error);
}
