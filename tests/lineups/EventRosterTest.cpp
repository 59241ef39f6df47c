// The roster loading of the All-Star and Rookie screens (15-man squads with a
// fixed plan) and of the Olympic and scrimmage screens (10 players with their
// own or their saved plan), on small leagues written for each case.

#include "LineupFixture.h"
#include "lineups/EventRoster.h"
#include "lineups/LineupStore.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace lineup_fixture;
using lineups::EventRoster;

namespace {

// Goes into Module1.SeasonID and, by default, into the squad rows. The conference test also writes
// rows for Season - 1, which the load must pass over.
constexpr int Season = 3;
constexpr int Game = 11; // the fixture's one game
// Indexed by grid row. The second backups in rows 10-14 carry the same labels as the first backups
// in rows 5-9, so row 12 reads "bSF" just as row 7 does. The ten-man squads use the first ten
// entries.
const QStringList Labels = {"PG", "SG", "SF", "PF", "C", "bPG", "bSG", "bSF", "bPF", "bC", "bPG", "bSG", "bSF", "bPF", "bC"};
// The error number is part of the text because the tests compare the whole message: the prefix
// naming the team, then the number, then the description.
const QString NoCurrentRow = QStringLiteral("3021 Either BOF or EOF is True, or the current record has been deleted. "
                                            "Requested operation requires a current record.");

// A squad list row (allstars, rookies) for each player: his code is his CurrPos.
QStringList squadRows(const char* table, const std::vector<Player>& players, int conference, int season = Season)
{
    // The code is put into the statement unquoted, so a test that sets it to "NULL" or "0" gets
    // that SQL value in the list row.
    QStringList rows;
    for (const Player& p : players)
        rows << QStringLiteral("INSERT INTO %1 VALUES (%2, %3, %4, %5)").arg(QLatin1String(table)).arg(p.id).arg(season).arg(conference).arg(p.code);
    return rows;
}

// An Olympic squad row for each player: his code and match-up, shot share 22.
QStringList olympicRows(const std::vector<Player>& players, int squad)
{
    // There is no column for minutes here. The 32 and 16 minutes an Olympic test expects come from
    // the Players rows, while the 22 and the 30 come from this row and differ from the fixture's
    // 20% and 10.
    QStringList rows;
    for (const Player& p : players)
        rows << QStringLiteral("INSERT INTO OlympicRoster VALUES (%1, %2, %3, %4, 22, 30)").arg(p.id).arg(squad).arg(p.code, p.matchup);
    return rows;
}

// A saved scrimmage row; values as they go into the statement ("NULL" for none).
QString savedRow(int playerId, const QString& pos, const QString& matchup, const QString& minutes, const QString& shots = "20",
                 const QString& shot3 = "10", int game = Game)
{
    // The second column is the club, worked out from the id: 103 / 100 = 1. This holds as long as
    // ids follow the fixture's team * 100 + slot + 1. The five texts go in through one arg call,
    // so a percent sign in one of them is not taken for a place marker.
    return QStringLiteral("INSERT INTO scrimmagelineups VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
        .arg(playerId)
        .arg(playerId / 100)
        .arg(game)
        .arg(pos, matchup, minutes, shots, shot3);
}

// The visiting club's own plan saved as it stands, for the players given by slot.
QStringList savedAsOwn(const std::vector<Player>& players, std::initializer_list<int> which)
{
    // The shot share is left to savedRow's default, "20", while the club's own plan says "20%".
    // That difference lets a test tell which of the two sources a loaded value came from.
    QStringList rows;
    // The numbers are indexes into players, not position codes: slot 0 is the player with id 101.
    // They must lie inside the vector, since operator[] does not check them.
    for (int s : which) {
        const Player& p = players[static_cast<std::size_t>(s)];
        rows << savedRow(p.id, p.code, p.matchup, p.minutes);
    }
    return rows;
}

// Each load writes a new league file, points Module1 at it and fills vars and grid. The tests then
// compare three results: the grid's texts, the Module1 arrays at index 1 for the visiting side,
// and the messages shown.
class EventRosterTest : public ::testing::Test {
protected:
    // The table-driven tests call this again before each case, because the members live as long as
    // the whole test. Without it the messages and Module1 slots of one case would still be there
    // in the next. The grid and vars need no reset here, as load replaces both.
    void SetUp() override
    {
        ResetModule1();
        Module1.SeasonID = Season;
        Module1.GameID = Game;
        shown.messages.clear();
    }
    // Module1 is shared by the whole test program, so it is emptied again for whichever test runs
    // next.
    void TearDown() override { ResetModule1(); }

    // Loads the visiting side as frmAllStarTeamA or frmOlympicTeamA would.
    bool load(const QString& gameType, int teamId, const std::vector<Player>& players, const QStringList& rows)
    {
        // The threshold of 0 and the flag "N" are the fixture's plain values. The extra rows run
        // after the players are in, so they may also change player rows, as the test with the
        // missing player id does.
        WriteLeague(settings.demoPath(), players, 0, QStringLiteral("N"), rows);
        Module1.ConnectionString = testing_support::sqliteConnectionString(settings.demoPath());
        Module1.GameType = gameType;
        // The game type decides both the size of the grid and which roster description is built.
        // The two must agree: 15 rows for the squads with a fixed plan, 10 for the others.
        const bool allStar = gameType == QLatin1String("All-Star Game") || gameType == QLatin1String("Rookie");
        grid = lineups::DesignGrid(allStar ? 15 : 10, QLatin1Char('A'), QStringLiteral("Eastern Stars"));
        // Grid and variables start anew for every load, so a total or a label seen afterwards was
        // put there by this load.
        vars = {};
        // The team name is passed in by hand and is not one of the league's clubs. An error
        // message that says "Eastern Stars" therefore took its name from the roster description.
        const EventRoster roster = allStar ? lineups::AllStarRoster(VisitingTeam, static_cast<std::int16_t>(teamId), QStringLiteral("Eastern Stars"))
                                           : lineups::OlympicRoster(VisitingTeam, static_cast<std::int16_t>(teamId), QStringLiteral("Eastern Stars"));
        return lineups::LoadEventRoster(roster, vars, grid);
    }
    // Team 33 and conference 1 belong together: SquadConference gives 1 for team 33 in an All-Star
    // Game, so the rows written here are the ones the load looks for.
    bool loadAllStar(const std::vector<Player>& players) { return load("All-Star Game", 33, players, squadRows("allstars", players, 1)); }
    // The 5 appears twice on purpose, as the team id of the load and as the squad number in the
    // rows.
    bool loadOlympic(const std::vector<Player>& players) { return load("Olympics", 5, players, olympicRows(players, 5)); }
    // A scrimmage is played by an ordinary club, so the team id is the fixture's visiting club.
    // With no saved rows the club's own plan is what remains.
    bool loadScrimmage(const std::vector<Player>& players, const QStringList& saved) { return load("Scrimmage", VisitingTeam, players, saved); }

    const lineups::GridRow& row(int r) const { return grid.rows.at(static_cast<std::size_t>(r)); }
    QStringList messages() const { return QStringList(shown.messages.begin(), shown.messages.end()); }
    // Reads the ids from Module1 in slot order. The count may go beyond the squad, which lets a
    // test see that the next slot holds 0.
    std::vector<int> loadedIds(int count) const
    {
        std::vector<int> ids;
        for (int s = 0; s < count; ++s)
            ids.push_back(Module1.PlayerID[1][s]);
        return ids;
    }
    // Something of an earlier game in every slot of the team.
    static void fillWithAnEarlierLoad()
    {
        // The id 999 belongs to no fixture player, so a slot the load forgot to clear or overwrite
        // shows up at once. Call this after SetUp, which would wipe the values, and before the
        // load under test.
        for (int s = 0; s < Module1State::Slots; ++s) {
            Module1.PlayerID[1][s] = 999;
            Module1.MinToPlay[1][s] = 30;
            Module1.PlayerName[1][s] = QStringLiteral("Earlier Player");
        }
    }

    testing_support::TempSettings settings;
    // Collects the messages in the order they were shown, so a test can demand exactly one, or
    // none at all.
    platform::InteractionRecorder shown;
    lineups::ScreenVariables vars;
    lineups::LineupGrid grid;
};

} // namespace

TEST_F(EventRosterTest, AllStarSquadGetsTheFixedPlanAndKeepsItsCondition)
{
    // Player 2 is tired and hurt, and player 4 has no plan of his own. A load that read the
    // Players plan would meet Null for player 4 and could not give every row the fixed values.
    std::vector<Player> players = Roster(VisitingTeam, 15);
    players[2].fatigue = QStringLiteral("55");
    players[2].health = QStringLiteral("81.5");
    players[4].minutes = QStringLiteral("NULL"); // the players' own plan is not read
    players[4].shots = QStringLiteral("NULL");
    fillWithAnEarlierLoad();
    // The checks below index fifteen grid rows, so the test stops here if the load failed.
    ASSERT_TRUE(loadAllStar(players));

    EXPECT_EQ(messages(), QStringList{});
    // The fixed plan is 15 players at 16 minutes each, which is 240.
    EXPECT_EQ(vars.TotMin, 240);
    EXPECT_TRUE(vars.LineupOk);
    EXPECT_EQ(grid.numMin, QStringLiteral("240"));
    for (int r = 0; r < 15; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(row(r).pos, Labels[r]);
        EXPECT_FALSE(row(r).posRed);
        EXPECT_EQ(row(r).minutes, QStringLiteral("16"));
        EXPECT_EQ(row(r).shots, QStringLiteral("20"));
        // The box reads 100 in every row, row 2 included, although that player's stored condition
        // is 55. What the screen shows and what Module1 holds are checked separately for this
        // reason.
        EXPECT_EQ(row(r).fatigue, QStringLiteral("100"));
        EXPECT_EQ(Module1.PlayerID[1][r], 101 + r);
        // Starter, first backup and second backup of a position guard the same slot: rows 2, 7 and
        // 12 all give 2.
        EXPECT_EQ(Module1.MatchupSlot[1][r], r % 5);
    }
    EXPECT_DOUBLE_EQ(Module1.Fatigue[1][2], 55);
    EXPECT_DOUBLE_EQ(Module1.Health[1][2], 81.5);
    // The fixture's heights are 70 + slot, so the last man of the squad measures 84.
    EXPECT_EQ(Module1.PlayerHeight[1][14], 84);
    EXPECT_EQ(Module1.PlayerID[1][15], 0); // nothing of the earlier load is left
    EXPECT_EQ(row(3).matchup, QStringLiteral("PF"));

    // Storing comes after the checks on the load, because it writes the grid's values into Module1
    // and would hide what the load itself left there. Row 12 stands for the second backups, which
    // a ten-man line-up does not have.
    lineups::StoreWholeLineup(VisitingTeam, grid, 15);
    EXPECT_EQ(Module1.RotationSize[1], 15);
    EXPECT_EQ(Module1.MinToPlay[1][12], 16);
    EXPECT_EQ(Module1.ShotShare[1][12], QStringLiteral("20"));
    EXPECT_EQ(Module1.PlayerName[1][12], QStringLiteral("Owl 13"));
    EXPECT_EQ(Module1.PlayerPos[1][12], QStringLiteral("bSF"));
    EXPECT_EQ(Module1.MatchupSlot[1][12], 2);
}

TEST_F(EventRosterTest, ConferenceComesFromTheGameTypeAndTheTeamId)
{
    // An empty conference means that the team id has none, which the load reports as an error.
    struct Case {
        const char* type;
        int teamId;
        std::optional<int> conference;
    };
    // The two game types treat an unlisted id differently. In an All-Star Game 35 and 61 give no
    // conference, whereas for rookies 61 gives 1 and the other ids tried, 100 and 33 among them,
    // give 2.
    const std::vector<Case> cases = {
        {"All-Star Game", 33, 1}, {"All-Star Game", 34, 2},   {"All-Star Game", 133, 3}, {"All-Star Game", 134, 4},
        {"All-Star Game", 35, {}}, {"All-Star Game", 61, {}}, {"Rookie", 61, 1},         {"Rookie", 62, 2},
        {"Rookie", 100, 2},        {"Rookie", 33, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineups::SquadConference(QString::fromLatin1(c.type), static_cast<std::int16_t>(c.teamId)), c.conference)
            << c.type << " " << c.teamId;

    // Each conference's squad in both lists: the load reads the game type's
    // list and the team's conference.
    std::vector<Player> players = Roster(VisitingTeam, 15);
    for (const Player& p : Roster(HomeTeam, 15))
        players.push_back(p);
    // The first fifteen have the ids 101-115 and the second fifteen 201-215, so the first id alone
    // tells which squad was loaded.
    const std::vector<Player> first(players.begin(), players.begin() + 15);
    const std::vector<Player> second(players.begin() + 15, players.end());
    QStringList rows = squadRows("allstars", first, 3) + squadRows("allstars", second, 4) + squadRows("rookies", first, 1)
        + squadRows("rookies", second, 2);
    // Last season the same conferences held the other club's players.
    rows += squadRows("allstars", second, 3, Season - 1) + squadRows("allstars", first, 4, Season - 1)
        + squadRows("rookies", second, 1, Season - 1) + squadRows("rookies", first, 2, Season - 1);
    // Team 133 maps to conference 3, whose squad this season starts at 101. A load that took last
    // season's rows would begin at 201 instead, and one that ignored the conference would mix the
    // two clubs.
    for (const auto& [type, teamId, firstId] : {std::tuple{"All-Star Game", 133, 101}, std::tuple{"All-Star Game", 134, 201},
                                                std::tuple{"Rookie", 61, 101}, std::tuple{"Rookie", 100, 201}}) {
        ASSERT_TRUE(load(QString::fromLatin1(type), teamId, players, rows)) << type << " " << teamId;
        std::vector<int> squad;
        for (int s = 0; s < 15; ++s)
            squad.push_back(firstId + s);
        EXPECT_EQ(loadedIds(15), squad) << type << " " << teamId;
    }
}

TEST_F(EventRosterTest, SquadPositionCodesOutsideOneToFifteenLeaveTheBoxEmpty)
{
    // The row is where the changed player ends up after sorting, not his index in the roster.
    // Player 6 with code 0 moves to row 0, and with code 16 to row 14.
    struct Case {
        const char* what;
        std::function<void(std::vector<Player>&)> change;
        int row;
        const char* label;
        bool red;
    };
    // The squad comes in CurrPos order.
    const std::vector<Case> cases = {
        {"code 0 comes first", [](auto& p) { p[6].code = "0"; }, 0, "", false},
        {"code 16 comes last", [](auto& p) { p[6].code = "16"; }, 14, "", false},
        {"no code", [](auto& p) { p[6].code = "NULL"; }, 0, "", false},
        {"second backup", [](auto& p) { p[11].code = "12"; }, 11, "bSG", false},
        {"a second point guard", [](auto& p) { p[1].code = "1"; }, 1, "PG", true},
        // Sorted in among the second backups; rows past 9 are never coloured.
        {"a first backup's code", [](auto& p) { p[14].code = "10"; }, 10, "bC", false},
    };
    // The minutes belong to the row and not to the code, so the total stays at 240 in all of these
    // cases, even where the box is empty or a label appears twice.
    for (const Case& c : cases) {
        SetUp();
        std::vector<Player> players = Roster(VisitingTeam, 15);
        c.change(players);
        ASSERT_TRUE(loadAllStar(players)) << c.what;
        EXPECT_EQ(row(c.row).pos, QString::fromLatin1(c.label)) << c.what;
        EXPECT_EQ(row(c.row).posRed, c.red) << c.what;
        EXPECT_EQ(vars.TotMin, 240) << c.what;
        EXPECT_TRUE(vars.LineupOk) << c.what; // nothing on these screens clears it
        EXPECT_EQ(messages(), QStringList{}) << c.what;
        // The label is stored as the box shows it, so an empty box leaves an empty position in
        // Module1.
        lineups::StoreWholeLineup(VisitingTeam, grid, 15);
        EXPECT_EQ(Module1.PlayerPos[1][c.row], QString::fromLatin1(c.label)) << c.what;
    }
}

TEST_F(EventRosterTest, SquadThatCannotBeReadInFullTakesTheErrorPath)
{
    // The message is compared as a whole, so a case fixes the cause of the failure as well as the
    // fact of it.
    struct Case {
        const char* what;
        int players;
        std::function<void(std::vector<Player>&)> change;
        int teamId;
        QString message;
    };
    const QString prefix = QStringLiteral("Error getting 15 players for Eastern Stars - ");
    // The changed players sit at different indexes so that failures in early and later rows are
    // both covered. The limits are those of the types: 40000 is above 32767, the largest signed
    // 16-bit number, and 300 is above 255, the largest byte.
    const std::vector<Case> cases = {
        {"14 players", 14, [](auto&) {}, 33, prefix + NoCurrentRow},
        {"no players", 0, [](auto&) {}, 33, prefix + NoCurrentRow},
        {"null rating", 15, [](auto& p) { p[8].threeRating = "NULL"; }, 33, prefix + "94 Invalid use of Null"},
        {"null defensive rating", 15, [](auto& p) { p[3].defensive = "NULL"; }, 33, prefix + "94 Invalid use of Null"},
        // A later row of the second pass: the slot would keep a value of an earlier game.
        {"null health in a later row", 15, [](auto& p) { p[9].health = "NULL"; }, 33, prefix + "94 Invalid use of Null"},
        {"height beyond 16 bits in a later row", 15, [](auto& p) { p[12].height = "40000"; }, 33, prefix + "6 Overflow"},
        {"three-point share beyond a byte", 15, [](auto& p) { p[4].shot3 = "300"; }, 33, prefix + "6 Overflow"},
        {"no all-star conference", 15, [](auto&) {}, 35,
         prefix + "5 Team 35 has no all-star conference (the All-Star Game teams are 33, 34, 133 and 134)."},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<Player> players = Roster(VisitingTeam, c.players);
        c.change(players);
        // The rows always go to conference 1. Team 35 therefore fails although a full squad is in
        // the list, because it has no conference to look under.
        EXPECT_FALSE(load("All-Star Game", c.teamId, players, squadRows("allstars", players, 1))) << c.what;
        EXPECT_EQ(messages(), QStringList{c.message}) << c.what;
        // A failed load leaves the database connection open.
        EXPECT_TRUE(DbConnection() && DbConnection()->isOpen()) << c.what;
    }
}

TEST_F(EventRosterTest, SixteenSquadRowsUseTheFirstFifteen)
{
    // The sixteenth player has code 16 and sorts last, so he is the one left out. Had he been
    // counted, the total would be 256.
    ASSERT_TRUE(loadAllStar(Roster(VisitingTeam, 16)));
    EXPECT_EQ(Module1.PlayerID[1][14], 115);
    EXPECT_EQ(Module1.PlayerID[1][15], 0);
    EXPECT_EQ(vars.TotMin, 240);
}

TEST_F(EventRosterTest, OlympicSquadPlaysItsOwnPlanRestedAndHealthy)
{
    // All twelve players get a squad row. In code order the first ten fill the grid, and the last
    // two show that longer squads are cut.
    std::vector<Player> players = Roster(VisitingTeam, 12);
    players[1].fatigue = QStringLiteral("40");
    players[1].health = QStringLiteral("70");
    players[3].matchup = QStringLiteral("5");
    fillWithAnEarlierLoad();
    ASSERT_TRUE(loadOlympic(players));

    EXPECT_EQ(messages(), QStringList{});
    // Five starters at 32 minutes and five backups at 16 make 160 + 80 = 240.
    EXPECT_EQ(vars.TotMin, 240);
    EXPECT_EQ(grid.numMin, QStringLiteral("240"));
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(row(r).pos, Labels[r]);
        EXPECT_EQ(row(r).fatigue, QStringLiteral("100"));
        EXPECT_EQ(row(r).shots, QStringLiteral("22"));
        EXPECT_EQ(row(r).minutes, r < 5 ? QStringLiteral("32") : QStringLiteral("16"));
        EXPECT_EQ(Module1.PlayerID[1][r], 101 + r);
        // Player 1 has a fatigue of 40 and a health of 70 in the league, yet both count as 100
        // here. The all-star load, by contrast, keeps the stored condition.
        EXPECT_DOUBLE_EQ(Module1.Fatigue[1][r], 100.0);
        EXPECT_DOUBLE_EQ(Module1.Health[1][r], 100.0);
        EXPECT_EQ(Module1.Shot3Attempts[1][r], 30);
    }
    EXPECT_EQ(row(3).matchup, QStringLiteral("C"));
    // Match-up codes count from 1 and slots from 0, so code 5 becomes slot 4, the center. Slot 8
    // is the backup of slot 3 (3 + 5) and guards the same man.
    EXPECT_EQ(Module1.MatchupSlot[1][3], 4);
    EXPECT_EQ(Module1.MatchupSlot[1][8], 4);
    // The squad has ten places: the slots beyond hold no one, whatever an earlier load left.
    for (int s = 10; s < Module1State::Slots; ++s) {
        EXPECT_EQ(Module1.PlayerID[1][s], 0) << s;
        EXPECT_EQ(Module1.MinToPlay[1][s], 0) << s;
    }

    // Only now do the rotation size, the shot shares and the position labels reach Module1 from
    // the grid, so they are checked after this call.
    lineups::StoreWholeLineup(VisitingTeam, grid, 10);
    EXPECT_EQ(Module1.RotationSize[1], 10);
    EXPECT_EQ(Module1.ShotShare[1][6], QStringLiteral("22"));
    EXPECT_EQ(Module1.MinToPlay[1][6], 16);
    EXPECT_EQ(Module1.PlayerPos[1][6], QStringLiteral("bSG"));
    EXPECT_EQ(Module1.PlayerName[1][6], QStringLiteral("Owl 7"));
}

TEST_F(EventRosterTest, MatchupCodeSevenStoresTheRowsOwnSlotOnceStored)
{
    std::vector<Player> players = Roster(VisitingTeam, 10);
    players[2].matchup = QStringLiteral("7");
    ASSERT_TRUE(loadOlympic(players));
    // The load takes the code as it stands and leaves the box at the row's own label ...
    EXPECT_EQ(Module1.MatchupSlot[1][2], 6);
    // The backup in slot 7 takes over the match-up of his starter in slot 2, both before and after
    // storing.
    EXPECT_EQ(Module1.MatchupSlot[1][7], 6);
    EXPECT_EQ(row(2).matchup, QStringLiteral("SF"));
    EXPECT_EQ(vars.TotMin, 240);
    // ... and the line-up is stored from the box: no starter guards a bench slot.
    lineups::StoreWholeLineup(VisitingTeam, grid, 10);
    // The box reads "SF", which is slot 2, and that replaces the 6 the load had put there.
    EXPECT_EQ(Module1.MatchupSlot[1][2], 2);
    EXPECT_EQ(Module1.MatchupSlot[1][7], 2);
}

TEST_F(EventRosterTest, ScrimmageTakesEachSavedValueWhereThereIsOne)
{
    // Each case looks closely at one slot and at the order of all ten. The shot share shows the
    // source: "20%" is the club's own plan, and a number without the sign is from a saved row.
    struct Case {
        const char* what;
        std::function<QStringList(const std::vector<Player>&)> saved;
        std::vector<int> ids;           // slots 0-9
        int slot;                       // the slot whose values are checked
        const char* minutes;
        const char* pos;
        const char* shots;
        int shot3;
        int matchupSlot;
        int totMin;
    };
    // The order of the club's own plan, which also results whenever the saved positions agree with
    // it.
    const std::vector<int> own = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
    const std::vector<Case> cases = {
        {"no saved rows", [](auto&) { return QStringList(); }, own, 2, "32", "SF", "20%", 10, 2, 240},
        {"a complete saved row",
         [](auto& p) {
             // The saved minutes 30 and 18 replace 32 and 16, so the total is still 240. Match-up
             // code 2 gives slot 1 for the point guard.
             return savedAsOwn(p, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}) << savedRow(101, "1", "2", "30", "25", "40")
                                                                      << savedRow(106, "6", "1", "18");
         },
         own, 0, "30", "PG", "25", 40, 1, 240},
        {"saved values missing",
         [](auto& p) { return savedAsOwn(p, {0, 1, 3, 4, 5, 6, 7, 8, 9}) << savedRow(103, "3", "NULL", "NULL", "NULL", "NULL"); },
         own, 2, "32", "SF", "20%", 10, 2, 240},
        // The point guards change places; the reserves have no saved row and come after the saved ten.
        {"reserves without a saved row",
         [](auto& p) {
             // Here 101 is saved with code 6 and 106 with code 1. They therefore swap slots 0 and
             // 5, and each takes his saved minutes along.
             return savedAsOwn(p, {1, 2, 3, 4, 6, 7, 8, 9}) << savedRow(101, "6", "1", "16") << savedRow(106, "1", "1", "32");
         },
         {106, 102, 103, 104, 105, 101, 107, 108, 109, 110}, 5, "16", "bPG", "20", 10, 0, 240},
        // Only nine saved: the backup center follows them in his own place, before the reserves.
        {"a rotation player without a saved row", [](auto& p) { return savedAsOwn(p, {0, 1, 2, 3, 4, 5, 6, 7, 8}); }, own, 9, "16",
         "bC", "20%", 10, 4, 240},
        // A saved row without a position counts with the players who have none.
        // Saved for another game: this game takes the club's own plan.
        {"a saved row of another game", [](auto&) { return QStringList{savedRow(103, "1", "1", "10", "30", "50", Game + 1)}; }, own,
         2, "32", "SF", "20%", 10, 2, 240},
        {"a saved row without a position",
         [](auto& p) { return savedAsOwn(p, {0, 2, 3, 4, 5, 6, 7, 8, 9}) << savedRow(102, "NULL", "2", "32"); },
         {101, 103, 104, 105, 106, 107, 108, 109, 110, 102}, 9, "32", "SG", "20", 10, 1, 240},
    };
    for (const Case& c : cases) {
        SetUp();
        const std::vector<Player> players = Roster(VisitingTeam, 12);
        ASSERT_TRUE(loadScrimmage(players, c.saved(players))) << c.what;
        EXPECT_EQ(messages(), QStringList{}) << c.what;
        EXPECT_EQ(loadedIds(10), c.ids) << c.what;
        EXPECT_EQ(vars.TotMin, c.totMin) << c.what;
        const lineups::GridRow& g = row(c.slot);
        EXPECT_EQ(g.minutes, QString::fromLatin1(c.minutes)) << c.what;
        EXPECT_EQ(g.pos, QString::fromLatin1(c.pos)) << c.what;
        EXPECT_EQ(g.shots, QString::fromLatin1(c.shots)) << c.what;
        EXPECT_EQ(Module1.Shot3Attempts[1][c.slot], c.shot3) << c.what;
        // The expected match-up is compared for the starters' slots alone. For the cases that look
        // at slots 5 or 9 the value in the table is not used.
        if (c.slot < 5) {
            EXPECT_EQ(Module1.MatchupSlot[1][c.slot], c.matchupSlot) << c.what;
        }
        // The club has twelve players, but the eleventh slot must stay empty.
        EXPECT_EQ(Module1.PlayerID[1][10], 0) << c.what;
    }
}

