/*
 * Checks the lineup announcement by the position of each line it writes. The reserves of both
 * teams come first and then the starters, visitors before home in both rounds. Form1 ends with the
 * sideline report and empties it, while the all-star engine announces more reserves and leaves the
 * report alone. Each test sets up Module1 before it calls AnnounceLineups, which takes heights,
 * colleges, jersey numbers and names from there.
 */
#include "EngineFixture.h"

namespace {

using IntroductionsTest = EngineFixture;

TEST_F(IntroductionsTest, Form1BenchThenStartersThenTheSidelineReport)
{
    // Heights are in inches: 79 is 6 * 12 + 7, announced as 6'7.
    Module1.PlayerHeight[2][2] = 79;
    Module1.College[2][2] = QStringLiteral("Northfield");
    Module1.JerseyNumber[2][2] = 23;
    Module1.PlayerName[2][2] = QStringLiteral("Tom Reyes");
    // Without a college the "from the" part is dropped, and a jersey number of -1 drops the "#"
    // part, so this slot reads just "6'10, V9".
    Module1.College[1][9] = QString();
    Module1.JerseyNumber[1][9] = -1;
    Module1.SidelineReport = QStringLiteral("V3 is out tonight.\r\nH4 is out tonight.");

    engine().AnnounceLineups();

    // 1 opening line, 2 * (1 header + 5 reserves), 1 line before the starters, 2 * (1 header + 5
    // starters) and 1 report make 27.
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[0], QStringLiteral("Let's meet the non-starters for today's game."));
    EXPECT_EQ(lines[1], QStringLiteral("First, for the visiting Visitors:"));
    EXPECT_EQ(lines[2], QStringLiteral("At backup PG: 6'2 from the Karvellon State, #15 V5"));
    EXPECT_EQ(lines[6], QStringLiteral("At backup C: 6'10, V9"));
    EXPECT_EQ(lines[7], QStringLiteral("And now, for your Homers!"));
    EXPECT_EQ(lines[13], QStringLiteral("Now, let's meet our starting lineups."));
    EXPECT_EQ(lines[14], QStringLiteral("First, for the visiting Visitors:"));
    EXPECT_EQ(lines[15], QStringLiteral("Starting at PG: 6'2 from the Karvellon State, #10 V0"));
    EXPECT_EQ(lines[20], QStringLiteral("And now, for your Homers!"));
    EXPECT_EQ(lines[23], QStringLiteral("Starting at SF: 6'7 from the Northfield, #23 Tom Reyes"));
    EXPECT_EQ(lines[25], QStringLiteral("Starting at C: 6'10 from the Karvellon State, #34 H4"));
    EXPECT_EQ(lines[26], QStringLiteral("V3 is out tonight.\r\nH4 is out tonight."));
    EXPECT_TRUE(Module1.SidelineReport.isEmpty());
}

TEST_F(IntroductionsTest, Form1WritesAnEmptyLineWithoutLateScratches)
{
    engine().AnnounceLineups();
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[26], QString());
}

TEST_F(IntroductionsTest, EmptySlotsAreAnnouncedToo)
{
    // After the reset a slot prints neither number nor name, but its college stays until the test
    // clears it, as the line of slot 6 shows.
    engine().ResetGame();
    for (int slot = 0; slot < 16; ++slot)
        Module1.PlayerHeight[1][slot] = 0;
    Module1.College[1][5] = QString();
    engine().AnnounceLineups();
    EXPECT_EQ(lines[2], QStringLiteral("At backup PG: 0'0, "));
    EXPECT_EQ(lines[3], QStringLiteral("At backup SG: 0'0 from the Karvellon State, "));
}

TEST_F(IntroductionsTest, AllStarAnnouncesFifteenAndKeepsTheSidelineReport)
{
    useAllStar();
    Module1.SidelineReport = QStringLiteral("news");
    engine().AnnounceLineups();
    // Ten reserves a team give 1 + 2 * 11 + 1 + 2 * 6 = 36, with no report line after the last
    // starter.
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[0], QStringLiteral("First, let's meet the non-starters for today's game."));
    EXPECT_EQ(lines[2], QStringLiteral("At backup PG: 6'2 from the Karvellon State, #15 V5"));
    EXPECT_EQ(lines[11], QStringLiteral("At backup C: 6'10 from the Karvellon State, #24 V14"));
    EXPECT_EQ(lines[12], QStringLiteral("And now, for your Homers!"));
    EXPECT_EQ(lines[23], QStringLiteral("Now, let's meet our starting lineups."));
    EXPECT_EQ(lines[35], QStringLiteral("Starting at C: 6'10 from the Karvellon State, #34 H4"));
    EXPECT_EQ(Module1.SidelineReport, QStringLiteral("news"));
}

} // namespace
