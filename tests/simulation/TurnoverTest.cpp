/*
 * Checks how a possession picks its ball handler, works out his turnover threshold and then either
 * keeps the ball or gives it away, with or without a steal. The random draws are scripted and used
 * in a fixed order: the first picks the handler and the second is the turnover roll. The third
 * decides on a three-point try when the ball is kept, or on a steal when it is lost. Tests
 * therefore steer the engine by the place of a number in the script, and read the outcome from the
 * game state and the lines written.
 */
#include "PlayFixture.h"

#include "platform/Errors.h"

#include <cmath>

namespace {

class TurnoverTest : public PlayFixture {
protected:
    // One possession that an unreadable rating must stop.
    void possessionStopsOnTypeMismatch()
    {
        // Three draws are supplied as for a normal possession, but how many were used is not
        // checked, since the error may come before the later ones.
        script({draws::whole(0), 0.99, draws::whole(50)});
        try {
            engine().ChooseShooterAndCheckTurnover();
            ADD_FAILURE() << "no error";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::err::TypeMismatch);
        }
    }

    // Sets the shares of team 1's five men on the court as text, the form in which the engine
    // reads them. They need not add up to 100.
    void setShares(const std::array<const char*, 5>& shares)
    {
        for (int p = 0; p < 5; ++p)
            Module1.ShotShare[1][p] = QString::fromLatin1(shares[p]);
    }
};

struct HandlerCase {
    std::array<const char*, 5> shares;
    int handlerRoll;
    int slot;
};

class HandlerChoice : public TurnoverTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerChoice, FollowsTheShotShares)
{
    const auto& c = GetParam();
    setShares(c.shares);
    // A draw of 0.99 makes a turnover roll of 99, far above the threshold, so the possession
    // survives and the last draw goes to the three-point decision.
    script({draws::whole(c.handlerRoll), 0.99, draws::whole(50)});
    engine().ChooseShooterAndCheckTurnover();
    EXPECT_EQ(st().ShooterSlot, c.slot);
    EXPECT_EQ(st().ShooterName, Module1.PlayerName[1][c.slot]);
    // The match-ups in these cases pair equal slots, so the defender's slot follows the handler's.
    EXPECT_EQ(st().DefenderSlot, c.slot);
    EXPECT_EQ(st().Offense, 1); // no turnover
    EXPECT_EQ(scripted.remaining(), 0u);
    EXPECT_EQ(scripted.reseedLog(), (std::vector<int>{0, 2})); // the handler, then the three-point decision
}

using S = std::array<const char*, 5>;
// The roll from 0 to 99 is compared with running sums of the shares, scaled to their total. Five
// shares of 30 make 150, so each man holds 20 of 100: roll 19 falls to slot 0 and roll 20 to slot
// 1. A man with share 0 among others is skipped even at roll 0, and a percent sign in the text
// does no harm.
INSTANTIATE_TEST_SUITE_P(
    Shares, HandlerChoice,
    ::testing::Values(HandlerCase{S{"20", "20", "20", "20", "20"}, 0, 0}, HandlerCase{S{"20", "20", "20", "20", "20"}, 19, 0},
                      HandlerCase{S{"20", "20", "20", "20", "20"}, 20, 1}, HandlerCase{S{"20", "20", "20", "20", "20"}, 59, 2},
                      HandlerCase{S{"20", "20", "20", "20", "20"}, 79, 3}, HandlerCase{S{"20", "20", "20", "20", "20"}, 99, 4},
                      HandlerCase{S{"0", "25", "25", "25", "25"}, 0, 1}, HandlerCase{S{"0", "25", "25", "25", "25"}, 24, 1},
                      HandlerCase{S{"0", "25", "25", "25", "25"}, 25, 2},
                      HandlerCase{S{"30", "30", "30", "30", "30"}, 19, 0}, HandlerCase{S{"30", "30", "30", "30", "30"}, 20, 1},
                      HandlerCase{S{"20%", "20%", "20%", "20%", "20%"}, 40, 2},
                      // "100" is a hundred, not ten: slot 0 holds half of the 200.
                      HandlerCase{S{"100", "25", "25", "25", "25"}, 49, 0}, HandlerCase{S{"100", "25", "25", "25", "25"}, 50, 1},
                      // Five shares of 0 make every man equally likely.
                      HandlerCase{S{"0", "0", "0", "0", "0"}, 0, 0}, HandlerCase{S{"0", "0", "0", "0", "0"}, 45, 2},
                      HandlerCase{S{"0", "0", "0", "0", "0"}, 99, 4}));

// One set of inputs for the handler in slot 0 and his defender, with the threshold they must add
// up to.
struct ThresholdCase {
    bool allStar;
    const char* ballHandling;
    int tempo;
    double fatigue;
    int seconds;
    double defenderRating;
    double expected;
};

