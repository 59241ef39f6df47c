/*
 * Follows a shot from the three-point decision to the score, the rebound and the change of
 * possession by feeding scripted random draws to the engine. Draws are used in order: the shot
 * roll, the foul rolls, then the assist roll of a make or the block and rebound rolls of a miss,
 * and the injury roll last. ChooseShooterAndCheckTurnover leaves the shooter, the defender and the
 * kind of shot in the game state, where ResolveShot finds them; most tests set these by hand. A
 * draw added or moved in the engine shifts each later value of a script, so the scripts must
 * change with it.
 */
#include "PlayFixture.h"

#include "platform/Errors.h"

#include <array>

namespace {

class ShotTest : public PlayFixture {
protected:
    // One shot with the given roll and no foul. The draws after the foul rolls
    // serve either path: an unassisted make, or an unblocked miss and its rebound.
    bool shotMade(double roll)
    {
        // The shot can pass possession to the other team, so the attacking side is noted first and
        // put back afterwards. That lets a test call this helper several times in a row for the
        // same team.
        const int offense = st().Offense;
        const int before = st().Score[offense];
        // A make needs fewer draws than a miss and leaves some unused, so tests that use this
        // helper do not check that the script is used up.
        script({draws::shot(roll), draws::noFoul[0], draws::noFoul[1], draws::noFoul[2], 0.99, 0.5, 0.5, draws::noInjury});
        engine().ResolveShot();
        st().Offense = static_cast<std::int16_t>(offense);
        st().Defense = static_cast<std::int16_t>(3 - offense);
        // The result is read from the attacking team's score, so it covers twos and threes alike.
        return st().Score[offense] != before;
    }
};

struct ThreeCase {
    bool allStar;
    int tendency;
    int roll;
    int period;
    bool overtime;
    // 0 means the last minute of the period, where the coach settings count; at 1 they do not.
    int clockMinutes;
    int lead; // the attacking team's score minus the other's
    bool three;
};

// Coach settings move the tendency before the roll is compared with it. With tendency 30 and a
// lead of 10 the limit is 30 - 15 = 15, so roll 15 is a three and 16 is not. Four to eight points
// behind, it is 30 + 20 = 50; at three or nine behind it stays 30.
class ThreePointDecision : public ShotTest, public ::testing::WithParamInterface<ThreeCase> {};

TEST_P(ThreePointDecision, TendencyAndCoachSettingsLate)
{
    const auto& c = GetParam();
    if (c.allStar)
        switchToAllStar();
    // AheadPts 10, Decrease3 15, BehindPts 4, Increase3 20.
    const std::int16_t coach[4] = {10, 15, 4, 20};
    std::copy(coach, coach + 4, Module1.CoachSettings[0]);
    Module1.Shot3Attempts[1][2] = static_cast<std::uint8_t>(c.tendency);
    st().Period = static_cast<std::int16_t>(c.period);
    st().InOvertime = c.overtime;
    st().ClockMinutes = c.clockMinutes;
    // Team 2 stays at 50, so a lead of -4 becomes 46 to 50.
    st().Score[1] = static_cast<std::int16_t>(50 + c.lead);
    st().Score[2] = 50;
    script({draws::whole(c.roll)});
    engine().DecideThreePointAttempt(2);
    EXPECT_EQ(st().ThreePointTry, c.three);
    // The decision reseeds once for its one draw.
    EXPECT_EQ(scripted.reseeds(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreePointDecision,
    ::testing::Values(
        // Form1 takes the three on roll <= T, frmAllStar on roll < T.
        ThreeCase{false, 30, 30, 1, false, 8, 0, true}, ThreeCase{false, 30, 31, 1, false, 8, 0, false},
        ThreeCase{true, 30, 30, 1, false, 8, 0, false}, ThreeCase{true, 30, 29, 1, false, 8, 0, true},
        ThreeCase{false, 0, 0, 1, false, 8, 0, true}, ThreeCase{true, 0, 0, 1, false, 8, 0, false},
        ThreeCase{false, 99, 99, 1, false, 8, 0, true}, ThreeCase{true, 100, 99, 1, false, 8, 0, true},
        // Ahead by AheadPts or more in the last minute: 15 fewer threes.
        ThreeCase{false, 30, 15, 4, false, 0, 10, true}, ThreeCase{false, 30, 16, 4, false, 0, 10, false},
        ThreeCase{false, 30, 16, 4, false, 0, 9, true}, ThreeCase{false, 30, 16, 1, true, 0, 12, false},
        // Behind by BehindPts to twice that: 20 more.
        ThreeCase{false, 30, 50, 4, false, 0, -4, true}, ThreeCase{false, 30, 50, 4, false, 0, -8, true},
        ThreeCase{false, 30, 50, 4, false, 0, -3, false}, ThreeCase{false, 30, 50, 4, false, 0, -9, false},
        ThreeCase{true, 30, 49, 4, false, 0, -6, true},
        // Outside the last minute of the fourth quarter or an overtime nothing changes.
        ThreeCase{false, 30, 16, 3, false, 0, 10, true}, ThreeCase{false, 30, 16, 4, false, 1, 10, true},
        ThreeCase{false, 30, 50, 4, false, 1, -4, false}));

TEST_F(ShotTest, LateTendencyIsNotClamped)
{
    // A tied score also counts as behind by 0, but with Increase3 at 0 that rule could not move
    // the tendency.
    const std::int16_t coach[4] = {0, 50, 0, 0}; // ahead by 0 or more: 50 fewer threes
    std::copy(coach, coach + 4, Module1.CoachSettings[0]);
    st().Period = 4;
    st().ClockMinutes = 0;
    // Roll 0 is the lowest there is. If the tendency were held at 0, roll 0 would still be a
    // three, because the comparison is <=.
    script({draws::whole(0)});
    engine().DecideThreePointAttempt(0); // 30 - 50 = -20: even roll 0 is no three
    EXPECT_FALSE(st().ThreePointTry);
}

// One set of terms for the make percentage. The starting point is a home two at rating 45, which
// comes to 45.955; a visitor in the season gets 0.9 less, and a playoff game gives the home team
// 0.2 more.
struct PercentageCase {
    bool allStar;
    int offense;
    const char* gameType;
    bool three;
    // Kept as text, because the form of the text matters. For a two, 47.5% counts as 48 but 47.5
    // as 47.5. For a three, 39.5% counts as 39, while 36.5 becomes 36 and 37.5 becomes 38, halves
    // going to the even number.
    const char* rating;
    // Below 90 the shortfall is divided and taken off, and the divisor shrinks as the player
    // tires: 89 costs 1/39, 60 costs 30/10 = 3, and 55 costs 35/6. At 40 the divisor is still 6.
    double fatigue;
    // 2360 seconds played cost one full point.
    int seconds;
    // Each point above 50 takes 1/2 off a two and 1/3 off a three: a rating of 62 costs 6 or 4.
    double defenderRating;
    // A tired defender helps the shooter: with a rating of 50, fatigue 70 adds 0.5 and fatigue 60
    // adds 2.5.
    double defenderFatigue;
    // Four fouls lower a rating of 62 to 60 and five lower it to 58, so a two then loses 5 or 4
    // points instead of 6. In an all-star game neither rating nor fouls of the defender count.
    int defenderFouls;
    double p;
};

class MakePercentage : public ShotTest, public ::testing::WithParamInterface<PercentageCase> {};

TEST_P(MakePercentage, ShotIsMadeBelowItAndMissedFromItUp)
{
    const auto& c = GetParam();
    if (c.allStar)
        useAllStar();
    // Set before the shots because the home edge depends on it, except in an all-star game.
    Module1.GameType = QString::fromLatin1(c.gameType);
    setUpPlay(c.offense);
    st().ThreePointTry = c.three;
    // Teams are numbered 1 and 2, so 3 minus one gives the other.
    const int d = 3 - c.offense;
    (c.three ? Module1.ThreePointRating : Module1.ShotRating)[c.offense][0] = QString::fromLatin1(c.rating);
    Module1.Fatigue[c.offense][0] = c.fatigue;
    st().SecondsPlayed[c.offense][0] = static_cast<std::int16_t>(c.seconds);
    Module1.DefensiveRating[d][0] = c.defenderRating;
    Module1.Fatigue[d][0] = c.defenderFatigue;
    st().PersonalFouls[d][0] = static_cast<std::int16_t>(c.defenderFouls);

    // The two rolls lie a millionth on either side of the expected value, which pins the
    // percentage without relying on equal doubles. Both shots must see the same percentage, so
    // possession has to be back with the same team for the second.
    EXPECT_TRUE(shotMade(c.p - 1e-6));
    EXPECT_FALSE(shotMade(c.p + 1e-6));
}

INSTANTIATE_TEST_SUITE_P(
    Terms, MakePercentage,
    ::testing::Values(
        // Home two in a season game, both teams at normal pace: 45 + 1.05 - 0.045 - 0.05.
        PercentageCase{false, 2, "Season", false, "45", 100, 0, 50, 100, 0, 45.955},
        PercentageCase{false, 2, "Playoffs", false, "45", 100, 0, 50, 100, 0, 46.155},
        PercentageCase{false, 1, "Season", false, "45", 100, 0, 50, 100, 0, 45.055},
        PercentageCase{false, 1, "Consolation", false, "45", 100, 0, 50, 100, 0, 44.955},
        // The defender: rated 62 and fresh, then with five fouls (58).
        PercentageCase{false, 2, "Season", false, "45", 100, 0, 62, 100, 0, 39.955},
        PercentageCase{false, 2, "Season", true, "45", 100, 0, 62, 100, 0, 41.955},
        PercentageCase{false, 2, "Season", false, "45", 100, 0, 62, 100, 5, 41.955},
        PercentageCase{false, 2, "Season", true, "45", 100, 0, 62, 100, 5, 45.955 - 8.0 / 3},
        PercentageCase{false, 2, "Season", false, "45", 100, 0, 62, 100, 4, 40.955},
        PercentageCase{false, 2, "Season", false, "45", 100, 0, 50, 70, 0, 46.455},
        PercentageCase{false, 2, "Season", false, "45", 100, 0, 50, 60, 0, 48.455},
        // The shooter's fatigue and minutes.
        PercentageCase{false, 2, "Season", false, "45", 60, 0, 50, 100, 0, 42.955},
        PercentageCase{false, 2, "Season", false, "45", 55, 0, 50, 100, 0, 45.955 - 35.0 / 6},
        PercentageCase{false, 2, "Season", false, "45", 89, 0, 50, 100, 0, 45.955 - 1.0 / 39},
        PercentageCase{false, 2, "Season", false, "45", 100, 2360, 50, 100, 0, 44.955},
        // frmAllStar: no defender term, the same home edge in every game type.
        PercentageCase{true, 2, "Playoffs", false, "45", 100, 0, 62, 100, 5, 45.955},
        PercentageCase{true, 1, "Rookie", true, "45", 100, 0, 62, 100, 0, 45.055},
        // The rating texts.
        PercentageCase{false, 2, "Season", false, "47.5%", 100, 0, 50, 100, 0, 48.955},
        PercentageCase{false, 2, "Season", false, "47.5", 100, 0, 50, 100, 0, 48.455},
        PercentageCase{false, 2, "Season", false, "39.5%", 100, 0, 50, 100, 0, 40.955},
        PercentageCase{false, 2, "Season", true, "39.5%", 100, 0, 50, 100, 0, 39.955},
        PercentageCase{false, 2, "Season", true, "38%", 100, 0, 50, 100, 0, 38.955},
        PercentageCase{false, 2, "Season", true, "36.5", 100, 0, 50, 100, 0, 36.955},
        PercentageCase{false, 2, "Season", true, "37.5", 100, 0, 50, 100, 0, 38.955},
        PercentageCase{false, 2, "Season", true, "100%", 40, 0, 50, 100, 0, 100.955 - 50.0 / 6}));

TEST_F(ShotTest, MadeThreeCreditsShooterMatchedDefenderPlusMinusAssistAndScore)
{
    std::vector<std::pair<int, int>> shown;
    // The hook must fire once, for the scoring team only, with its new total.
    engine().hooks().setScore = [&](int team, int score) { shown.emplace_back(team, score); };
    st().ShooterSlot = 2;
    st().ShooterName = Module1.PlayerName[1][2];
    // Differs from the shooter's slot, so the defensive counts below can only come from
    // DefenderSlot.
    st().DefenderSlot = 3;
    st().ThreePointTry = true;
    // Made three, no foul, assist roll 10 (+2 for the visitors), passer roll 10: the point guard.
    script({draws::shot(10), draws::noFoul[0], draws::noFoul[1], draws::noFoul[2], draws::whole(10), draws::whole(10),
            draws::noInjury});
    engine().ResolveShot();

    EXPECT_EQ(takeLines(), (std::vector<QString>{QStringLiteral("V2 made a 3 pointer!"), QStringLiteral("Assisted by V0."),
                                                 QStringLiteral("Score - Visitors: 3, Homers: 0.")}));
    EXPECT_EQ(st().Score[1], 3);
    EXPECT_EQ(st().ThreePointMade[1][2], 1);
    EXPECT_EQ(st().ThreePointAttempts[1][2], 1);
    EXPECT_EQ(st().DefThreePointMade[2][3], 1);
    EXPECT_EQ(st().DefThreePointAttempts[2][3], 1);
    EXPECT_EQ(st().Assists[1][0], 1);
    // Slots 0 to 4 are on the court and share the three points; slots 5 to 9 are on the bench and
    // must stay at 0.
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(st().PlusMinus[1][slot], 3);
        EXPECT_EQ(st().PlusMinus[2][slot], -3);
        EXPECT_EQ(st().PlusMinus[1][slot + 5], 0);
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(st().Offense, 2);
    EXPECT_EQ(st().Defense, 1);
    // Only the shot roll goes into the sum that the fairness average is made of; the assist and
    // passer rolls of 10 do not.
    EXPECT_NEAR(Module1.RandomRollSum, 10, 1e-9);
    EXPECT_EQ(Module1.RandomRollCount, 1);
    EXPECT_EQ(scripted.remaining(), 0u);
}

TEST_F(ShotTest, MissedTwoCountsTheAttemptsAndGoesToTheReboundInDrawOrder)
{
    st().DefenderSlot = 1;
    // Eight draws, counted from 0. The reseed log below holds the positions before which the
    // generator was reseeded: 0 for the shot and 1 for the three foul rolls. Position 4, the block
    // roll, is missing from it.
    script({draws::shot(80), draws::noFoul[0], draws::noFoul[1], draws::noFoul[2], 0.99, draws::percent(50),
            draws::percent(80), draws::noInjury});
    engine().ResolveShot();
    EXPECT_EQ(takeLines(), (std::vector<QString>{QStringLiteral("V0 missed a basket."),
                                                 QStringLiteral("H4 got the rebound. Possession goes to Homers.")}));
    EXPECT_EQ(st().TwoPointAttempts[1][0], 1);
    EXPECT_EQ(st().TwoPointMade[1][0], 0);
    EXPECT_EQ(st().DefTwoPointAttempts[2][1], 1);
    EXPECT_EQ(st().DefTwoPointMade[2][1], 0);
    EXPECT_EQ(st().DefensiveRebounds[2][4], 1);
    EXPECT_EQ(st().Offense, 2);
    // Shot, foul check, then the block roll without a reseed, the two rebound
    // rolls with one each, and the injury roll with its own.
    EXPECT_EQ(scripted.reseedLog(), (std::vector<int>{0, 1, 5, 6, 7}));
    EXPECT_EQ(scripted.remaining(), 0u);
}

TEST_F(ShotTest, AFouledShotStillCountsItsRoll)
{
    // Foul roll 0, a non-shooting foul, not in the penalty: no shot is taken.
    script({draws::shot(30), 0.0, draws::percent(50), draws::percent(50), draws::noInjury});
    engine().ResolveShot();
    // The roll is counted before the foul check, so it stays in the average although no attempt is
    // recorded.
    EXPECT_NEAR(Module1.RandomRollSum, 30, 1e-9);
    EXPECT_EQ(Module1.RandomRollCount, 1);
    EXPECT_EQ(st().TwoPointAttempts[1][0] + st().ThreePointAttempts[1][0], 0);
    EXPECT_TRUE(st().ShotClockReset);
    EXPECT_EQ(st().Offense, 1);

    script({draws::shot(70), draws::noFoul[0], draws::noFoul[1], draws::noFoul[2], 0.99, 0.5, 0.5, draws::noInjury});
    engine().ResolveShot();
    // 30 from the fouled shot plus 70 from this one.
    EXPECT_NEAR(Module1.RandomRollSum, 100, 1e-9);
    EXPECT_EQ(Module1.RandomRollCount, 2);
}

struct ForcedCase {
    int period;
    int secondsPart;
    int deficit;
    bool three;
};

// The three is forced only in the fourth quarter with 24 seconds or less left and a deficit of 3
// to 8. Each other case breaks one of these: deficit 2 or 9, 25 seconds, or period 3.
class ForcedThree : public ShotTest, public ::testing::WithParamInterface<ForcedCase> {};

TEST_P(ForcedThree, TrailingByThreeToEightWithTheShotClockLeft)
{
    const auto& c = GetParam();
    st().Period = static_cast<std::int16_t>(c.period);
    st().ClockMinutes = 0;
    st().ClockSecondsPart = c.secondsPart;
    st().Score[1] = 60;
    st().Score[2] = static_cast<std::int16_t>(60 + c.deficit);
    // A roll of 99 misses, but the attempt is still counted under the kind of shot taken, which is
    // how the test sees whether it was turned into a three.
    EXPECT_FALSE(shotMade(99));
    EXPECT_EQ(st().ThreePointAttempts[1][0], c.three ? 1 : 0);
    EXPECT_EQ(st().TwoPointAttempts[1][0], c.three ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Clock, ForcedThree,
                         ::testing::Values(ForcedCase{4, 20, 3, true}, ForcedCase{4, 24, 8, true}, ForcedCase{4, 20, 2, false},
                                           ForcedCase{4, 20, 9, false}, ForcedCase{4, 25, 3, false},
                                           ForcedCase{3, 20, 3, false}));

TEST_F(ShotTest, ForcedThreeComesAfterTheFoulCheck)
{
    st().Period = 4;
    st().ClockMinutes = 0;
    st().ClockSecondsPart = 20;
    // Trailing by 5 with 20 seconds left would force a three, so only the foul ending the shot
    // early can keep the flag off.
    st().Score[2] = 5;
    st().QuarterTeamFouls[2] = 1;
    script({draws::shot(30), 0.0, draws::percent(50), draws::percent(50), draws::noInjury}); // a non-shooting foul
    engine().ResolveShot();
    EXPECT_FALSE(st().ThreePointTry);
}

TEST_F(ShotTest, AllStarFindsTheShooterByName)
{
    switchToAllStar();
    // Starts on the wrong slot, so the 3 expected below has to come from the name search.
    st().ShotSlot = 4;
    st().ShooterName = Module1.PlayerName[1][3];
    st().ShooterSlot = 0; // not used by frmAllStar
    EXPECT_FALSE(shotMade(99));
    EXPECT_EQ(st().ShotSlot, 3);
    EXPECT_EQ(st().TwoPointAttempts[1][3], 1);

    // Gives slots 1 and 3 the same name. The search goes up from the lowest slot, so slot 1 wins.
    Module1.PlayerName[1][1] = Module1.PlayerName[1][3];
    EXPECT_FALSE(shotMade(99));
    EXPECT_EQ(st().ShotSlot, 1); // the first of two equal names

    // Builds on the shot before it: an unknown name leaves ShotSlot at the 1 found there, and the
    // shot is still taken.
    st().ShooterName = QStringLiteral("nobody");
    EXPECT_FALSE(shotMade(99));
    EXPECT_EQ(st().ShotSlot, 1); // unchanged
}

TEST_F(ShotTest, MatchedDefenderOfTheWholePossessionIsCredited)
{
    // The matchups are crossed, 2 with 4 and 4 with 2, so crediting the defender in the shooter's
    // own slot would show up in slot 2.
    Module1.MatchupSlot[2][2] = 4;
    Module1.MatchupSlot[2][4] = 2;
    // Handler roll 40 (slot 2), no turnover, three-point roll 99 (a two), made two unassisted.
    script({draws::whole(40), 0.99, draws::whole(99), draws::shot(1), draws::noFoul[0], draws::noFoul[1],
            draws::noFoul[2], draws::whole(99), draws::noInjury});
    // Must come before ResolveShot: it uses the first three draws and stores the shooter, his
    // defender and the choice of a two.
    engine().ChooseShooterAndCheckTurnover();
    engine().ResolveShot();
    EXPECT_EQ(st().DefenderSlot, 4);
    EXPECT_EQ(st().TwoPointMade[1][2], 1);
    EXPECT_EQ(st().DefTwoPointMade[2][4], 1);
    EXPECT_EQ(st().DefTwoPointAttempts[2][4], 1);
    EXPECT_EQ(st().DefTwoPointAttempts[2][2], 0);
    EXPECT_EQ(scripted.remaining(), 0u);
}

TEST_F(ShotTest, UnreadableShotRatingIsATypeMismatch)
{
    Module1.ShotRating[1][0] = QStringLiteral("-");
    // The script ends with the foul rolls, because the rating is converted before an assist or
    // block roll is needed.
    script({draws::shot(30), draws::noFoul[0], draws::noFoul[1], draws::noFoul[2]});
    try {
        engine().ResolveShot();
        // FAIL records the failure and returns from the test; it throws nothing that the handler
        // below could catch.
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::err::TypeMismatch);
    }
}

} // namespace
