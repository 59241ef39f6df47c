/*
 * Checks how a league club's roster is read into the line-up grid and the shared Module1 slots,
 * using a small SQLite league written for each load. Tests build players with Roster, spoil a
 * field or two and call load, which writes the file, points Module1 at it and runs
 * LoadLeagueRoster on a fresh design grid. They then compare the screen variables, the grid rows,
 * the Module1 arrays for team 1 and the recorded messages. Module1 is global, so it is reset
 * around each test and again before each case of a table.
 */
#include "LineupFixture.h"
#include "lineups/LeagueRoster.h"
#include "lineups/PositionLabels.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace lineup_fixture;

namespace {

class LeagueRosterTest : public ::testing::Test {
protected:
    void SetUp() override { ResetModule1(); }
    void TearDown() override { ResetModule1(); }

    // Loads the visiting club's roster as frmTeamA would.
    bool load(const std::vector<Player>& players, int threshold = 0)
    {
        // The file must be written before the loader opens it through Module1.ConnectionString.
        // The grid is built anew on each call, but vars and the recorded messages carry over, so a
        // test that loads repeatedly clears whichever of them it compares.
        WriteLeague(settings.demoPath(), players, threshold);
        Module1.ConnectionString = testing_support::sqliteConnectionString(settings.demoPath());
        grid = lineups::DesignGrid(15, QLatin1Char('A'), QStringLiteral("Riverton Owls"));
        // The result says only whether the roster could be read: a line-up with a wrong position
        // still returns true and shows up in vars.LineupOk instead.
        return lineups::LoadLeagueRoster({VisitingTeam, 1, QStringLiteral("Riverton Owls"), false}, vars, grid);
    }
    const lineups::GridRow& row(int r) const { return grid.rows.at(static_cast<std::size_t>(r)); }

    testing_support::TempSettings settings;
    platform::InteractionRecorder shown;
    lineups::ScreenVariables vars;
    lineups::LineupGrid grid;
};

} // namespace

TEST_F(LeagueRosterTest, ValidRosterFillsTheGridAndTheTeamsSlots)
{
    std::vector<Player> players = Roster(VisitingTeam, 12);
    // The value carries its own SQL quotes; the blanks inside them show whether the stored college
    // is trimmed.
    players[3].college = QStringLiteral("' Lakeside  '");
    ASSERT_TRUE(load(players));

    EXPECT_TRUE(vars.LineupOk);
    // Five starters at 32 minutes and five backups at 16 give 160 + 80 = 240. SlotIndex is the
    // last filled slot, 11 for twelve players, not their number.
    EXPECT_EQ(vars.TotMin, 240);
    EXPECT_EQ(vars.SlotIndex, 11);
    EXPECT_EQ(vars.TeamCityName, QStringLiteral("Riverton"));
    EXPECT_EQ(grid.numMin, QStringLiteral("240"));
    EXPECT_TRUE(grid.nextEnabled);
    EXPECT_TRUE(shown.messages.empty());
    const QStringList labels = {"PG", "SG", "SF", "PF", "C", "bPG", "bSG", "bSF", "bPF", "bC", "n/a", "n/a"};
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(row(r).pos, labels[r]) << r;
        EXPECT_FALSE(row(r).posRed) << r;
        EXPECT_EQ(Module1.PlayerID[1][r], 101 + r);
        EXPECT_EQ(Module1.MinToPlay[1][r], r < 5 ? 32 : r < 10 ? 16 : 0);
    }
    EXPECT_EQ(row(3).name, QStringLiteral("Owl 4"));
    EXPECT_EQ(row(3).fatigue, QStringLiteral("90"));
    EXPECT_EQ(row(3).def, QStringLiteral("50.5"));
    EXPECT_EQ(row(3).matchup, QStringLiteral("PF"));
    EXPECT_EQ(Module1.PlayerName[1][3], QStringLiteral("Owl 4"));
    EXPECT_EQ(Module1.ShotShare[1][3], QStringLiteral("20%"));
    EXPECT_EQ(Module1.ShotRating[1][3], QStringLiteral("48"));
    EXPECT_EQ(Module1.BallHandlingRating[1][3], QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(Module1.DefensiveRating[1][3], 50.5);
    // Match-ups count from 1 in the database and from 0 in the slots: player 4 has 3 % 5 + 1 = 4,
    // stored as 3.
    EXPECT_EQ(Module1.MatchupSlot[1][3], 3);
    EXPECT_EQ(Module1.MatchupSlot[1][8], 3);
    EXPECT_EQ(Module1.College[1][3], QStringLiteral("Lakeside"));
    EXPECT_EQ(Module1.JerseyNumber[1][3], 4);
    EXPECT_EQ(Module1.PlayerHeight[1][3], 73);
    // The grid store adds the labels later; the roster leaves them alone.
    EXPECT_TRUE(Module1.PlayerPos[1][3].isEmpty());
    EXPECT_EQ(Module1.PlayerID[1][12], 0);
    // Twelve players fill rows 0 to 11, so row 12 still holds the text DesignGrid gave it.
    EXPECT_EQ(row(12).name, QStringLiteral("APlayer 13"));
    EXPECT_TRUE(DbConnection() && DbConnection()->isOpen());
}

