/*
 * Checks what a game does to its players' health and freshness, and the short code stored for each
 * game type. ConditionAfterGame is a pure calculation, tested with worked numbers, and
 * StoresCondition decides by game type whether the result goes to the database.
 * UpdatePlayerCondition joins the two for one team: it runs the model for each rostered player,
 * puts the new health back into Module1 and, if the type allows, writes health and freshness to
 * the Players rows. The database tests therefore compare both the rows and the memory.
 */
#include "GameEndFixture.h"

#include <clocale>
#include <string>

namespace {

// One game type, the kind of engine that played it, and the code expected. The engine matters for
// "Olympics", which gives OL normally but O for the all-star engine.
struct CodeCase {
    const char* gameType;
    bool allStar;
    const char* code;
};

class GameTypeCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(GameTypeCodes, ExactTextFirstMatchElseO)
{
    const CodeCase& c = GetParam();
    EXPECT_EQ(game_end::GameTypeCode(QString::fromLatin1(c.gameType), c.allStar), QString::fromLatin1(c.code)) << c.gameType;
}

// Case and spaces count: "season" and "Season " match no entry and fall through to O, as the empty
// text does.
INSTANTIATE_TEST_SUITE_P(
    Table, GameTypeCodes,
    ::testing::Values(CodeCase{"Season", false, "S"}, CodeCase{"Playoffs", false, "P"}, CodeCase{"Consolation", false, "C"},
                      CodeCase{"Exhibition", false, "E"}, CodeCase{"All-Star", false, "A"}, CodeCase{"Rookie", true, "R"},
                      CodeCase{"Chicago", false, "CH"}, CodeCase{"Phoenix", false, "PH"}, CodeCase{"Portsmouth", false, "PM"},
                      CodeCase{"Tourney", false, "T"}, CodeCase{"Olympics", false, "OL"}, CodeCase{"Olympics", true, "O"},
                      CodeCase{"Scrimmage", false, "O"}, CodeCase{"All-Star Game", true, "O"}, CodeCase{"season", false, "O"},
                      CodeCase{"Season ", false, "O"}, CodeCase{"", false, "O"}));

// The state before the game, the seconds played and the sum of both teams' tempos, followed by the
// state expected afterwards. A higher fatigue value means a fresher player, with 100 as the top.
struct ConditionCase {
    double health;
    double fatigue;
    int seconds;
    int tempoSum;
    const char* gameType;
    double newHealth;
    double newFatigue;
};

class ConditionModel : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionModel, HealthAndFreshnessAfterTheGame)
{
    const ConditionCase& c = GetParam();
    const game_end::Condition after =
        game_end::ConditionAfterGame(c.health, c.fatigue, c.seconds, c.tempoSum, QString::fromLatin1(c.gameType));
    // Compared with a tolerance because the results come from decimal steps that binary doubles
    // cannot hold exactly.
    EXPECT_NEAR(after.Health, c.newHealth, 1e-9);
    EXPECT_NEAR(after.Fatigue, c.newFatigue, 1e-9);
}

// K is the change in freshness, so B can be read back from the rows. At 25 minutes health 20 loses
// 1.9, giving B = 11; 40 loses 1, giving 0; 60 loses 0.1, giving -11; and 80 gains 0.8, giving
// -22. At 45 minutes health 55 loses 3.5, so B is -40. The "Exhibition" row matches the "Season"
// row above it except that freshness stays at 70.
INSTANTIATE_TEST_SUITE_P(
    WorkedCases, ConditionModel,
    ::testing::Values(
        ConditionCase{75, 90, 2160, 4, "Season", 76.13, 89.2},
        // M -4.17 held at -4, then -2 for a player who did not play.
        ConditionCase{55, 80, 0, 4, "Season", 53, 85.5},
        // M 3.33 raised twice by 0.1 to end above -K = 3.5.
        ConditionCase{55, 70, 45 * 60, 4, "Season", 58.53, 66.5},
        ConditionCase{55, 70, 45 * 60, 4, "Exhibition", 58.53, 70},
        // Ten minutes less two for a slow pair of teams: M -3.87 becomes 1; freshness capped.
        ConditionCase{95, 100, 600, 3, "Season", 96, 100},
        ConditionCase{25, 60, 0, 4, "Playoffs", 24.2, 63},
        // Band edges at 25 minutes: K = (H - 50 + B) / 10.
        ConditionCase{20, 80, 1500, 4, "Season", 23.37, 78.1},
        ConditionCase{40, 80, 1500, 4, "Season", 41.68, 79},
        ConditionCase{60, 80, 1500, 4, "Season", 60.2, 79.9}, // step 6 at exactly 60: 0 -> 0.2
        ConditionCase{80, 80, 1500, 4, "Season", 81, 80.8},
        // Health rows at 45 minutes: each edge takes the row below it.
        ConditionCase{90, 80, 2700, 4, "Season", 92.63, 77.8},
        ConditionCase{70, 80, 2700, 4, "Season", 73.33, 76.9},
        ConditionCase{50, 80, 2700, 4, "Season", 55.02, 76},
        ConditionCase{30, 80, 2700, 4, "Season", 36.7, 75.1},
        // Step 8 at exactly 35 and exactly 50.
        ConditionCase{35, 80, 0, 4, "Season", 34, 84.6},
        ConditionCase{50, 80, 0, 4, "Season", 48, 85},
        // Health held between 10 and 100; freshness has no lower limit.
        ConditionCase{10.5, 50, 0, 4, "Season", 10, 53},
        ConditionCase{99.5, 80, 2700, 4, "Season", 100, 78.75},
        ConditionCase{60, -3, 2700, 6, "Season", 64.57, -7.5}));

