/*
 * Drives UpdateClock directly: a test sets the period, the seconds left and the score, calls it
 * once or more, and checks the lines, the display hooks and the resulting state. With time left
 * the call only reports it; at zero or below it closes the period and leads to the next quarter,
 * an overtime or the final score. The fixture switches the crunch-time substitution off by
 * default, and the tests about it switch it on again. Where a jump ball is expected, its draw must
 * be scripted before the call, because the random source is otherwise empty.
 */
#include "EngineFixture.h"

namespace {

class ClockTest : public EngineFixture {
protected:
    // The base SetUp has to run first, since it creates the engine whose hooks and state are
    // changed here.
    void SetUp() override
    {
        EngineFixture::SetUp();
        letLineupPlay();
        engine().hooks().setClock = [this](const QString& text) { clockShown = text; };
        engine().hooks().setPeriod = [this](const QString& text) { periodShown = text; };
        engine().hooks().setPrintEnabled = [this](bool on) { printEnabled = on; };
        st().Period = 1;
        st().OpeningTipWinner = 1;
        // Marks the crunch-time step as already done, so a fourth-quarter clock under four minutes
        // brings no substitution line into tests that count lines exactly.
        st().CrunchTimeDone = -1;
    }

    QString clockShown;
    QString periodShown;
    bool printEnabled = false;
};

// In overtime the period restarts at 1 and numbers the overtimes, so period 2 with overtime set
// means the second overtime, while the period display shows just "OT".
struct ClockCase {
    int seconds;
    int period;
    bool overtime;
    const char* line;
    const char* shown;
};

class ClockTextTest : public ClockTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTextTest, ShowsAndWritesTheTimeLine)
{
    const ClockCase c = GetParam();
    st().ClockSeconds = static_cast<std::int16_t>(c.seconds);
    st().Period = static_cast<std::int16_t>(c.period);
    st().InOvertime = c.overtime;
    engine().UpdateClock();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], QString::fromLatin1(c.line));
    EXPECT_EQ(periodShown, QString::fromLatin1(c.shown));
    // The state keeps the split time next to the total: 427 seconds become 7 minutes and 7
    // seconds, and the text pads the seconds to two digits.
    EXPECT_EQ(st().ClockMinutes, c.seconds / 60);
    EXPECT_EQ(st().ClockSecondsPart, c.seconds % 60);
}

INSTANTIATE_TEST_SUITE_P(
    Times, ClockTextTest,
    ::testing::Values(ClockCase{720, 1, false, "12:00 Remaining in the 1st quarter.", "1"},
                      ClockCase{427, 1, false, "7:07 Remaining in the 1st quarter.", "1"},
                      ClockCase{667, 2, false, "11:07 Remaining in the 2nd quarter.", "2"},
                      ClockCase{45, 3, false, "0:45 Remaining in the 3rd quarter.", "3"},
                      ClockCase{600, 4, false, "10:00 Remaining in the 4th quarter.", "4"},
                      ClockCase{1, 4, false, "0:01 Remaining in the 4th quarter.", "4"},
                      ClockCase{300, 1, true, "5:00 Remaining in the 1st overtime.", "OT"},
                      ClockCase{59, 2, true, "0:59 Remaining in the 2nd overtime.", "OT"},
                      ClockCase{61, 5, true, "1:01 Remaining in the 5th overtime.", "OT"}));

// The offense is the team expected to start the quarter after the ended one. The loser of the
// opening tip gets the second and third quarters, the winner the fourth.
struct QuarterCase {
    int tipWinner;
    int endedQuarter;
    int offense;
};

class QuarterEndTest : public ClockTest, public ::testing::WithParamInterface<QuarterCase> {};

