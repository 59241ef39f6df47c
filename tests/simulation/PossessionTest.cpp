/*
 * Checks how SetPossessionLength turns one random roll into the seconds of a possession, and what
 * it changes in the game state along the way. The tests prepare tempo, flags, clock and score,
 * then go through draw(), which scripts the roll, runs the engine and hands back
 * PossessionSeconds. The cases cover the length tables of both screens, the short possessions late
 * in a close game, and the playing time credited to the players on court.
 */
#include "EngineFixture.h"

namespace {

class PossessionTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Eight minutes left in the first period keeps the late-game lengths out of play; a test
        // meets them only by moving the clock itself.
        st().Period = 1;
        st().ClockMinutes = 8;
        st().ClockSecondsPart = 0;
        st().Offense = 1;
        st().Defense = 2;
    }

    // The engine must use up the scripted roll and reseed exactly once. The count starts afresh
    // with each script, so loops can call this again and again.
    int draw(double r)
    {
        script({r});
        engine().SetPossessionLength();
        EXPECT_EQ(scripted.reseeds(), 1);
        EXPECT_EQ(scripted.remaining(), 0u);
        return st().PossessionSeconds;
    }
};

struct LengthCase {
    double roll;
    // A sum of 4 gives the base table. With 2, roll 0.14 already gives 8 seconds instead of 5;
    // with 6, roll 0.99 gives 21 instead of 24. At 7, roll 0.17 gives 8, just as at 4.
    int tempoSum;
    bool afterOffensiveRebound;
    bool shotClockReset;
    int seconds;
};

class LengthTableTest : public PossessionTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(LengthTableTest, Form1)
{
    const LengthCase c = GetParam();
    Module1.TempoSum = static_cast<std::uint8_t>(c.tempoSum);
    // True is stored as -1. The draw uses this flag up, so one offensive rebound shortens one
    // possession, while ShotClockReset has to come out as it went in.
    st().AfterOffensiveRebound = c.afterOffensiveRebound ? -1 : 0;
    st().ShotClockReset = c.shotClockReset;
    EXPECT_EQ(draw(c.roll), c.seconds);
    EXPECT_EQ(st().AfterOffensiveRebound, 0);
    EXPECT_EQ(st().ShotClockReset, c.shotClockReset);
}

// With the shot clock reset, roll 0.99 falls from 24 to 14 seconds, and 0.9 and 0.8, which give 21
// and 18 on the full clock, both end at 11. Rolls 0.2 and 0.0 meet at 3.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, LengthTableTest,
    ::testing::Values(
        // A roll equal to a threshold falls to the next row.
        LengthCase{0.0, 4, false, false, 5}, LengthCase{0.159, 4, false, false, 5}, LengthCase{0.16, 4, false, false, 8},
        LengthCase{0.29, 4, false, false, 11}, LengthCase{0.43, 4, false, false, 13}, LengthCase{0.59, 4, false, false, 15},
        LengthCase{0.75, 4, false, false, 18}, LengthCase{0.88, 4, false, false, 21}, LengthCase{0.977, 4, false, false, 21},
        LengthCase{0.978, 4, false, false, 24}, LengthCase{0.9999, 4, false, false, 24},
        // Tempo shifts and the offensive rebound.
        LengthCase{0.14, 2, false, false, 8}, LengthCase{0.137, 2, false, false, 5}, LengthCase{0.15, 3, false, false, 8},
        LengthCase{0.147, 3, false, false, 5}, LengthCase{0.97, 5, false, false, 21}, LengthCase{0.99, 6, false, false, 21},
        LengthCase{0.9999, 6, true, false, 21}, LengthCase{0.17, 4, true, false, 5}, LengthCase{0.17, 7, false, false, 8},
        // A 14-second shot clock.
        LengthCase{0.99, 4, false, true, 14}, LengthCase{0.9, 4, false, true, 11}, LengthCase{0.8, 4, false, true, 11},
        LengthCase{0.7, 4, false, true, 8}, LengthCase{0.5, 4, false, true, 6}, LengthCase{0.35, 4, false, true, 4},
        LengthCase{0.2, 4, false, true, 3}, LengthCase{0.0, 4, false, true, 3}));

