/*
 * Runs the engine's outer flow: the opening jump ball, possessions until time runs out, the box
 * score, and the finish with its hooks and reset. Tests enter at different depths, from
 * PlayWholeGame, which also loads and turns errors into a message, through StartGame and PlayGame
 * down to WriteBoxScore and FinishGame alone. Scripted draws fix the length and outcome of a
 * possession, and a script that ends early is used on purpose to break a game off at a known
 * point. The written lines are the main evidence, so their number and order matter.
 */
#include "EngineFixture.h"

#include "platform/Errors.h"

namespace {

class DriverTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        letLineupPlay();
        engine().hooks().setClock = [this](const QString& text) { clocks.push_back(text); };
    }

    // The last seconds of a decided fourth quarter, the visitors with the ball.
    void lateFourthQuarter(int secondsLeft, bool shotClockReset)
    {
        st().Period = 4;
        st().CrunchTimeDone = -1;
        st().ClockSeconds = static_cast<std::int16_t>(secondsLeft);
        st().ClockMinutes = secondsLeft / 60;
        st().ClockSecondsPart = secondsLeft % 60;
        st().ShotClockReset = shotClockReset;
        st().Offense = 1;
        st().Defense = 2;
        st().Score[1] = 50;
        st().Score[2] = 10;
    }

    std::vector<QString> clocks;
};

// The expected lines are those written before the box score.
struct ShotClockCase {
    int secondsLeft;
    bool shotClockReset;
    std::vector<const char*> firstLines;
};

class ShotClockTest : public DriverTest, public ::testing::WithParamInterface<ShotClockCase> {};

TEST_P(ShotClockTest, ViolationOrEndOfQuarter)
{
    const ShotClockCase& c = GetParam();
    lateFourthQuarter(c.secondsLeft, c.shotClockReset);
    // 24 s, or 14 s on a reset shot clock; a violation leaves too little for another.
    script({0.99, 0.99});
    engine().PlayGame();

    // Four lines mean a violation with time left, then a possession cut off by the end of the
    // quarter; two lines mean that a single possession used up the clock.
    const std::size_t possessions = c.firstLines.size() == 4 ? 2 : 1;
    EXPECT_EQ(scripted.drawn(), static_cast<int>(possessions));
    // The box score adds 13 lines per team: ten players, the team name, the shooting total and the
    // rebounds.
    ASSERT_EQ(lines.size(), c.firstLines.size() + 2 * 13);
    for (std::size_t i = 0; i < c.firstLines.size(); ++i)
        EXPECT_EQ(lines[i], QString::fromLatin1(c.firstLines[i]));
    // No player is charged with the violation.
    for (std::size_t i = c.firstLines.size(); i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("turnovers,"))) {
            EXPECT_TRUE(lines[i].contains(QStringLiteral("min 0 turnovers,"))) << lines[i].toStdString();
        }
    }
}

const char* const Violation = "Visitors turned the ball over: Shot Clock Violation.";
const char* const EndOfQuarter = "End of quarter.";
// The score is the one set by lateFourthQuarter.
const char* const GameOver = "Game Over!\r\nFinal Score - Visitors 50 Homers 10";

// The pairs of cases sit around the limit. With 30 seconds a violation leaves 6, too few for
// another 24; with exactly 24 it is still a violation but the game ends at once; with 20 the
// quarter runs out first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotClockTest,
    ::testing::Values(ShotClockCase{30, false, {Violation, "0:06 Remaining in the 4th quarter.", EndOfQuarter, GameOver}},
                      ShotClockCase{24, false, {Violation, GameOver}}, ShotClockCase{20, false, {EndOfQuarter, GameOver}},
                      ShotClockCase{15, true, {Violation, "0:01 Remaining in the 4th quarter.", EndOfQuarter, GameOver}},
                      ShotClockCase{14, true, {Violation, GameOver}}, ShotClockCase{10, true, {EndOfQuarter, GameOver}}));

// The clock value is the one seen before the reset, negative by the part of the possession that
// ran past the end.
struct QuarterEndCase {
    int period;
    int secondsLeft;
    std::vector<double> draws; // of the last possession
    const char* playLine;
    int clockAfter;
};

class LastPossessionTest : public DriverTest, public ::testing::WithParamInterface<QuarterEndCase> {};

