/*
 * Drives CheckFoul and CheckLastTwoMinuteBonus with scripted draws, so that the kind of foul, its
 * lines and the next possession are fixed in advance. Each CheckFoul here gets at least three
 * draws in a set order: whether an ordinary foul happens, what kind it is, and whether a shooting
 * foul also brings a basket. Free throws and the rebound after a miss draw after those. A test
 * sets st() and Module1 first, then the script, then makes the call and compares lines and
 * counters. Except where a case swaps the sides, V0 of team 1 has the ball and H0 of team 2, both
 * in slot 0, fouls him.
 */
#include "PlayFixture.h"

#include <vector>

namespace {

using FoulTest = PlayFixture;

// The expected chance is in percent and belongs to the slot 0 defender of team `defense`; `fouls`
// is his count before the call, not after it.
struct ChanceCase {
    bool allStar;
    int defense;
    const char* gameType;
    double rating;
    int fouls;
    double chance;
};

class FoulChance : public FoulTest, public ::testing::WithParamInterface<ChanceCase> {};

// Pins the chance from both sides: for 24.2 a roll of 24.199 must give a foul and 24.201 must not.
// A term that is off by more than a thousandth of a point therefore fails one of the two passes.
TEST_P(FoulChance, FoulIsCalledBelowTheChance)
{
    const auto& c = GetParam();
    if (c.allStar)
        useAllStar();
    // This has to follow useAllStar(), which sets GameType to "All-Star Game" and would overwrite
    // the "Rookie" of some cases.
    Module1.GameType = QString::fromLatin1(c.gameType);
    // The lower roll comes first and does give a foul, which raises the counters. The play, the
    // rating and both foul counts are therefore set again on each pass; otherwise the second roll
    // would be judged with one personal foul too many.
    for (const double roll : {c.chance - 1e-3, c.chance + 1e-3}) {
        setUpPlay(3 - c.defense);
        Module1.DefensiveRating[c.defense][0] = c.rating;
        st().PersonalFouls[c.defense][0] = static_cast<std::int16_t>(c.fouls);
        st().QuarterTeamFouls[c.defense] = 0;
        // A second roll of 50 makes the foul a non-shooting one, and with no team fouls in the
        // quarter it brings no free throws, so three draws are enough.
        script({draws::percent(roll), draws::percent(50), draws::percent(50)});
        EXPECT_EQ(engine().CheckFoul(), roll < c.chance) << roll;
        EXPECT_EQ(st().PersonalFouls[c.defense][0] - c.fouls, roll < c.chance ? 1 : 0);
        // Holds for both rolls: the kind and basket draws are used up even when no foul is called,
        // so a script must supply them in either case.
        EXPECT_EQ(scripted.remaining(), 0u);
    }
}

// Each rating point above 51 takes off half a point: 61 gives 24.2 - 10 * 0.5 = 19.2, and 50 gives
// 24.7. Team 2 defending loses 0.75 in the season and 1 in the playoffs or consolation game. One
// personal foul changes nothing, but from the second on the chance drops, more so for better
// defenders. The all-star variant starts from 16, has no deduction for team 2, and at three fouls
// still shows the plain 16.5 for a rating of 50.
INSTANTIATE_TEST_SUITE_P(
    Terms, FoulChance,
    ::testing::Values(ChanceCase{false, 1, "Season", 51, 0, 24.2}, ChanceCase{false, 2, "Season", 51, 0, 23.45},
                      ChanceCase{false, 2, "Playoffs", 51, 0, 23.2}, ChanceCase{false, 2, "Consolation", 51, 0, 23.2},
                      ChanceCase{false, 1, "Season", 61, 0, 19.2}, ChanceCase{false, 1, "Season", 50, 1, 24.7},
                      ChanceCase{false, 1, "Season", 61, 2, 14.7}, ChanceCase{false, 1, "Season", 55, 3, 15.55},
                      ChanceCase{false, 1, "Season", 50, 4, 18.9}, ChanceCase{true, 2, "All-Star Game", 51, 0, 16},
                      ChanceCase{true, 1, "Rookie", 50, 3, 16.5}, ChanceCase{true, 1, "Rookie", 61, 4, 4.5},
                      ChanceCase{true, 1, "Rookie", 57, 5, 1.5}, ChanceCase{true, 1, "Rookie", 53, 4, 10},
                      ChanceCase{true, 1, "Rookie", 50, 4, 12.5}));

// The sum in the comment below comes to -0.55, so even a draw of 0.0 is not under it. The second
// half relies on the first leaving the defender at four fouls, and shows that the foul to stop the
// clock does not depend on this chance.
TEST_F(FoulTest, NoChanceLeftMeansNoOrdinaryFoulButTheClockIsStillStopped)
{
    Module1.DefensiveRating[2][0] = 70;
    st().PersonalFouls[2][0] = 4; // 24.2 - 9.5 - 0.75 - 2.9 * 5 < 0
    script({0.0, 0.0, 0.0});
    EXPECT_FALSE(engine().CheckFoul());
    EXPECT_EQ(st().PersonalFouls[2][0], 4);
    EXPECT_EQ(st().GameTeamFouls[2], 0);
    EXPECT_TRUE(takeLines().empty());
    EXPECT_FALSE(st().ShotClockReset);

    // Down by three with 30 seconds left the same defender fouls on purpose.
    st().Period = 4;
    // Minutes and seconds part are separate fields; both must be set for the clock to read 0:30.
    st().ClockMinutes = 0;
    st().ClockSecondsPart = 30;
    st().Score[1] = 3;
    script({0.0, 0.0, 0.0});
    EXPECT_TRUE(engine().CheckFoul());
    EXPECT_EQ(st().PersonalFouls[2][0], 5);
    // CheckFoul returns true here while FoulCalled stays false, so the return value and the flag
    // do not mean the same thing.
    EXPECT_FALSE(st().FoulCalled);
    EXPECT_TRUE(st().ShotClockReset);
    EXPECT_EQ(takeLines().front(), QStringLiteral("V0 was fouled to stop the clock."));
}

// One foul by H0 on V0. Both rolls are in percent; the "Before" counts exclude this foul and
// `lateFoulsAfter` includes it if it counts as a late one. `basketPoints` is what a basket made on
// the foul adds, 0 when there is none.
struct OutcomeCase {
    const char* what;
    bool allStar;
    double shootingRoll;
    double andOneRoll;
    int quarterFoulsBefore;
    int lateFoulsBefore;
    int clockMinutes;
    std::vector<const char*> foulLines; // before the free throws, which are all made here
    int freeThrows;
    int basketPoints;
    int lateFoulsAfter;
    bool threePointTry = false; // the shot the handler chose; the kind of foul does not follow it
};

class FoulOutcome : public FoulTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FoulOutcome, LinesFreeThrowsAndPossession)
{
    const auto& c = GetParam();
    if (c.allStar)
        switchToAllStar();
    std::vector<std::pair<int, int>> foulsShown;
    // The hook keeps a reference to the local vector, so it may only be called while this test
    // body runs.
    engine().hooks().setFouls = [&](int team, int fouls) { foulsShown.emplace_back(team, fouls); };
    st().ClockMinutes = c.clockMinutes;
    st().QuarterTeamFouls[2] = static_cast<std::int16_t>(c.quarterFoulsBefore);
    // The game count is kept three above the quarter count so the two cannot be confused: the
    // "team foul #" line shows the quarter count plus one, while setFouls must receive the game
    // count, for example 4 when the quarter count goes from 0 to 1.
    st().GameTeamFouls[2] = static_cast<std::int16_t>(c.quarterFoulsBefore + 3);
    st().LateTeamFouls[2] = static_cast<std::int16_t>(c.lateFoulsBefore);
    st().ThreePointTry = c.threePointTry;
    // A draw of 0.0 makes the ordinary foul certain. One draw per expected free throw follows the
    // two rolls, each a make, so a wrong number of free throws shows up as a missing or a
    // left-over draw.
    std::vector<double> drawn{0.0, draws::percent(c.shootingRoll), draws::percent(c.andOneRoll)};
    drawn.insert(drawn.end(), static_cast<std::size_t>(c.freeThrows), draws::whole(0));
    script(drawn);