TEST_F(EventRosterTest, OlympicOrScrimmageRosterThatCannotBeReadTakesTheErrorPath)
{
    // The type selects the game and, further down, the team id that goes with it: squad 5 for the
    // Olympics, the visiting club for a scrimmage.
    struct Case {
        const char* what;
        const char* type;
        int players;
        std::function<void(std::vector<Player>&)> change;
        QString message;
    };
    const QString prefix = QStringLiteral("Error getting 10 players for Eastern Stars - ");
    // Code 0 overflows because the slot is the code less one, and -1 does not fit an unsigned
    // byte. The 300 minutes are beyond 255 in the same way.
    const std::vector<Case> cases = {
        {"9 players", "Olympics", 9, [](auto&) {}, prefix + NoCurrentRow},
        {"a club of 9", "Scrimmage", 9, [](auto&) {}, prefix + NoCurrentRow},
        // The slot would keep the id of a player of an earlier game, and his box score row would go to that player.
        {"no player id in a later row", "Scrimmage", 12, [](auto& p) { p[6].id = 0; p[6].code = "7"; }, prefix + "94 Invalid use of Null"},
        {"null minutes", "Olympics", 10, [](auto& p) { p[2].minutes = "NULL"; }, prefix + "94 Invalid use of Null"},
        {"minutes beyond a byte", "Scrimmage", 10, [](auto& p) { p[0].minutes = "300"; p[1].minutes = "-60"; }, prefix + "6 Overflow"},
        {"match-up code 0", "Olympics", 10, [](auto& p) { p[1].matchup = "0"; }, prefix + "6 Overflow"},
        {"null match-up", "Scrimmage", 10, [](auto& p) { p[4].matchup = "NULL"; }, prefix + "94 Invalid use of Null"},
        {"null height in a later row", "Olympics", 10, [](auto& p) { p[8].height = "NULL"; }, prefix + "94 Invalid use of Null"},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<Player> players = Roster(VisitingTeam, c.players);
        c.change(players);
        // The fixture writes id 0 as it stands: NULL is what the test means.
        QStringList rows = olympicRows(players, 5);
        // The statement is added last, so it runs once the player is in the table.
        for (Player& p : players)
            if (p.id == 0)
                rows << QStringLiteral("UPDATE Players SET PlayerID = NULL WHERE PlayerID = 0");
        EXPECT_FALSE(load(QString::fromLatin1(c.type), c.type == QLatin1String("Olympics") ? 5 : VisitingTeam, players, rows)) << c.what;
        EXPECT_EQ(messages(), QStringList{c.message}) << c.what;
    }
}

TEST_F(EventRosterTest, ElevenRowsUseTheFirstTen)
{
    // With no saved rows the eleventh player, who has code 11, comes after the ten of the rotation
    // and gets no slot.
    ASSERT_TRUE(loadScrimmage(Roster(VisitingTeam, 11), {}));
    EXPECT_EQ(loadedIds(11), (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 0}));
}