TEST_P(QuarterEndTest, ClosesTheQuarterAndGivesTheBallByTheOpeningTip)
{
    const QuarterCase c = GetParam();
    st().OpeningTipWinner = static_cast<std::int16_t>(c.tipWinner);
    st().Period = static_cast<std::int16_t>(c.endedQuarter);
    // The overrun is not carried over: the next quarter starts at a full 720 seconds, not 706.
    st().ClockSeconds = -14;
    // Possession starts with the wrong team on purpose, so the check passes only if closing the
    // quarter really assigns the ball.
    st().Offense = static_cast<std::int16_t>(3 - c.offense);
    st().Defense = static_cast<std::int16_t>(c.offense);
    for (int t = 1; t <= 2; ++t) {
        for (int q = 1; q < c.endedQuarter; ++q)
            st().PeriodPoints[t][q] = static_cast<std::int16_t>(20 + t);
        // The ended quarter's points are not stored yet and must come out as the score minus the
        // earlier quarters. For team 1 after the third quarter that is 68 - 2 * 21 = 26.
        st().Score[t] = static_cast<std::int16_t>((20 + t) * (c.endedQuarter - 1) + 25 + t);
        st().QuarterTeamFouls[t] = 4;
        st().LateTeamFouls[t] = 1;
    }
    engine().UpdateClock();

    const QString next = QString::number(c.endedQuarter + 1);
    // Indexed by the quarter number itself, so entry 0 is just a filler.
    const char* suffix[] = {"", "st", "nd", "rd", "th"};
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], QStringLiteral("End of the ") + QString::number(c.endedQuarter) + QLatin1String(suffix[c.endedQuarter])
                            + QStringLiteral(" quarter."));
    EXPECT_EQ(lines[1], QStringLiteral("Ball goes to ") + (c.offense == 1 ? QStringLiteral("Visitors") : QStringLiteral("Homers"))
                            + QStringLiteral(" to start the ") + next + QLatin1String(suffix[c.endedQuarter + 1])
                            + QStringLiteral(" quarter."));
    EXPECT_EQ(lines[2], QStringLiteral("12:00 Remaining in the ") + next + QLatin1String(suffix[c.endedQuarter + 1])
                            + QStringLiteral(" quarter."));
    EXPECT_EQ(st().Period, c.endedQuarter + 1);
    EXPECT_EQ(st().ClockSeconds, 720);
    EXPECT_EQ(st().Offense, c.offense);
    EXPECT_EQ(st().Defense, 3 - c.offense);
    for (int t = 1; t <= 2; ++t) {
        EXPECT_EQ(st().PeriodPoints[t][c.endedQuarter], 25 + t);
        EXPECT_EQ(st().QuarterTeamFouls[t], 0);
        EXPECT_EQ(st().LateTeamFouls[t], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(OpeningTip, QuarterEndTest,
                         ::testing::Values(QuarterCase{1, 1, 2}, QuarterCase{1, 2, 2}, QuarterCase{1, 3, 1},
                                           QuarterCase{2, 1, 1}, QuarterCase{2, 2, 1}, QuarterCase{2, 3, 2}));

TEST_F(ClockTest, TiedRegulationGoesToOvertimeWithAJumpBall)
{
    // The substitution is made with first-quarter time on the clock, before the state jumps to the
    // end of the fourth, so that a backup stands in a starter's slot when regulation ends.
    st().ClockSeconds = 600;
    engine().SubstitutePlayer(1, 2, 7, -1); // V7 in for V2 in the first quarter
    lines.clear();
    st().Period = 4;
    st().ClockSeconds = -3;
    for (int t = 1; t <= 2; ++t) {
        st().PeriodPoints[t][1] = 25;
        st().PeriodPoints[t][2] = 25;
        st().PeriodPoints[t][3] = 24;
        // The first three quarters add up to 74, which leaves 24 for the fourth; equal scores are
        // what sends the game to overtime.
        st().Score[t] = 98;
        st().QuarterTeamFouls[t] = 5;
        st().LateTeamFouls[t] = 2;
    }
    // The one draw is for the jump ball: 0.7 gives it to the home team.
    script({0.7});
    engine().UpdateClock();
    ASSERT_EQ(lines.size(), 4u);
    // The starters come back before the overtime is announced.
    EXPECT_EQ(lines[0], QStringLiteral("#12 V2 checks into the game for #17 V7"));
    EXPECT_EQ(lines[1], QStringLiteral("End of regulation.  We're going to Overtime!"));
    EXPECT_EQ(lines[2], QStringLiteral("5:00 Remaining in the 1st overtime."));
    EXPECT_EQ(lines[3], QStringLiteral("Homers wins the jump ball."));
    for (int t = 1; t <= 2; ++t) {
        EXPECT_EQ(st().QuarterTeamFouls[t], 0);
        EXPECT_EQ(st().LateTeamFouls[t], 0);
    }
    EXPECT_TRUE(st().InOvertime);
    EXPECT_EQ(st().Period, 1);
    EXPECT_EQ(st().ClockSeconds, 300);
    EXPECT_EQ(st().Offense, 2);
    // The overtime jump ball decides possession only; the opening tip's winner stays as it was.
    EXPECT_EQ(st().OpeningTipWinner, 1);
    EXPECT_EQ(st().PeriodPoints[1][4], 24);
    EXPECT_EQ(periodShown, QStringLiteral("OT"));
    EXPECT_EQ(scripted.reseeds(), 1);
}

TEST_F(ClockTest, TiedOvertimeGoesToTheNextOneAndTheCountGoesOnPastTheFourth)
{
    st().InOvertime = true;
    // Five rounds take the count past four, up to the announcement of a sixth overtime. State
    // carries over between rounds, so the period, clock, score and fouls are set afresh in each.
    for (int ended = 1; ended <= 5; ++ended) {
        SCOPED_TRACE(ended);
        lines.clear();
        st().Period = static_cast<std::int16_t>(ended);
        st().ClockSeconds = 0;
        st().Score[1] = st().Score[2] = 110;
        st().QuarterTeamFouls[1] = st().QuarterTeamFouls[2] = 3;
        // A new script per round replaces the used-up one; 0.2 gives the jump ball to the
        // visitors.
        script({0.2});
        engine().UpdateClock();
        EXPECT_EQ(st().QuarterTeamFouls[1], 0);
        EXPECT_EQ(st().QuarterTeamFouls[2], 0);
        ASSERT_EQ(lines.size(), 3u);
        const char* endLines[] = {"", "End of the 1st overtime.", "End of the 2nd overtime.", "End of the 3rd overtime.",
                                  "End of the 4th overtime.", "End of the 5th overtime."};
        const char* timeLines[] = {"", "5:00 Remaining in the 2nd overtime.", "5:00 Remaining in the 3rd overtime.",
                                   "5:00 Remaining in the 4th overtime.", "5:00 Remaining in the 5th overtime.",
                                   "5:00 Remaining in the 6th overtime."};
        EXPECT_EQ(lines[0], QLatin1String(endLines[ended]));
        EXPECT_EQ(lines[1], QLatin1String(timeLines[ended]));
        EXPECT_EQ(lines[2], QStringLiteral("Visitors wins the jump ball."));
        EXPECT_EQ(st().Period, ended + 1);
    }
}

TEST_F(ClockTest, GameOverWritesTheFinalScoreAndTheLastPeriodsPoints)
{
    // The index is the last period slot that counts towards the score: 4 after regulation, 5 after
    // an overtime.
    struct Case {
        bool overtime;
        int index;
    };
    for (const Case c : {Case{false, 4}, Case{true, 5}}) {
        lines.clear();
        printEnabled = false;
        st().InOvertime = c.overtime;
        // The second overtime is used to show that its points go to slot 5, not to a slot derived
        // from the period number.
        st().Period = c.overtime ? 2 : 4;
        st().ClockSeconds = -2;
        st().Score[1] = 101;
        st().Score[2] = 99;
        for (int t = 1; t <= 2; ++t) {
            for (int q = 1; q <= 4; ++q)
                st().PeriodPoints[t][q] = 22;
            // The -1 is a marker: it must survive a game that ends in regulation and be
            // overwritten after an overtime.
            st().PeriodPoints[t][5] = -1;
        }
        engine().UpdateClock();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], QStringLiteral("Game Over!\r\nFinal Score - Visitors 101 Homers 99"));
        EXPECT_EQ(clockShown, QStringLiteral("0:00"));
        EXPECT_TRUE(printEnabled);
        for (int t = 1; t <= 2; ++t) {
            int sum = 0;
            for (int q = 1; q <= c.index; ++q)
                sum += st().PeriodPoints[t][q];
            // After regulation the fourth quarter's preset 22 must be replaced by 101 - 66 = 35
            // for the visitors, otherwise the periods do not add up to the score.
            EXPECT_EQ(sum, st().Score[t]);
        }
        EXPECT_EQ(st().PeriodPoints[1][5], c.overtime ? 101 - 88 : -1);
    }
}