    EXPECT_TRUE(engine().CheckFoul());

    std::vector<QString> expected;
    for (const char* line : c.foulLines)
        expected.push_back(QString::fromLatin1(line));
    // The basket of a three-point or two-point play has no score line of its own; its points first
    // appear in the line after the free throw, so "two and one" goes straight to 2 + 1 = 3.
    for (int i = 1; i <= c.freeThrows; ++i) {
        expected.push_back(QStringLiteral("V0 made the free throw attempt."));
        expected.push_back(QStringLiteral("Score - Visitors: ") + QString::number(c.basketPoints + i) + QStringLiteral(", Homers: 0."));
    }
    EXPECT_EQ(takeLines(), expected);
    EXPECT_EQ(st().FreeThrowAttempts[1][0], c.freeThrows);
    EXPECT_EQ(st().Score[1], c.basketPoints + c.freeThrows);
    // Without free throws the offence keeps the ball and the shot clock is reset. After free
    // throws that all go in, the ball goes to the other team and this flag stays unset.
    EXPECT_EQ(st().ShotClockReset, c.freeThrows == 0);
    EXPECT_EQ(st().Offense, c.freeThrows == 0 ? 1 : 2);
    EXPECT_EQ(st().LateTeamFouls[2], c.lateFoulsAfter);
    EXPECT_EQ(st().QuarterTeamFouls[2], c.quarterFoulsBefore + 1);
    EXPECT_EQ(foulsShown, (std::vector<std::pair<int, int>>{{2, c.quarterFoulsBefore + 4}}));
    EXPECT_EQ(scripted.remaining(), 0u);
}

