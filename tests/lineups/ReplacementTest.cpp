/*
 * Checks how tired players give up their slots, in three steps of growing scope. The first test
 * swaps two slots directly, the second runs ReplaceTiredPlayers on teams built in memory, and the
 * third loads both teams from a temporary league database, so that the replacement runs as part of
 * loading. All of them work on the global Module1, where players, roles and the news text in
 * SidelineReport are kept, and the fixture resets it around each test.
 */
#include "LineupFixture.h"
#include "lineups/LeagueRoster.h"
#include "lineups/SwapPlayerSlots.h"
#include "lineups/TiredPlayers.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Team index used as the first subscript of the Module1 arrays; the loading test at the end uses
// both teams instead.
constexpr int T = 1;

class ReplacementTest : public ::testing::Test {
protected:
    void SetUp() override { ResetModule1(); }
    void TearDown() override { ResetModule1(); }
};

// Slot s holds player "P<s>" with id 100 + s, fresh, 75 inches, and the
// slot's role: minutes 30 - s, shot share "<s>%", match-up s % 5.
void fillTeam(int players)
{
    // Only slots below the given count are written. Equal freshness and height mean that nobody is
    // tired and no spare fits better until a case changes a value, and the id 100 + s later tells
    // which slot a player came from.
    for (int s = 0; s < players; ++s) {
        Module1.PlayerID[T][s] = static_cast<std::int16_t>(100 + s);
        Module1.PlayerName[T][s] = QStringLiteral("P") + QString::number(s);
        Module1.Fatigue[T][s] = 90;
        Module1.PlayerHeight[T][s] = 75;
        Module1.MinToPlay[T][s] = static_cast<std::uint8_t>(30 - s);
        Module1.ShotShare[T][s] = QString::number(s) + QLatin1Char('%');
        Module1.MatchupSlot[T][s] = static_cast<std::uint8_t>(s % 5);
    }
}

// The city must match the TeamCityName the test puts into its screen variables, or the expected
// news would differ.
QString sentence(const char* name)
{
    return lineups::LateScratchSentence(QString::fromLatin1(name), QStringLiteral("Riverton"));
}

} // namespace

TEST_F(ReplacementTest, SwapMovesThePlayerAndLeavesTheSlotsRole)
{
    auto& m = Module1;
    // Every value is built from the slot number, so a field left behind or moved by mistake shows
    // up as the wrong number. Freshness becomes 62 and 67, both high enough for the swap to go
    // through.
    for (int s : {2, 7}) {
        m.PlayerID[T][s] = static_cast<std::int16_t>(s);
        m.PlayerName[T][s] = QStringLiteral("N") + QString::number(s);
        m.ShotRating[T][s] = QStringLiteral("S") + QString::number(s);
        m.ThreePointRating[T][s] = QStringLiteral("3") + QString::number(s);
        m.FreeThrowRating[T][s] = QStringLiteral("F") + QString::number(s);
        m.ReboundRating[T][s] = QStringLiteral("R") + QString::number(s);
        m.BallHandlingRating[T][s] = QStringLiteral("B") + QString::number(s);
        m.DefensiveRating[T][s] = 40 + s;
        m.Fatigue[T][s] = 60 + s;
        m.Health[T][s] = 80 + s;
        m.PlayerHeight[T][s] = static_cast<std::int16_t>(70 + s);
        m.JerseyNumber[T][s] = static_cast<std::int16_t>(10 + s);
        m.College[T][s] = QStringLiteral("C") + QString::number(s);
        m.Shot3Attempts[T][s] = static_cast<std::uint8_t>(20 + s);
        m.MinToPlay[T][s] = static_cast<std::uint8_t>(s);
        m.ShotShare[T][s] = QString::number(s) + QLatin1Char('%');
        m.MatchupSlot[T][s] = static_cast<std::uint8_t>(s % 5);
        m.PlayerPos[T][s] = QStringLiteral("L") + QString::number(s);
    }
    SwapPlayerSlots(T, 2, 7);
    // Each pair names a slot and the slot its player came from: after the swap slot 2 must hold
    // the data of 7, and slot 7 that of 2.
    for (auto [slot, from] : {std::pair{2, 7}, std::pair{7, 2}}) {
        EXPECT_EQ(m.PlayerID[T][slot], from);
        EXPECT_EQ(m.PlayerName[T][slot], QStringLiteral("N") + QString::number(from));
        EXPECT_EQ(m.ShotRating[T][slot], QStringLiteral("S") + QString::number(from));
        EXPECT_EQ(m.ThreePointRating[T][slot], QStringLiteral("3") + QString::number(from));
        EXPECT_EQ(m.FreeThrowRating[T][slot], QStringLiteral("F") + QString::number(from));
        EXPECT_EQ(m.ReboundRating[T][slot], QStringLiteral("R") + QString::number(from));
        EXPECT_EQ(m.BallHandlingRating[T][slot], QStringLiteral("B") + QString::number(from));
        EXPECT_DOUBLE_EQ(m.DefensiveRating[T][slot], 40 + from);
        EXPECT_DOUBLE_EQ(m.Fatigue[T][slot], 60 + from);
        EXPECT_DOUBLE_EQ(m.Health[T][slot], 80 + from);
        EXPECT_EQ(m.PlayerHeight[T][slot], 70 + from);
        EXPECT_EQ(m.JerseyNumber[T][slot], 10 + from);
        EXPECT_EQ(m.College[T][slot], QStringLiteral("C") + QString::number(from));
        EXPECT_EQ(m.Shot3Attempts[T][slot], 20 + from);
        // The role stays.
        EXPECT_EQ(m.MinToPlay[T][slot], slot);
        EXPECT_EQ(m.ShotShare[T][slot], QString::number(slot) + QLatin1Char('%'));
        EXPECT_EQ(m.MatchupSlot[T][slot], slot % 5);
        EXPECT_EQ(m.PlayerPos[T][slot], QStringLiteral("L") + QString::number(slot));
    }
    // Slot 7 now holds freshness 62; one below 60 does not come in.
    m.Fatigue[T][7] = 59.9;
    // The freshness of the player in the second slot decides. At 59.9 the call changes nothing, so
    // slot 2 keeps the player with id 7 from the first swap.
    SwapPlayerSlots(T, 2, 7);
    EXPECT_EQ(m.PlayerID[T][2], 7);
}