class TurnoverThreshold : public TurnoverTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(TurnoverThreshold, AddsPaceFatigueMinutesAndDefender)
{
    const auto& c = GetParam();
    if (c.allStar)
        switchToAllStar();
    Module1.BallHandlingRating[1][0] = QString::fromLatin1(c.ballHandling);
    Module1.Tempo[1] = static_cast<std::uint8_t>(c.tempo);
    Module1.Fatigue[1][0] = c.fatigue;
    st().SecondsPlayed[1][0] = static_cast<std::int16_t>(c.seconds);
    // Team 2's man in slot 0 is the one who counts, as he guards the handler that the first draw
    // of 0 selects.
    Module1.DefensiveRating[2][0] = c.defenderRating;
    script({draws::whole(0), 0.99, draws::whole(50)});
    engine().ChooseShooterAndCheckTurnover();
    // The sums contain fractions that binary floating point cannot hold exactly, so a tiny
    // tolerance replaces equality.
    EXPECT_NEAR(st().TurnoverThreshold, c.expected, 1e-12);
}

// From the base of 11.14, tempo moves the result by 0.33 a step, or 0.25 in the all-star form.
// Fatigue 70 adds 20 / 20 = 1, 58.5 adds 31.5 / 8.5, and 58 and 40 add 32 / 10 and 50 / 10.
// Playing 2160 seconds adds nothing and 2560 adds 1. A defender at 62 instead of 56 adds 0.5.
INSTANTIATE_TEST_SUITE_P(
    Terms, TurnoverThreshold,
    ::testing::Values(ThresholdCase{false, "12", 2, 100, 1000, 56, 11.14}, ThresholdCase{false, "12", 1, 100, 0, 56, 10.81},
                      ThresholdCase{false, "12", 3, 100, 0, 56, 11.47}, ThresholdCase{false, "12", 2, 90, 0, 56, 11.14},
                      ThresholdCase{false, "12", 2, 70, 0, 56, 12.14}, ThresholdCase{false, "12", 2, 58, 0, 56, 14.34},
                      ThresholdCase{false, "12", 2, 58.5, 0, 56, 11.14 + 31.5 / 8.5},
                      ThresholdCase{false, "12", 2, 40, 0, 56, 16.14}, ThresholdCase{false, "12", 2, 100, 2560, 56, 12.14},
                      ThresholdCase{false, "12", 2, 100, 2160, 56, 11.14}, ThresholdCase{false, "12", 2, 100, 0, 62, 11.64},
                      ThresholdCase{false, "7.5", 2, 100, 0, 50, 6.14}, ThresholdCase{true, "12", 2, 100, 0, 56, 11.5},
                      ThresholdCase{true, "12", 1, 100, 0, 56, 11.25}, ThresholdCase{true, "12", 3, 100, 0, 56, 11.75}));

// A draw whose roll is exactly the given value, so that the boundary itself is tested.
double drawForRoll(double roll)
{
    // Dividing by 100 and multiplying again can miss the value by a rounding step. The loops move
    // the draw one representable number at a time, first up until the product is not too low, then
    // down until it is not too high.
    double d = roll / 100;
    while (100 * d < roll)
        d = std::nextafter(d, 1.0);
    while (100 * d > roll)
        d = std::nextafter(d, 0.0);
    return d;
}

TEST_F(TurnoverTest, ARollEqualToTheThresholdIsNoTurnover)
{
    // This possession only serves to learn the threshold: its roll of 50 lies well above it, so
    // the ball is kept and no turnover is counted.
    script({draws::whole(0), 0.5, draws::whole(50)});
    engine().ChooseShooterAndCheckTurnover();
    const double threshold = st().TurnoverThreshold;
    // Stepping through neighbouring draws could jump over the wanted product, so the exact hit is
    // confirmed before the boundary is judged.
    ASSERT_EQ(100 * drawForRoll(threshold), threshold);

    script({draws::whole(0), drawForRoll(threshold), draws::whole(50)});
    engine().ChooseShooterAndCheckTurnover();
    EXPECT_EQ(st().Turnovers[1][0], 0);
    EXPECT_EQ(st().Offense, 1);

    // The next smaller draw falls just below the threshold and loses the ball. The steal roll of
    // 99 is too high for a steal, so this is a plain turnover.
    script({draws::whole(0), std::nextafter(drawForRoll(threshold), 0.0), draws::percent(99)});
    engine().ChooseShooterAndCheckTurnover();
    EXPECT_EQ(st().Turnovers[1][0], 1);
    EXPECT_EQ(st().Offense, 2);
}

// The rolls sit 0.01 to either side of the limit that applies. Form1 uses a lower limit for slots
// 3 and 4, so 57 from slot 4 fails there, while the all-star form accepts 57.99 from the same
// slot.
struct StealCase {
    bool allStar;
    int slot;
    double stealRoll;
    bool steal;
};

class StealTest : public TurnoverTest, public ::testing::WithParamInterface<StealCase> {};