constexpr const char* foul1 = "That is foul #1 for H0.";

// The kind roll gives a three below 5, a two from 5 and a non-shooting foul from 20, which is why
// 4.9, 5, 19.9 and 20 appear. A two also goes in at 15.6 but not at 15.7. With four team fouls
// already in the quarter the next one is in the penalty, which replaces the line of a missed two
// but not that of a three or of a made basket. Late fouls rise only for non-shooting fouls outside
// the penalty, and stay at 2 once the bonus is reached.
INSTANTIATE_TEST_SUITE_P(
    Table, FoulOutcome,
    ::testing::Values(
        OutcomeCase{"non-shooting", false, 50, 50, 0, 0, 8,
                    {"V0 was fouled.  This is a non-shooting foul.", "This is team foul #1 for Homers", foul1}, 0, 0, 0},
        OutcomeCase{"fourth team foul", false, 20, 50, 3, 0, 8,
                    {"V0 was fouled.  This is a non-shooting foul.", "This is team foul #4 for Homers", foul1}, 0, 0, 0},
        OutcomeCase{"fifth team foul: penalty", false, 50, 50, 4, 0, 8,
                    {"V0 was fouled by H0. 1 plus the penalty - 2 free throws", foul1}, 2, 0, 0},
        // A shooting foul on a three while the handler was trying a two, and the reverse below.
        OutcomeCase{"shooting a three", false, 4.9, 50, 0, 0, 8,
                    {"V0 was fouled in the act of shooting a 3 pointer by H0. 3 free throws", foul1}, 3, 0, 0},
        OutcomeCase{"three and one", false, 4.9, 8.7, 0, 0, 8, {"V0 made a 3 pointer and was fouled!", foul1}, 1, 3, 0},
        OutcomeCase{"shooting a three in the penalty", false, 0, 50, 4, 0, 8,
                    {"V0 was fouled in the act of shooting a 3 pointer by H0. 3 free throws", foul1}, 3, 0, 0},
        OutcomeCase{"two and one", false, 10, 15.6, 0, 0, 8, {"V0 made a basket and was fouled!", foul1}, 1, 2, 0},
        OutcomeCase{"two and one in the penalty", false, 5, 15.6, 4, 0, 8, {"V0 made a basket and was fouled!", foul1}, 1, 2, 0},
        OutcomeCase{"shooting a two", false, 10, 15.7, 0, 0, 8,
                    {"V0 was fouled in the act of shooting by H0. 2 free throws", foul1}, 2, 0, 0},
        OutcomeCase{"shooting a two", false, 19.9, 99, 0, 0, 8,
                    {"V0 was fouled in the act of shooting by H0. 2 free throws", foul1}, 2, 0, 0},
        OutcomeCase{"shooting a two on a three-point try", false, 10, 99, 0, 0, 8,
                    {"V0 was fouled in the act of shooting by H0. 2 free throws", foul1}, 2, 0, 0, true},
        OutcomeCase{"two and one on a three-point try", false, 10, 15.6, 0, 0, 8, {"V0 made a basket and was fouled!", foul1}, 1, 2, 0, true},
        OutcomeCase{"shooting a two in the penalty", false, 10, 15.7, 4, 0, 8,
                    {"V0 was fouled by H0. 1 plus the penalty - 2 free throws", foul1}, 2, 0, 0},
        OutcomeCase{"first late foul", false, 50, 50, 0, 0, 1,
                    {"V0 was fouled.  This is a non-shooting foul.", "This is team foul #1 for Homers", foul1}, 0, 0, 1},
        OutcomeCase{"second late foul: bonus", false, 50, 50, 0, 1, 1,
                    {"V0 was fouled.  This is a non-shooting foul.",
                     "That is the second foul in the last two minutes - bonus situation", "This is team foul #1 for Homers",
                     foul1},
                    2, 0, 2},
        OutcomeCase{"in the bonus already", false, 50, 50, 0, 2, 1,
                    {"V0 was fouled by H0. 1 plus the penalty - 2 free throws", foul1}, 2, 0, 2},
        OutcomeCase{"late shooting foul is not counted", false, 10, 99, 0, 1, 1,
                    {"V0 was fouled in the act of shooting by H0. 2 free throws", foul1}, 2, 0, 1},
        OutcomeCase{"frmAllStar has no late bonus", true, 50, 50, 0, 2, 1,
                    {"V0 was fouled.  This is a non-shooting foul.", "This is team foul #1 for Homers", foul1}, 0, 0, 2},
        OutcomeCase{"frmAllStar penalty", true, 50, 50, 4, 0, 8,
                    {"V0 was fouled by H0. 1 plus the penalty - 2 free throws", foul1}, 2, 0, 0}));