// A tired starter changes places with the backup five slots on, then the backup slot is filled
// from spare slot 10 or 11. The spare nearest in height to the player going out is chosen, and
// either step fails if the incoming player is below 60.
TEST_F(ReplacementTest, TiredPlayersGiveWayAsTheRulesSay)
{
    struct Case {
        const char* what;
        int players;
        int threshold;
        std::map<int, double> fatigue;
        std::map<int, int> height;
        std::map<int, QString> names;
        std::map<int, int> expected; // slot -> slot the player came from; others stay
        QStringList news;
    };
    // In the first case P2, at 55, swaps with P7. Slot 7 then holds P2, 78 inches tall; the spares
    // differ by 2 (slot 10) and 1 (slot 11), so P11 comes in and P2 ends in slot 11. With 11
    // players, P0 takes slot 10 first; at 50 he is too tired to come back in for P3, who stays in
    // slot 8 without news. In "spare too tired" the nearer spare is refused and the other is not
    // tried. A spare with the same name brings no news.
    const std::vector<Case> cases = {
        {"closer spare in height", 12, 0, {{2, 55}, {7, 80}}, {{2, 78}, {10, 80}, {11, 77}}, {},
         {{2, 7}, {7, 11}, {11, 2}}, {sentence("P2")}},
        {"height tie goes to slot 10", 12, 0, {{2, 55}, {7, 80}}, {{2, 78}, {10, 76}, {11, 80}}, {},
         {{2, 7}, {7, 10}, {10, 2}}, {sentence("P2")}},
        {"11 players: always slot 10", 11, 0, {{0, 50}, {3, 50}}, {{0, 77}, {10, 90}, {11, 77}}, {},
         {{0, 5}, {5, 10}, {10, 0}, {3, 8}, {8, 3}}, {sentence("P0")}},
        {"backup tired too", 12, 0, {{1, 50}, {6, 55}}, {{6, 75}, {10, 75}, {11, 90}}, {}, {{6, 10}, {10, 6}}, {}},
        {"spare too tired", 12, 0, {{2, 55}, {10, 50}}, {{2, 75}, {10, 75}, {11, 90}}, {}, {{2, 7}, {7, 2}}, {}},
        {"threshold 80: backup below it still comes in", 12, 80,
         {{0, 70}, {5, 65}},
         {{10, 75}, {11, 90}}, {}, {{0, 5}, {5, 10}, {10, 0}}, {sentence("P0")}},
        {"reserves are never replaced", 13, 0, {{10, 40}, {11, 40}, {12, 40}}, {}, {}, {}, {}},
        {"spare with the same name", 12, 0, {{4, 50}}, {{9, 75}, {10, 75}, {11, 99}}, {{10, "P4"}},
         {{4, 9}, {9, 10}, {10, 4}}, {}},
        {"10 players: no spares", 10, 0, {{0, 50}}, {}, {}, {{0, 5}, {5, 0}}, {}},
        {"tired backup", 12, 0, {{8, 40}}, {{8, 75}, {10, 90}, {11, 76}}, {}, {{8, 11}, {11, 8}}, {sentence("P8")}},
    };
    for (const Case& c : cases) {
        // The framework calls this once per test, not per case, so it is repeated here to clear
        // the swaps and news of the case before.
        SetUp();
        fillTeam(c.players);
        // Unfilled slots of an earlier load must not come into play.
        for (int s = c.players; s < 16; ++s)
            Module1.Fatigue[T][s] = 100;
        // These overrides must follow fillTeam, which would otherwise put the even values back.
        for (auto [s, f] : c.fatigue)
            Module1.Fatigue[T][s] = f;
        for (auto [s, h] : c.height)
            Module1.PlayerHeight[T][s] = static_cast<std::int16_t>(h);
        for (const auto& [s, n] : c.names)
            Module1.PlayerName[T][s] = n;
        lineups::ScreenVariables vars;
        // Index of the last filled slot, not a count: 11 for 12 players, which makes both spare
        // slots available, and 9 for 10 players, which leaves none.
        vars.SlotIndex = static_cast<std::int16_t>(c.players - 1);
        // Sets who must go out, not who may come in: at 80 a starter at 70 leaves, yet his backup
        // at 65 is accepted. At 0 players at 55 still give way while those at 90 stay.
        vars.SubThreshold = static_cast<std::int16_t>(c.threshold);
        vars.TeamCityName = QStringLiteral("Riverton");
        lineups::LineupGrid grid = lineups::DesignGrid(15, QLatin1Char('A'), QStringLiteral("Riverton Owls"));
        // The grid starts out agreeing with Module1, so the row check below shows whether each
        // swap was carried over to it.
        for (int s = 0; s < c.players; ++s)
            grid.rows[static_cast<std::size_t>(s)].name = Module1.PlayerName[T][s];

        lineups::ReplaceTiredPlayers(T, vars, grid, false);

        for (int s = 0; s < c.players; ++s) {
            // A slot missing from the map must still hold its own player.
            const auto e = c.expected.find(s);
            const int from = e == c.expected.end() ? s : e->second;
            EXPECT_EQ(Module1.PlayerID[T][s], 100 + from) << c.what << ": slot " << s;
            // The grid shows the players as they now stand; the role stays.
            EXPECT_EQ(grid.rows[static_cast<std::size_t>(s)].name, Module1.PlayerName[T][s]) << c.what << ": row " << s;
            EXPECT_EQ(Module1.MinToPlay[T][s], 30 - s) << c.what;
        }
        // With no news the joined text is empty, so this also catches a sentence that should not
        // have been written.
        EXPECT_EQ(Module1.SidelineReport, c.news.join(QStringLiteral("\r\n"))) << c.what;
    }
}