// Before the fourth quarter the last possession is played in full, even when
// it is longer than the time left, and the next quarter starts by the opening
// tip; the game breaks off at the new quarter's first draw (the script ends).
TEST_P(LastPossessionTest, IsPlayedInFullAndEndsTheQuarter)
{
    const QuarterEndCase& c = GetParam();
    lateFourthQuarter(c.secondsLeft, false);
    // Must follow lateFourthQuarter, which sets the period to 4.
    st().Period = static_cast<std::int16_t>(c.period);
    st().OpeningTipWinner = 1;
    std::vector<int> clockAtUpdate;
    // The period hook serves as a probe into UpdateClock: it samples the clock once with the
    // overrun still in it and once after the reset to 720.
    engine().hooks().setPeriod = [&](const QString&) { clockAtUpdate.push_back(st().ClockSeconds); };
    script(c.draws);
    // PlayGame lets the error of the exhausted script through to the caller, unlike PlayWholeGame,
    // which reports it as text.
    EXPECT_THROW(engine().PlayGame(), std::logic_error);

    const QString next = QString::number(c.period + 1) + QLatin1String(c.period == 1 ? "nd" : c.period == 2 ? "rd" : "th");
    const QString ended = QString::number(c.period) + QLatin1String(c.period == 1 ? "st" : c.period == 2 ? "nd" : "rd");
    const QString starter = c.period == 3 ? QStringLiteral("Visitors") : QStringLiteral("Homers");
    EXPECT_EQ(lines, (std::vector<QString>{QString::fromLatin1(c.playLine), QStringLiteral("End of the ") + ended + QStringLiteral(" quarter."),
                                           QStringLiteral("Ball goes to ") + starter + QStringLiteral(" to start the ") + next
                                               + QStringLiteral(" quarter."),
                                           QStringLiteral("12:00 Remaining in the ") + next + QStringLiteral(" quarter.")}));
    EXPECT_EQ(clockAtUpdate, (std::vector<int>{c.clockAfter, 720}));
    EXPECT_EQ(st().Period, c.period + 1);
    EXPECT_EQ(st().ClockSeconds, 720);
    // No points are stored for earlier quarters, so the whole score of 50 falls to the one that
    // ended.
    EXPECT_EQ(st().PeriodPoints[1][c.period], 50);
    // The ten on the court are credited only the seconds that were left.
    EXPECT_EQ(st().SecondsPlayed[1][0], c.secondsLeft);
    EXPECT_EQ(st().SecondsPlayed[2][4], c.secondsLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastPossessionTest,
    ::testing::Values(
        // 24 s with 20 s left: the period ends, the clock goes to -4.
        QuarterEndCase{1, 20, {0.99}, "End of quarter.", -4}, QuarterEndCase{2, 20, {0.99}, "End of quarter.", -4},
        // 13 s with 5 s left: the handler still loses the ball (roll 0 under the threshold, no steal).
        QuarterEndCase{3, 5, {0.5, 0.0, 0.0, 0.99}, "V0 turned the ball over.", -8}));

TEST_F(DriverTest, AViolationGivesTheBallToTheOtherTeam)
{
    lateFourthQuarter(30, false);
    script({0.99, 0.99});
    engine().PlayGame();
    // The first clock text comes after the violation: 30 - 24 = 6 seconds.
    EXPECT_EQ(clocks[0], QStringLiteral("0:06"));
    // The second possession runs out without a change of sides, so the home team still has the
    // ball at the end.
    EXPECT_EQ(st().Offense, 2);
}

TEST_F(DriverTest, TheJumpBallOpensTheGame)
{
    struct Case {
        double roll;
        int winner;
        const char* line;
    };
    // The two rolls lie on either side of the limit: below 0.5 the visitors win, and 0.5 itself
    // already goes to the home team.
    for (const Case c : {Case{0.4999, 1, "Visitors wins the jump ball."}, Case{0.5, 2, "Homers wins the jump ball."}}) {
        lines.clear();
        fillTeam(1, 10);
        fillTeam(2, 10);
        // Clearing the flags first shows that StartGame sets them itself, and only for the ten
        // slots of the line-up.
        for (int slot = 0; slot < 16; ++slot)
            st().MayPlay[1][slot] = 0;
        st().ClockSeconds = 0; // no possession: straight to the box score
        script({c.roll});
        engine().StartGame();
        EXPECT_EQ(scripted.reseeds(), 1);
        EXPECT_EQ(lines[0], QString::fromLatin1(c.line));
        EXPECT_EQ(st().OpeningTipWinner, c.winner);
        EXPECT_EQ(st().Offense, c.winner);
        EXPECT_EQ(st().Defense, 3 - c.winner);
        for (int slot = 0; slot < 16; ++slot)
            EXPECT_EQ(st().MayPlay[1][slot], slot < 10 ? -1 : 0);
    }
}

TEST_F(DriverTest, FinishGameRunsThePlayerOfTheGameAndTheSaveGateBeforeTheReset)
{
    std::vector<QString> steps;
    st().Score[1] = 7;
    // The steps record the score at the moment of the call, so a 7 proves that the hook ran before
    // the reset to 0.
    engine().hooks().choosePlayerOfTheGame = [&] { steps.push_back(QStringLiteral("pog %1").arg(st().Score[1])); };
    engine().hooks().saveGate = [&] { steps.push_back(QStringLiteral("save %1").arg(st().Score[1])); };
    engine().FinishGame();
    EXPECT_EQ(steps, (std::vector<QString>{QStringLiteral("pog 7"), QStringLiteral("save 7")}));
    EXPECT_EQ(st().Score[1], 0);

    useAllStar();
    steps.clear();
    // The all-star engine is a new one, so both hooks are installed again; the player-of-the-game
    // hook is there to show that it is not called.
    engine().hooks().choosePlayerOfTheGame = [&] { steps.push_back(QStringLiteral("pog")); };
    engine().hooks().saveGate = [&] { steps.push_back(QStringLiteral("save")); };
    engine().FinishGame();
    EXPECT_EQ(steps, std::vector<QString>{QStringLiteral("save")});
}

// The load step's part of a game that breaks off at its second possession
// (the script runs out): the first possession shows what the game started from.
TEST_F(DriverTest, AGameStartsFromClearedStateAndAnErrorEndsItWithTheReset)
{
    // Leftovers of an earlier game, each of which must be cleared at the start: a reset shot
    // clock, for instance, would end the first possession after 14 seconds.
    st().ShotClockReset = true;
    st().AfterOffensiveRebound = -1;
    st().InOvertime = true;
    st().CrunchTimeDone = -1;
    st().LeftAtClock[1][5] = 600;
    st().LeftInPeriod[1][5] = 1;
    bool saved = false;
    engine().hooks().saveGate = [&] { saved = true; };
    // The first draw gives the visitors the tip, the second leads to the shot clock violation; the
    // next possession finds no draw and breaks the game off.
    script({0.3, 0.978});

    QString error;
    EXPECT_FALSE(engine().PlayWholeGame(error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The game was stopped by an error and nothing was saved - "))) << error.toStdString();
    EXPECT_FALSE(saved);

    // The load step writes 27 lines, and four more follow before the error.
    ASSERT_EQ(lines.size(), 27u + 4);
    EXPECT_EQ(lines[27], QStringLiteral("12:00 Remaining in the 1st quarter."));
    EXPECT_EQ(lines[28], QStringLiteral("Visitors wins the jump ball."));
    // 24 seconds, not the 14 of a reset shot clock, and not lengthened by an offensive rebound.
    EXPECT_EQ(lines[29], QStringLiteral("Visitors turned the ball over: Shot Clock Violation."));
    // 720 - 24 = 696 seconds, which is 11:36.
    EXPECT_EQ(lines[30], QStringLiteral("11:36 Remaining in the 1st quarter."));

    // Nothing of the broken game is left for the next one.
    for (int t = 1; t <= 2; ++t) {
        EXPECT_EQ(st().Score[t], 0);
        for (int slot = 0; slot < 15; ++slot) {
            EXPECT_EQ(st().SecondsPlayed[t][slot], 0);
            EXPECT_TRUE(Module1.PlayerName[t][slot].isEmpty());
            EXPECT_EQ(st().LeftAtClock[t][slot], 0);
            EXPECT_EQ(st().LeftInPeriod[t][slot], 0);
        }
    }
    EXPECT_FALSE(st().ShotClockReset);
    EXPECT_FALSE(st().InOvertime);
    EXPECT_EQ(st().CrunchTimeDone, 0);
}

TEST_F(DriverTest, ARuntimeErrorIsReportedWithItsNumberAndDescription)
{
    // Replaces the fixture's writer, so it has to collect the lines itself. The throw comes at the
    // third line, while the load step is still writing, which shows that errors there are reported
    // too.
    engine().setWriter([this](const QString& line) {
        lines.push_back(line);
        if (lines.size() == 3)
            throw platform::RuntimeError(platform::err::FileError, QStringLiteral("Path/File access error"));
    });
    QString error;
    EXPECT_FALSE(engine().PlayWholeGame(error));
    EXPECT_EQ(error, QStringLiteral("The game was stopped by an error and nothing was saved - 75 Path/File access error"));
    // The fixture had set this to 10, so zero shows that the reset ran after the error.
    EXPECT_EQ(Module1.RotationSize[1], 0);
}

class BoxScoreTest : public EngineFixture {};

TEST_F(BoxScoreTest, Form1LinesWithPositionAndMinutes)
{
    auto& s = st();
    s.SecondsPlayed[1][0] = 125;
    s.SecondsPlayed[1][1] = 600;
    s.TwoPointMade[1][0] = 3;
    s.TwoPointAttempts[1][0] = 7;
    s.ThreePointMade[1][0] = 1;
    s.ThreePointAttempts[1][0] = 4;
    s.FreeThrowsMade[1][0] = 2;
    s.Turnovers[1][0] = 3;
    s.Blocks[1][0] = 2;
    s.DefensiveRebounds[1][0] = 4;
    s.OffensiveRebounds[1][0] = 1;
    s.SecondsPlayed[1][9] = 2905;
    // A slot without a name still gets its line, starting directly with the position.
    Module1.PlayerName[1][9] = QString();

    engine().WriteBoxScore();

    ASSERT_EQ(lines.size(), 2u * 13);
    // The points are 3 * 2 + 1 * 3 + 2 = 11, and the rebounds are defensive, offensive and total.
    EXPECT_EQ(lines[0], QStringLiteral("V0(PG) -2:05min 3 turnovers,2PtFG: 3/7 3PtFG: 1/4 Pts:11,Blk:2,Reb:4/1/5"));
    EXPECT_EQ(lines[1], QStringLiteral("V1(SG) -10:00min 0 turnovers,2PtFG: 0/0 3PtFG: 0/0 Pts:0,Blk:0,Reb:0/0/0"));
    EXPECT_EQ(lines[2], QStringLiteral("V2(SF) -0:00min 0 turnovers,2PtFG: 0/0 3PtFG: 0/0 Pts:0,Blk:0,Reb:0/0/0"));
    EXPECT_EQ(lines[9], QStringLiteral("(bC) -48:25min 0 turnovers,2PtFG: 0/0 3PtFG: 0/0 Pts:0,Blk:0,Reb:0/0/0"));
    EXPECT_EQ(lines[10], QStringLiteral("Visitors:"));
    // Both kinds of shot are added together: 3 + 1 made out of 7 + 4.
    EXPECT_EQ(lines[11], QStringLiteral("4/11  36.4% (includes 3-point shots)"));
    EXPECT_EQ(lines[12], QStringLiteral("5 Rebounds"));
    EXPECT_EQ(lines[23], QStringLiteral("Homers:"));
    // No attempt at all: a defined 0.0 rather than a division by zero.
    EXPECT_EQ(lines[24], QStringLiteral("0/0  0.0% (includes 3-point shots)"));
    EXPECT_EQ(lines[25], QStringLiteral("0 Rebounds"));
}

TEST_F(BoxScoreTest, AllStarLinesForFifteenSlotsWithoutPositionOrMinutes)
{
    useAllStar();
    // Playing time is set although the all-star line must not show it.
    st().SecondsPlayed[2][14] = 300;
    st().ThreePointMade[2][14] = 2;
    st().ThreePointAttempts[2][14] = 2;
    engine().WriteBoxScore();
    ASSERT_EQ(lines.size(), 2u * 18);
    EXPECT_EQ(lines[0], QStringLiteral("V0-0 turnovers,2PtFG: 0/0 3PtFG: 0/0 Pts:0,Blk:0,Reb:0/0/0"));
    EXPECT_EQ(lines[32], QStringLiteral("H14-0 turnovers,2PtFG: 0/0 3PtFG: 2/2 Pts:6,Blk:0,Reb:0/0/0"));
    EXPECT_EQ(lines[33], QStringLiteral("Homers:"));
    EXPECT_EQ(lines[34], QStringLiteral("2/2  100.0% (includes 3-point shots)"));
}

} // namespace