// The draws are: foul, a two (10), basket good (1), then 99 against a free throw rating of 75 for
// the miss; the last three are used by the play after the miss. Since the free throw adds nothing,
// every point seen here comes from the basket.
TEST_F(FoulTest, AndOneBasketCreditsShooterDefenderAndPlusMinusWithoutAssist)
{
    std::vector<std::pair<int, int>> shown;
    engine().hooks().setScore = [&](int team, int score) { shown.emplace_back(team, score); };
    // The free throw misses and the defence rebounds.
    script({0.0, draws::percent(10), draws::percent(1), draws::whole(99), 0.5, draws::percent(50), draws::percent(50)});
    EXPECT_TRUE(engine().CheckFoul());
    // The basket counts on the board although no free throw went in.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(st().TwoPointMade[1][0], 1);
    EXPECT_EQ(st().TwoPointAttempts[1][0], 1);
    EXPECT_EQ(st().DefTwoPointMade[2][0], 1);
    EXPECT_EQ(st().DefTwoPointAttempts[2][0], 1);
    EXPECT_EQ(st().Assists[1][1] + st().Assists[1][2] + st().Assists[1][3] + st().Assists[1][4], 0);
    // Slot 4 neither shot nor fouled, so this shows that plus/minus is booked for other players on
    // the floor too.
    EXPECT_EQ(st().PlusMinus[1][4], 2);
    EXPECT_EQ(st().PlusMinus[2][4], -2);
    EXPECT_EQ(st().Score[1], 2);
    EXPECT_EQ(scripted.remaining(), 0u);
}

// `lead` is how far the team with the ball is ahead; a negative value means the defence leads.
// `foul` tells whether the defence is expected to stop the clock.
struct ClockStopCase {
    int period;
    bool overtime;
    double secondsPart;
    int lead;
    bool foul;
};