TEST_F(LeagueRosterTest, PositionCodesMinutesAndMatchupsDecideTheLoadedLineup)
{
    struct Case {
        const char* what;
        int players;
        std::function<void(std::vector<Player>&)> change;
        bool lineupOk;
        int totMin;
        int row;
        const char* label;
        bool red;
        QStringList messages;
        bool nextEnabled = true;
    };
    const QString check = QStringLiteral("Check Starting Lineups for This Team.");
    // Validity, total and button are separate results. Reserve minutes of 20 raise the total to
    // 260 with LineupOk still true, while a second code 6 spoils the line-up at 240. A wrong
    // match-up spoils it too, but neither reddens the position nor gives a message. SQLite sorts
    // NULL first, so the player without a code lands in row 0 like the one with code 0.
    const std::vector<Case> cases = {
        {"injured list", 10, [](auto& p) { p[9].code = "99"; }, false, 240, 9, "IL", true, {}},
        {"reserve code", 13, [](auto& p) { p[12].code = "42"; }, true, 240, 12, "n/a", false, {}},
        // The roster comes in code order: code 0 is read first.
        {"unknown code", 12, [](auto& p) { p[2].code = "0"; }, false, 240, 0, "???", true, {check}, false},
        {"no code", 12, [](auto& p) { p[0].code = "NULL"; }, false, 240, 0, "???", true, {check}, false},
        {"reserve minutes", 12, [](auto& p) { p[10].minutes = "20"; }, true, 260, 10, "n/a", false, {}},
        {"two backups for one position", 12, [](auto& p) { p[6].code = "6"; }, false, 240, 6, "bPG", true, {}},
        {"match-up on the bench", 12, [](auto& p) { p[1].matchup = "6"; }, false, 240, 1, "SG", false, {}},
        {"match-up zero", 12, [](auto& p) { p[4].matchup = "0"; }, false, 240, 4, "C", false, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        shown.messages.clear();
        vars = {};
        std::vector<Player> players = Roster(VisitingTeam, c.players);
        c.change(players);
        ASSERT_TRUE(load(players)) << c.what;
        EXPECT_EQ(vars.LineupOk, c.lineupOk) << c.what;
        EXPECT_EQ(vars.TotMin, c.totMin) << c.what;
        EXPECT_EQ(row(c.row).pos, QString::fromLatin1(c.label)) << c.what;
        EXPECT_EQ(row(c.row).posRed, c.red) << c.what;
        EXPECT_EQ(QStringList(shown.messages.begin(), shown.messages.end()), c.messages) << c.what;
        EXPECT_EQ(grid.nextEnabled, c.nextEnabled) << c.what;
    }
}

// A bad match-up leaves the stored value alone for the starter and for his backup five slots on.
// The backups' own rows hold the valid match-ups 2 and 3, which would be stored as 1 and 2, so the
// surviving 4s also show that a backup's slot is not filled from his own row.
TEST_F(LeagueRosterTest, MatchupOutsideOneToFiveIsNeverStored)
{
    std::vector<Player> players = Roster(VisitingTeam, 12);
    players[1].matchup = QStringLiteral("6");
    players[2].matchup = QStringLiteral("-3");
    for (int s : {1, 2, 6, 7})
        Module1.MatchupSlot[1][s] = 4;
    ASSERT_TRUE(load(players));
    EXPECT_FALSE(vars.LineupOk);
    for (int s : {1, 2, 6, 7})
        EXPECT_EQ(Module1.MatchupSlot[1][s], 4) << s;
    EXPECT_EQ(row(1).matchup, QStringLiteral("SG"));
}

// The grid has 15 rows, but the slots go one further: the sixteenth player is stored in slot 15,
// and SlotIndex stays there although the table holds a seventeenth.
TEST_F(LeagueRosterTest, SixteenRowsFillSpareSlotFifteenFromTheSecondPass)
{
    std::vector<Player> players = Roster(VisitingTeam, 17);
    // Player 16 has 0 minutes in the database, so the 7 tells an untouched slot from a written
    // one.
    Module1.MinToPlay[1][15] = 7;
    ASSERT_TRUE(load(players));
    EXPECT_EQ(vars.SlotIndex, 15);
    EXPECT_EQ(Module1.PlayerID[1][15], 116);
    EXPECT_EQ(Module1.PlayerName[1][15], QStringLiteral("Owl 16"));
    EXPECT_EQ(Module1.PlayerHeight[1][15], 85);
    EXPECT_DOUBLE_EQ(Module1.Fatigue[1][15], 90);
    EXPECT_EQ(Module1.MinToPlay[1][15], 7);
    // Only pass 1 writes the ratings, and only for rows of the grid.
    EXPECT_TRUE(Module1.ShotRating[1][15].isEmpty());
}

TEST_F(LeagueRosterTest, MissingJerseyAndCollegeGetTheirDefaults)
{
    std::vector<Player> players = Roster(VisitingTeam, 12);
    players[0].jersey = QStringLiteral("-3");
    players[1].jersey = QStringLiteral("NULL");
    players[2].college = QStringLiteral("'  n/a '");
    players[3].college = QStringLiteral("NULL");
    ASSERT_TRUE(load(players));
    EXPECT_EQ(Module1.JerseyNumber[1][0], -1);
    EXPECT_EQ(Module1.JerseyNumber[1][1], -1);
    EXPECT_EQ(Module1.College[1][2], QString());
    EXPECT_EQ(Module1.College[1][3], QString());
}

TEST_F(LeagueRosterTest, UnreadableRosterTakesTheErrorPathWithTheTeamsName)
{
    struct Case {
        const char* what;
        int players;
        std::function<void(std::vector<Player>&)> change;
        QString message;
    };
    const QString prefix = QStringLiteral("Error getting 10 players for Riverton Owls - ");
    // The two overflow cases hit different limits: 20000 twice passes 32767 in the total, while
    // 300 in the first row gives a total of only 508 but passes the 255 of a byte. The NULL
    // three-point share stops the load because it is in the first row; further down the same value
    // is skipped.
    const std::vector<Case> cases = {
        {"no players", 0, [](auto&) {},
         prefix + "3021 Either BOF or EOF is True, or the current record has been deleted. "
                  "Requested operation requires a current record."},
        {"null rating", 12, [](auto& p) { p[4].shotRating = "NULL"; }, prefix + "94 Invalid use of Null"},
        {"minutes not a number", 12, [](auto& p) { p[6].minutes = "'abc'"; }, prefix + "13 Type mismatch"},
        {"null in the first row of pass 2", 12, [](auto& p) { p[0].shot3 = "NULL"; }, prefix + "94 Invalid use of Null"},
        {"null match-up", 12, [](auto& p) { p[3].matchup = "NULL"; }, prefix + "94 Invalid use of Null"},
        {"total minutes beyond 16 bits", 12, [](auto& p) { p[0].minutes = p[1].minutes = "20000"; }, prefix + "6 Overflow"},
        {"first row's minutes beyond a byte", 12, [](auto& p) { p[0].minutes = "300"; }, prefix + "6 Overflow"},
    };
    for (const Case& c : cases) {
        SetUp();
        shown.messages.clear();
        std::vector<Player> players = Roster(VisitingTeam, c.players);
        c.change(players);
        EXPECT_FALSE(load(players)) << c.what;
        ASSERT_EQ(shown.messages.size(), 1u) << c.what;
        EXPECT_EQ(shown.messages[0], c.message) << c.what;
    }
}

// After its first row, pass 2 goes on past a value it cannot store: the slot keeps its old
// content, and the remaining fields and rows are still filled.
TEST_F(LeagueRosterTest, LaterRowsOfThePassTwoSkipAFailingValue)
{
    struct Case {
        const char* what;
        std::function<void(Player&)> change;
        std::function<double()> value; // what slot 3 holds for the failing field
    };
    const std::vector<Case> cases = {
        {"null three-point share", [](Player& p) { p.shot3 = "NULL"; }, [] { return Module1.Shot3Attempts[1][3]; }},
        {"null health", [](Player& p) { p.health = "NULL"; }, [] { return Module1.Health[1][3]; }},
        {"minutes beyond a byte", [](Player& p) { p.minutes = "300"; }, [] { return Module1.MinToPlay[1][3]; }},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<Player> players = Roster(VisitingTeam, 12);
        c.change(players[3]);
        // The roster would give slot 3 the values 10, 95 and 32, so finding 42 afterwards proves
        // that the failed write changed nothing.
        Module1.Shot3Attempts[1][3] = 42;
        Module1.Health[1][3] = 42;
        Module1.MinToPlay[1][3] = 42;
        ASSERT_TRUE(load(players)) << c.what;
        EXPECT_EQ(c.value(), 42) << c.what;
        EXPECT_EQ(Module1.PlayerHeight[1][3], 73) << c.what; // the next step still ran
        EXPECT_EQ(Module1.PlayerID[1][4], 105) << c.what;    // and so did the next row
    }
}

TEST_F(LeagueRosterTest, TiredRotationPlayersAreMarkedWhileLoading)
{
    struct Case {
        int player;
        const char* fatigue;
        int threshold;
        bool marked;
    };
    // Player 2 holds code 3; player 10 is a reserve (code 11).
    const std::vector<Case> cases = {
        {2, "59.9", 0, true}, {2, "60", 60, false}, {2, "75", 80, true}, {10, "40", 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        shown.messages.clear();
        std::vector<Player> players = Roster(VisitingTeam, 12);
        players[static_cast<std::size_t>(c.player)].fatigue = QString::fromLatin1(c.fatigue);
        ASSERT_TRUE(load(players, c.threshold));
        const std::vector<QString> expected = c.marked ? std::vector<QString>{QStringLiteral("AutoSub Routine")} : std::vector<QString>{};
        EXPECT_EQ(shown.messages, expected) << c.fatigue;
        // The marking goes with the player, wherever the replacement put him.
        bool markedSomewhere = false;
        // The other players have fatigue 90, so the text alone finds this one after he has moved.
        for (const auto& g : grid.rows)
            if (g.fatigue == QString::fromLatin1(c.fatigue))
                markedSomewhere = markedSomewhere || g.fatigueMarked;
        EXPECT_EQ(markedSomewhere, c.marked) << c.fatigue;
    }
}