TEST_F(ClockTest, CrunchTimeSendsTheStartersBackOnceWhenFewerThanFourMinutesRemain)
{
    st().CrunchTimeDone = 0;
    st().Period = 1;
    st().ClockSeconds = 600;
    engine().SubstitutePlayer(1, 2, 7, -1); // V7 in for V2
    ASSERT_EQ(Module1.PlayerName[1][2], QStringLiteral("V7"));
    lines.clear();

    st().Period = 4;
    // Exactly 240 seconds is still too early; one second less triggers the change.
    st().ClockSeconds = 240;
    engine().UpdateClock();
    EXPECT_EQ(st().CrunchTimeDone, 0);
    EXPECT_EQ(Module1.PlayerName[1][2], QStringLiteral("V7"));

    st().ClockSeconds = 239;
    engine().UpdateClock();
    EXPECT_EQ(st().CrunchTimeDone, -1);
    EXPECT_EQ(Module1.PlayerName[1][2], QStringLiteral("V2"));
    // The first line is the 4:00 report of the earlier call. In the second call the substitution
    // is written before the time line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], QStringLiteral("#12 V2 checks into the game for #17 V7"));
    EXPECT_EQ(lines[2], QStringLiteral("3:59 Remaining in the 4th quarter."));
}

TEST_F(ClockTest, AllStarHasNoCrunchTime)
{
    // This replaces the engine made in SetUp, so the playing flags and the crunch-time flag are
    // set again afterwards.
    useAllStar();
    letLineupPlay();
    st().CrunchTimeDone = 0;
    st().Period = 4;
    st().ClockSeconds = 100;
    engine().UpdateClock();
    EXPECT_EQ(st().CrunchTimeDone, 0);
    EXPECT_EQ(lines, std::vector<QString>{QStringLiteral("1:40 Remaining in the 4th quarter.")});

    // Nor does it send the starters back before an overtime.
    engine().SubstitutePlayer(1, 2, 7, -1);
    // After the substitution the backup occupies slot 2, so the position label stored there tells
    // who is on the court.
    ASSERT_EQ(Module1.PlayerPos[1][2], QStringLiteral("bSF"));
    lines.clear();
    st().ClockSeconds = 0;
    st().Score[1] = st().Score[2] = 90;
    script({0.2});
    engine().UpdateClock();
    EXPECT_EQ(lines, (std::vector<QString>{QStringLiteral("End of regulation.  We're going to Overtime!"),
                                           QStringLiteral("5:00 Remaining in the 1st overtime."),
                                           QStringLiteral("Visitors wins the jump ball.")}));
    EXPECT_EQ(Module1.PlayerPos[1][2], QStringLiteral("bSF"));
}

} // namespace