class ClockStoppingFoul : public FoulTest, public ::testing::WithParamInterface<ClockStopCase> {};

TEST_P(ClockStoppingFoul, TrailingDefenceFoulsLate)
{
    const auto& c = GetParam();
    st().Period = static_cast<std::int16_t>(c.period);
    st().InOvertime = c.overtime;
    st().ClockMinutes = 0;
    st().ClockSecondsPart = c.secondsPart;
    st().Score[1] = static_cast<std::int16_t>(80 + c.lead);
    st().Score[2] = 80;
    script({0.99, 0.0, 0.0}); // no ordinary foul, and the other rolls would make any foul a shooting one
    EXPECT_EQ(engine().CheckFoul(), c.foul);
    const auto written = takeLines();
    if (c.foul) {
        // Three lines leave no room for a bonus line or a free throw: the first late foul only
        // counts towards the bonus.
        ASSERT_EQ(written.size(), 3u);
        EXPECT_EQ(written[0], QStringLiteral("V0 was fouled to stop the clock."));
        EXPECT_EQ(written[1], QStringLiteral("This is team foul #1 for Homers"));
        EXPECT_TRUE(st().ShotClockReset);
        EXPECT_FALSE(st().FoulCalled);
        EXPECT_EQ(st().LateTeamFouls[2], 1);
    } else {
        EXPECT_TRUE(written.empty());
    }
}

// The range of leads that brings a foul moves down as time runs out: 7 to 21 at 50 seconds, 5 to
// 15 at 45, and 1 to 3 at 24. A tied or leading defence does not foul. It applies in period 4 or
// in any overtime, so period 2 with the overtime flag fouls and period 3 without it does not.
INSTANTIATE_TEST_SUITE_P(
    Margins, ClockStoppingFoul,
    ::testing::Values(ClockStopCase{4, false, 50, 7, true}, ClockStopCase{4, false, 50, 21, true},
                      ClockStopCase{4, false, 50, 22, false}, ClockStopCase{4, false, 50, 6, false},
                      ClockStopCase{4, false, 45, 5, true}, ClockStopCase{4, false, 45, 15, true},
                      ClockStopCase{4, false, 45, 16, false}, ClockStopCase{4, false, 35, 3, true},
                      ClockStopCase{4, false, 35, 10, false}, ClockStopCase{4, false, 24, 1, true},
                      ClockStopCase{4, false, 24, 3, true}, ClockStopCase{4, false, 24, 4, false},
                      ClockStopCase{4, false, 24, 0, false}, ClockStopCase{4, false, 24, -2, false},
                      ClockStopCase{2, true, 30, 3, true}, ClockStopCase{3, false, 30, 3, false}));

// The late count goes from 1 to 2, so this foul brings the bonus and two free throws. Both are
// made, taking the score from 83 to 85; their lines come after the four checked here, hence the
// minimum rather than an exact count.
TEST_F(FoulTest, SecondLateClockStoppingFoulGivesTwoFreeThrows)
{
    st().Period = 4;
    st().ClockMinutes = 0;
    st().ClockSecondsPart = 30;
    st().Score[1] = 83;
    st().Score[2] = 80;
    st().LateTeamFouls[2] = 1;
    script({0.99, 0.0, 0.0, draws::whole(0), draws::whole(0)});
    EXPECT_TRUE(engine().CheckFoul());
    const auto written = takeLines();
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(written[0], QStringLiteral("V0 was fouled to stop the clock."));
    EXPECT_EQ(written[1], QStringLiteral("That is the second foul in the last two minutes - bonus situation"));
    EXPECT_EQ(written[2], QStringLiteral("This is team foul #1 for Homers"));
    EXPECT_EQ(written[3], QString::fromLatin1(foul1));
    EXPECT_EQ(st().FreeThrowAttempts[1][0], 2);
    EXPECT_EQ(st().Score[1], 85);
}

// `foulsAfter` includes the foul about to be called, so the test starts the defender one lower.
struct TroubleCase {
    int period;
    bool overtime;
    int foulsAfter;
    bool benched;
};