TEST_F(ReplacementTest, LateScratchNewsOfBothScreensInOrderWithTheirLineBreaks)
{
    testing_support::TempSettings settings;
    platform::InteractionRecorder shown;
    using namespace lineup_fixture;
    std::vector<Player> players = BothRosters();
    // The list is counted from 0 and the names from 1, so index 1 is Owl 2 and index 8 is Owl 9.
    // The home players begin at index 12, which makes 12 + 3 Bear 4.
    players[1].fatigue = QStringLiteral("50");  // visiting starter, slot 1
    players[8].fatigue = QStringLiteral("45");  // visiting backup, slot 8
    players[12 + 3].fatigue = QStringLiteral("55"); // home starter, slot 3
    WriteLeague(settings.demoPath(), players);
    // Must be set before the loads below, which read the league through it.
    Module1.ConnectionString = testing_support::sqliteConnectionString(settings.demoPath());

    // The visitors load first and Module1 is not reset in between, so the home team's news is
    // added after theirs.
    for (int team : {VisitingTeam, HomeTeam}) {
        lineups::ScreenVariables vars;
        lineups::LineupGrid grid = lineups::DesignGrid(15, QLatin1Char(team == 1 ? 'A' : 'B'), QString());
        ASSERT_TRUE(lineups::LoadLeagueRoster({team, static_cast<std::int16_t>(team), QString(), team == HomeTeam}, vars, grid));
    }
    // Within a team the news follows slot order, and each sentence ends with its own line break,
    // the last one included.
    EXPECT_EQ(Module1.SidelineReport,
              QStringLiteral("Our sideline reporter has an update... Owl 2 for Riverton is a late scratch for this game.\r\n"
                             "Our sideline reporter has an update... Owl 9 for Riverton is a late scratch for this game.\r\n"
                             "Our sideline reporter has an update... Bear 4 for Ashford is a late scratch for this game.\r\n"));
    EXPECT_EQ(shown.messages.size(), 3u); // one "AutoSub Routine" per tired row
}