// Only the listed event types are kept out. Any other text in the second list stores, including
// the empty one and "All-Star Game", which differs from the excluded "All-Star".
TEST(StoresCondition, TheEventGamesLeaveThePlayersRowsAlone)
{
    for (const char* type : {"Scrimmage", "Portsmouth", "Phoenix", "Chicago", "All-Star", "Rookie", "Tourney", "Olympics"})
        EXPECT_FALSE(game_end::StoresCondition(QString::fromLatin1(type))) << type;
    for (const char* type : {"Season", "Playoffs", "Consolation", "Exhibition", "All-Star Game", ""})
        EXPECT_TRUE(game_end::StoresCondition(QString::fromLatin1(type))) << type;
}

// Prepares a finished game in which slot 0 played 36 minutes and a reserve in slot 12 played none.
// The reserve is added before makeLeague so that he gets a row too. Rows start at 100 for both
// values, whatever Module1 holds, so a row that was written can be told from one that was not. The
// connection is declared after the settings and is closed before their folder goes.
class PlayerConditionRows : public GameEndFixture {
protected:
    void SetUp() override
    {
        GameEndFixture::SetUp();
        finishGame();
        fillPlayer(1, 12, 0); // a reserve who did not play
        Module1.Health[1][12] = 55;
        Module1.Fatigue[1][12] = 80;
        Module1.Health[1][0] = 75;
        Module1.Fatigue[1][0] = 90;
        st().SecondsPlayed[1][0] = 2160;
        makeLeague(settings.dir() + QStringLiteral("/league.sqlite"));
        connection.setConnectionString(Module1.ConnectionString);
        connection.open();
    }

    QStringList conditions()
    {
        // IDs are 100 * team + slot + 1, so these are slots 0, 9 and 12 of team 1. The order is
        // fixed so the list can be compared as a whole.
        return rows(QStringLiteral("Select PlayerID, Health, Fatigue from Players WHERE PlayerID IN (101, 113, 110) ORDER BY PlayerID"));
    }

    testing_support::TempSettings settings;
    platform::Connection connection;
};

TEST_F(PlayerConditionRows, EveryRosteredPlayerIsUpdatedAndOnlyHealthChangesInMemory)
{
    st().CurrentGameType = QStringLiteral("Season");
    // The loop has to skip an ID of 0 and go on. Stopping there would leave the reserve in slot 12
    // without an update.
    Module1.PlayerID[1][10] = 0; // an empty slot between them
    game_end::UpdatePlayerCondition(1, st(), Module1, connection);
    EXPECT_EQ(conditions(), (QStringList{QStringLiteral("playerid=101|health=76.13|fatigue=89.2"),
                                         QStringLiteral("playerid=110|health=100|fatigue=100"),
                                         QStringLiteral("playerid=113|health=53|fatigue=85.5")}));
    EXPECT_NEAR(Module1.Health[1][0], 76.13, 1e-9);
    // Freshness in memory keeps its value from the end of the game. Only the row receives 89.2.
    EXPECT_EQ(Module1.Fatigue[1][0], 90);
    EXPECT_NEAR(Module1.Health[1][12], 53, 1e-9);
    // The call was for team 1, so all ten rows of team 2 must still be as they were created.
    EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n from Players WHERE TeamID = 2 AND Health = 100")),
              QStringList{QStringLiteral("n=10")});
}

TEST_F(PlayerConditionRows, TheEventGamesWriteNoRowButStillRunTheModel)
{
    for (const char* type : {"Scrimmage", "Olympics", "Tourney"}) {
        st().CurrentGameType = QString::fromLatin1(type);
        // The previous pass left 76.13 here, so health is set back to give each type the same
        // start. Freshness needs no reset because the update does not change it in memory.
        Module1.Health[1][0] = 75;
        game_end::UpdatePlayerCondition(1, st(), Module1, connection);
        EXPECT_NEAR(Module1.Health[1][0], 76.13, 1e-9) << type;
    }
    // 21 rows are the ten players of each team and the added reserve, all still at their starting
    // values.
    EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n from Players WHERE Health = 100 AND Fatigue = 100")),
              QStringList{QStringLiteral("n=21")});
}

TEST_F(PlayerConditionRows, NumbersAreWrittenWithADecimalPointWhateverTheLocale)
{
    // The application object takes the C locale from the environment.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // Returns null when the locale is not installed. The old name was copied into a string first,
    // because a later setlocale call may overwrite the buffer it came from.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale here (set LOCPATH to a folder made by localedef)";
    st().CurrentGameType = QStringLiteral("Season");
    // German numbers use a decimal comma. Text built with this locale would say 76,13, which SQL
    // reads as two values.
    game_end::UpdatePlayerCondition(1, st(), Module1, connection);
    // Put back before the check, so a failing expectation cannot leave the German locale to later
    // tests.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(conditions().front(), QStringLiteral("playerid=101|health=76.13|fatigue=89.2"));
}

} // namespace