class FoulTrouble : public FoulTest, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(FoulTrouble, DefenderGoesToTheBenchWhenASubstituteIsFound)
{
    const auto& c = GetParam();
    // The home line-up must be marked as able to play, or no substitute could be found and the
    // benched cases would fail.
    for (int slot = 0; slot < 10; ++slot)
        st().MayPlay[2][slot] = -1;
    st().Period = static_cast<std::int16_t>(c.period);
    st().InOvertime = c.overtime;
    // The clock is held both as total seconds and as minutes plus seconds, so the fields are set
    // to agree: 6 * 60 + 40 = 400. It is also well outside the last two minutes, which keeps late
    // fouls out of the result.
    st().ClockSeconds = 400;
    st().ClockMinutes = 6;
    st().ClockSecondsPart = 40;
    st().PersonalFouls[2][0] = static_cast<std::int16_t>(c.foulsAfter - 1);
    Module1.DefensiveRating[2][0] = 40; // keeps the foul chance positive at five fouls
    script({0.0, draws::percent(50), draws::percent(50)});
    EXPECT_TRUE(engine().CheckFoul());
    const auto written = takeLines();
    ASSERT_FALSE(written.empty());
    const QString foulLine = QStringLiteral("That is foul #") + QString::number(c.foulsAfter) + QStringLiteral(" for H0.");
    if (c.benched) {
        ASSERT_GE(written.size(), 2u);
        // The foul line comes before the substitution, while slot 0 still holds H0.
        EXPECT_EQ(written[written.size() - 2], foulLine);
        EXPECT_EQ(written.back(), QStringLiteral("#35 H5 checks into the game for #30 H0"));
        EXPECT_EQ(Module1.PlayerName[2][0], QStringLiteral("H5"));
        // The two men trade slots and their box scores move with them: H5 is now in slot 0, and
        // H0's fouls are found in slot 5.
        EXPECT_EQ(st().PersonalFouls[2][5], c.foulsAfter);
        EXPECT_EQ(st().SubTarget, 5);
    } else {
        EXPECT_EQ(written.back(), foulLine);
        EXPECT_EQ(Module1.PlayerName[2][0], QStringLiteral("H0"));
    }
}

// The limit rises with the period: the second foul in period 1, the third in period 2, the fifth
// in period 3 and the sixth in period 4. Overtime uses six whatever the period number, so five
// fouls in period 1 with the flag set keep him on the floor.
INSTANTIATE_TEST_SUITE_P(
    Periods, FoulTrouble,
    ::testing::Values(TroubleCase{1, false, 1, false}, TroubleCase{1, false, 2, true}, TroubleCase{2, false, 2, false},
                      TroubleCase{2, false, 3, true}, TroubleCase{3, false, 4, false}, TroubleCase{3, false, 5, true},
                      TroubleCase{4, false, 5, false}, TroubleCase{4, false, 6, true}, TroubleCase{1, true, 5, false},
                      TroubleCase{1, true, 6, true}));

// The call is not a plain query: inside the last two minutes each one adds a late foul for the
// defence, so calling it twice stands for two fouls. With the minutes part at 2 nothing is
// counted; at 1 the first call returns false and the second returns true and writes the bonus
// line.
TEST_F(FoulTest, LastTwoMinuteBonusCountsOnlyInsideTheLastTwoMinutes)
{
    st().ClockMinutes = 2;
    EXPECT_FALSE(engine().CheckLastTwoMinuteBonus());
    EXPECT_EQ(st().LateTeamFouls[2], 0);
    st().ClockMinutes = 1;
    EXPECT_FALSE(engine().CheckLastTwoMinuteBonus());
    EXPECT_TRUE(takeLines().empty());
    EXPECT_TRUE(engine().CheckLastTwoMinuteBonus());
    EXPECT_EQ(st().LateTeamFouls[2], 2);
    EXPECT_EQ(takeLines(), std::vector<QString>{QStringLiteral("That is the second foul in the last two minutes - bonus situation")});
}

} // namespace