TEST_F(PossessionTest, AllStarConstantsAndNoOffensiveReboundTerm)
{
    useAllStar();
    st().ClockMinutes = 8;
    struct Case {
        double roll;
        int tempoSum;
        int seconds;
    };
    for (const Case c : {Case{0.179, 4, 5}, Case{0.18, 4, 8}, Case{0.969, 4, 21}, Case{0.97, 4, 24}, Case{0.2, 6, 5},
                         Case{0.15, 2, 8}, Case{0.129, 2, 5}}) {
        SCOPED_TRACE(c.roll);
        Module1.TempoSum = static_cast<std::uint8_t>(c.tempoSum);
        // Set again for each case and expected to stay -1: unlike Form1, this screen does not
        // clear the flag.
        st().AfterOffensiveRebound = -1;
        EXPECT_EQ(draw(c.roll), c.seconds);
        EXPECT_EQ(st().AfterOffensiveRebound, -1);
    }
}

struct LateCase {
    int period;
    bool overtime;
    int secondsLeft;
    int lead; // of the team with the ball
    double roll;
    int seconds;
};

// Inside the margin band the leader's possession takes 3 seconds and the trailing team's 4 to 9,
// depending on the roll. Outside it the usual table applies, where 0.5 gives 13 and 0.99 gives 24.
class LateGameTest : public PossessionTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateGameTest, LeadersRunTheClockTrailersHurry)
{
    const LateCase c = GetParam();
    st().Period = static_cast<std::int16_t>(c.period);
    st().InOvertime = c.overtime;
    st().ClockMinutes = 0;
    st().ClockSecondsPart = c.secondsLeft;
    // Team 2 has the ball here, so the lead must be worked out from Offense and Defense and not
    // from fixed team numbers.
    st().Offense = 2;
    st().Defense = 1;
    st().Score[2] = static_cast<std::int16_t>(80 + c.lead);
    st().Score[1] = 80;
    EXPECT_EQ(draw(c.roll), c.seconds);
}

// The band runs from the margin to twice the margin: at 35 seconds 6 and 12 are in, 5 and 13 out.
// At 30 seconds the margin is 5, so 11 exceeds 10; at 24 it is 3, so 7 exceeds 6.
INSTANTIATE_TEST_SUITE_P(
    Margins, LateGameTest,
    ::testing::Values(
        // 35 s left: margin 6.
        LateCase{4, false, 35, 6, 0.5, 3}, LateCase{4, false, 35, 12, 0.5, 3}, LateCase{4, false, 35, 5, 0.5, 13},
        LateCase{4, false, 35, 13, 0.5, 13}, LateCase{4, false, 35, -6, 0.99, 9}, LateCase{4, false, 35, -12, 0.0, 4},
        LateCase{4, false, 35, -9, 0.6, 5}, LateCase{4, false, 35, -5, 0.99, 24}, LateCase{4, false, 35, -13, 0.99, 24},
        // The margin's steps: exactly 40, 30 and 24 take the lower margin.
        LateCase{4, false, 41, 7, 0.5, 3}, LateCase{4, false, 40, 7, 0.5, 3}, LateCase{4, false, 40, 13, 0.5, 13},
        LateCase{4, false, 30, 5, 0.5, 3}, LateCase{4, false, 30, 11, 0.5, 13}, LateCase{4, false, 25, 10, 0.5, 3},
        LateCase{4, false, 24, 3, 0.5, 3}, LateCase{4, false, 24, 7, 0.5, 13},
        // Overtime counts; the third quarter does not.
        LateCase{1, true, 35, 6, 0.5, 3}, LateCase{3, false, 20, 3, 0.5, 13}));

TEST_F(PossessionTest, CreditsTheTenPlayersOnCourtAtMostTheSecondsLeft)
{
    struct Case {
        double minutes;
        double secondsPart;
        double roll;
        int credited;
    };
    // Roll 0.3 draws 11 seconds: with 7 left only 7 are credited, while the 5 seconds of roll 0.0
    // fit. At 1:07 the minutes count too, and 67 seconds leave room for all 11.
    for (const Case c : {Case{0, 7, 0.3, 7}, Case{0, 7, 0.0, 5}, Case{0, 11, 0.3, 11}, Case{1, 7, 0.3, 11}}) {
        SCOPED_TRACE(c.secondsPart);
        // Each case adds to the totals, so they go back to 100 first. The bench slots are filled
        // as well, to show that they gain nothing.
        for (int t = 1; t <= 2; ++t)
            for (int slot = 0; slot < 16; ++slot)
                st().SecondsPlayed[t][slot] = 100;
        st().ClockMinutes = c.minutes;
        st().ClockSecondsPart = c.secondsPart;
        draw(c.roll);
        for (int t = 1; t <= 2; ++t)
            for (int slot = 0; slot < 16; ++slot)
                EXPECT_EQ(st().SecondsPlayed[t][slot], slot < 5 ? 100 + c.credited : 100);
    }
}

} // namespace