TEST_P(StealTest, StealOrTurnoverLineAndCredit)
{
    const auto& c = GetParam();
    if (c.allStar)
        switchToAllStar();
    st().ShotClockReset = true; // as the last shot left it
    // With five equal shares, 20 times the slot is the first roll that belongs to that slot: 60
    // picks slot 3. The draw of 0.0 then forces the turnover.
    script({draws::whole(20 * c.slot), 0.0, draws::percent(c.stealRoll)});
    engine().ChooseShooterAndCheckTurnover();
    EXPECT_TRUE(st().ShotClockReset); // a turnover leaves the play flags alone

    const QString handler = Module1.PlayerName[1][c.slot];
    const QString defender = Module1.PlayerName[2][c.slot];
    const QString line = c.steal ? defender + QStringLiteral(" stole the ball from ") + handler + QStringLiteral(".")
                                 : handler + QStringLiteral(" turned the ball over.");
    EXPECT_EQ(takeLines(), std::vector<QString>{line});
    // The steal goes to the defender on team 2, but the handler is charged with a turnover whether
    // or not the ball was stolen.
    EXPECT_EQ(st().Steals[2][c.slot], c.steal ? 1 : 0);
    EXPECT_EQ(st().Turnovers[1][c.slot], 1);
    EXPECT_EQ(st().Offense, 2);
    EXPECT_EQ(st().Defense, 1);
    EXPECT_EQ(scripted.remaining(), 0u);
    EXPECT_EQ(scripted.reseeds(), 1); // the steal roll follows without a reseed
}

// Defender rating 50: Form1 steals below 59.2 from the guards' and the small
// forward's slots and below 55.2 from the big men's; frmAllStar below 58.
INSTANTIATE_TEST_SUITE_P(Rolls, StealTest,
                         ::testing::Values(StealCase{false, 0, 59.19, true}, StealCase{false, 0, 59.21, false},
                                           StealCase{false, 2, 59.19, true}, StealCase{false, 3, 55.19, true},
                                           StealCase{false, 3, 55.21, false}, StealCase{false, 4, 57, false},
                                           StealCase{true, 0, 57.99, true}, StealCase{true, 0, 58.01, false},
                                           StealCase{true, 4, 57.99, true}));

TEST_F(TurnoverTest, FindDefenderTakesTheLowerOfTwoAndKeepsTheOldOneWhenNobodyGuards)
{
    Module1.MatchupSlot[2][1] = 3;
    Module1.MatchupSlot[2][3] = 3;
    engine().FindDefender(1, 3);
    EXPECT_EQ(st().DefenderSlot, 1);
    // Takes away the one man who guarded slot 4. The defender is then set to 2 by hand, a value
    // the lookup would not produce, to show that it is left untouched.
    Module1.MatchupSlot[2][4] = 0;
    st().DefenderSlot = 2;
    engine().FindDefender(1, 4); // nobody guards slot 4 now
    EXPECT_EQ(st().DefenderSlot, 2);
    engine().FindDefender(2, 0); // team 2's handler is guarded by team 1
    EXPECT_EQ(st().DefenderSlot, 0);
}

TEST_F(TurnoverTest, UnreadableRatingsEndThePossessionWithTypeMismatch)
{
    // The bad share belongs to slot 3, although the roll of 0 would choose slot 0, so the shares
    // of men who are not chosen must be readable too.
    for (auto* rating : {&Module1.ShotShare[1][3], &Module1.BallHandlingRating[1][0]}) {
        // The good text is put back after each round. Otherwise the broken share would raise the
        // error again and hide whether the ball-handling rating does.
        const QString kept = *rating;
        *rating = QStringLiteral("n/a");
        possessionStopsOnTypeMismatch();
        *rating = kept;
    }
}

// The ratings of the men on the court are read on every possession; a text
// replaced or changed in place since the last read counts as it is now, and
// one that no longer reads raises its error at every read.
TEST_F(TurnoverTest, ARatingChangedSinceTheLastPossessionIsReadAsItIsNow)
{
    // Plays one possession and returns the chosen slot. The tests below keep the roll at 20, so a
    // different answer can only come from the changed share.
    const auto handlerFor = [&](int roll) {
        script({draws::whole(roll), 0.99, draws::whole(50)});
        engine().ChooseShooterAndCheckTurnover();
        return st().ShooterSlot;
    };
    EXPECT_EQ(handlerFor(20), 1); // five shares of "20"
    Module1.ShotShare[1][0] = QStringLiteral("100");
    EXPECT_EQ(handlerFor(20), 0); // 100 of 180
    // Shortens the stored text in place to "10" instead of assigning a new one. The running sums
    // are then 10 / 90 = 11.1 percent for slot 0 and 30 / 90 = 33.3 for slot 1, so roll 20 moves
    // back to slot 1.
    Module1.ShotShare[1][0].chop(1);
    EXPECT_EQ(handlerFor(20), 1); // "10": 10 of 90, then 20 more
    EXPECT_EQ(st().OnCourtShares[0], 10);

    Module1.ShotShare[1][3] = QStringLiteral("n/a");
    for (int read = 0; read < 2; ++read)
        possessionStopsOnTypeMismatch();
}

} // namespace
