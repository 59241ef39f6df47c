/*
 * Checks what happens between the end of a game and the write of its results to the league
 * database. Apart from the plain roll average tests, each test starts from a finished, valid game,
 * changes a few values in the game state or in Module1, and looks at the message, the lock or the
 * print button. BoxScoreFault only returns the first message, while ValidateBoxScore also shows it
 * and locks the game. SaveGate checks the roll average and the lock before the box score and
 * writes last. Refused and saved games both end locked; a failed write leaves the game open.
 */
#include "GameEndFixture.h"

#include <functional>

namespace {

using game_end::BoxScoreFault;

class SaveGateTest : public GameEndFixture {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because finishGame fills in the game that it prepares.
        GameEndFixture::SetUp();
        finishGame();
    }
};

struct AverageCase {
    bool allStar;
    double average;
    // Both ends of the window belong to it: 45 to 55 without allStar, 47 to 52.5 with it. So 45
    // passes and 44.99 fails, and a 46.99 that is fine in an ordinary game is refused in an
    // all-star game.
    bool accepted;
};

// Calls a free function with plain numbers, so it does without the finished game that the other
// suites need.
class RollAverage : public ::testing::TestWithParam<AverageCase> {};

TEST_P(RollAverage, BothEndsOfTheWindowPass)
{
    const AverageCase& c = GetParam();
    EXPECT_EQ(game_end::RollAverageAccepted(c.average, c.allStar), c.accepted) << c.average;
}

INSTANTIATE_TEST_SUITE_P(Windows, RollAverage,
                         ::testing::Values(AverageCase{false, 45, true}, AverageCase{false, 55, true},
                                           AverageCase{false, 44.99, false}, AverageCase{false, 55.01, false},
                                           AverageCase{true, 47, true}, AverageCase{true, 52.5, true},
                                           AverageCase{true, 46.99, false}, AverageCase{true, 52.51, false},
                                           AverageCase{true, 50, true}, AverageCase{false, 0, false}));

TEST(RollAverageOfNoRolls, IsZeroWithoutADivision)
{
    // No rolls give 0, which lies below both windows, so such a game is refused rather than
    // accepted by default.
    EXPECT_EQ(game_end::RollAverage(0, 0), 0.0);
    // The half must survive: a whole-number division would give 49 here.
    EXPECT_EQ(game_end::RollAverage(99, 2), 49.5);
}

// A fault put into the finished box score, and the one message it gives.
struct FaultCase {
    // Becomes part of the test name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    bool allStar;
    // Runs inside the test body, after SetUp has built the finished game, not when the list of
    // cases is made.
    std::function<void(GameState&)> fault;
    const char* message; // empty: the box score passes
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class BoxScoreChecks : public SaveGateTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BoxScoreChecks, TheFirstFailingCheckGivesItsMessage)
{
    const FaultCase& c = GetParam();
    c.fault(st());
    EXPECT_EQ(BoxScoreFault(st(), Module1, c.allStar), QString::fromUtf8(c.message));
}

// The returned function keeps copies of t, slot and n, since it is called long after fouls itself
// has returned.
const auto fouls = [](int t, int slot, int n) {
    return [=](GameState& s) { s.PersonalFouls[t][slot] = static_cast<std::int16_t>(n); };
};

// The cases fix the order of the checks as well as their limits. Team 1's seconds come before team
// 2's fouls, a player's defensive threes before his own twos, and fouls before plus-minus. Six
// fouls pass and seven fail; two players with six each are refused for slots 2 and 7, but not for
// 7 and 12, and not in an all-star game.
INSTANTIATE_TEST_SUITE_P(
    Order, BoxScoreChecks,
    ::testing::Values(
        FaultCase{"none", false, [](GameState&) {}, ""},
        FaultCase{"sixFoulsPass", false, fouls(1, 3, 6), ""},
        FaultCase{"sevenFouls", false, fouls(1, 3, 7), "Team 1 Player 3 has 7 fouls."},
        FaultCase{"sevenFoulsAllStar", true, fouls(2, 14, 7), "Team 2 Player 14 has 7 fouls."},
        FaultCase{"starterAndBackupFouledOut", false,
                  [](GameState& s) { s.PersonalFouls[2][2] = s.PersonalFouls[2][7] = 6; }, "Both player 2 and 7 have 6 fouls."},
        FaultCase{"backupAndReserveFouledOut", false, [](GameState& s) { s.PersonalFouls[1][7] = s.PersonalFouls[1][12] = 6; },
                  ""},
        FaultCase{"pairNotCheckedOnAllStar", true, [](GameState& s) { s.PersonalFouls[1][2] = s.PersonalFouls[1][7] = 6; },
                  ""},
        FaultCase{"defendedTwos", false, [](GameState& s) { s.DefTwoPointMade[1][4] = 20; },
                  "Team 1 Player 4 has more shots made than attempted (defense)."},
        FaultCase{"defendedThrees", false, [](GameState& s) { s.DefThreePointMade[2][0] = 4; },
                  "Team 2 Player 0 has more 3point shots made than attempted (defense)."},
        FaultCase{"twos", false, [](GameState& s) { s.TwoPointMade[1][9] = 7; },
                  "Team 1 Player 9 has more shots made than attempted."},
        FaultCase{"threesAndFreeThrowsAreNotChecked", false,
                  [](GameState& s) {
                      s.ThreePointMade[1][0] = 9;
                      s.FreeThrowsMade[2][0] = 9;
                  },
                  ""},
        // Form1 counts whole minutes too.
        FaultCase{"secondsForm1", false, [](GameState& s) { s.SecondsPlayed[2][0] += 31; },
                  "Number of Seconds Invalid: Team 2 has 14431 Seconds."},
        FaultCase{"secondsAllStar", true, [](GameState& s) { s.SecondsPlayed[1][12] = 1; },
                  "Number of Seconds Invalid: Team 1 has 14401 Seconds."},
        FaultCase{"sevenPlayers", false,
                  [](GameState& s) {
                      // Slots 7, 8 and 9 have 840 seconds each, so slot 0 takes over 3 * 840 =
                      // 2520. The team total stays at 14400, the seconds check passes, and the
                      // check on the number of players is reached with 7 of 10 left.
                      s.SecondsPlayed[1][0] = static_cast<std::int16_t>(s.SecondsPlayed[1][0] + 3 * 840);
                      s.SecondsPlayed[1][7] = s.SecondsPlayed[1][8] = s.SecondsPlayed[1][9] = 0;
                  },
                  "Only 7 players played in this game.  This is too few."},
        FaultCase{"sevenPlayersAllStar", true,
                  [](GameState& s) {
                      // The same shift as in sevenPlayers, but with allStar set seven players are
                      // enough.
                      s.SecondsPlayed[1][0] = static_cast<std::int16_t>(s.SecondsPlayed[1][0] + 3 * 840);
                      s.SecondsPlayed[1][7] = s.SecondsPlayed[1][8] = s.SecondsPlayed[1][9] = 0;
                  },
                  ""},
        FaultCase{"plusMinusCancels", false,
                  [](GameState& s) {
                      // Slots 0 and 1 are set together because the finished game starts with team
                      // sums of -2 and 2. With both replaced, the other slots add nothing and the
                      // sums are 12 and -12, which cancel.
                      s.PlusMinus[1][0] = 12;
                      s.PlusMinus[1][1] = 0;
                      s.PlusMinus[2][0] = -12;
                      s.PlusMinus[2][1] = 0;
                  },
                  ""},
        FaultCase{"plusMinus", false,
                  [](GameState& s) {
                      // Here the sums are 12 and -10; they leave 2 instead of 0, and the message
                      // shows both.
                      s.PlusMinus[1][0] = 12;
                      s.PlusMinus[1][1] = 0;
                      s.PlusMinus[2][0] = -10;
                      s.PlusMinus[2][1] = 0;
                  },
                  "Plus Minus is not correct.  Team1: 12, Team2: -10"},
        // Two faults: the one checked first is the one reported.
        FaultCase{"foulsBeforePlusMinus", false,
                  [](GameState& s) {
                      s.PersonalFouls[2][1] = 8;
                      s.PlusMinus[1][0] = 5;
                  },
                  "Team 2 Player 1 has 8 fouls."},
        FaultCase{"firstTeamsSecondsBeforeSecondTeamsFouls", false,
                  [](GameState& s) {
                      // One second over 14400 is already too much; there is no tolerance.
                      s.SecondsPlayed[1][3] += 1;
                      s.PersonalFouls[2][0] = 7;
                  },
                  "Number of Seconds Invalid: Team 1 has 14401 Seconds."},
        FaultCase{"slotOrderWithinAPlayer", false,
                  [](GameState& s) {
                      s.TwoPointMade[1][2] = 40;
                      s.DefThreePointMade[1][2] = 9;
                  },
                  "Team 1 Player 2 has more 3point shots made than attempted (defense)."}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

struct ScoreCase {
    bool allStar;
    // Only leagues 1 and 2 are held to the bounds in these cases: 40 to 35 passes in league 9, and
    // 300 to 10 in league 0.
    int league;
    int visitors;
    int home;
    int overtimes;
    bool valid;
};

class ScoreBounds : public SaveGateTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreBounds, TooLowAndTooHighGiveTheSameMessage)
{
    const ScoreCase& c = GetParam();
    Module1.LeagueID = static_cast<std::uint8_t>(c.league);
    st().Score[1] = static_cast<std::int16_t>(c.visitors);
    st().Score[2] = static_cast<std::int16_t>(c.home);
    st().InOvertime = c.overtimes > 0;
    // In overtime Period holds the number of the overtime, not 5 or more, so InOvertime must be
    // set with it: Period 1 alone would mean the first quarter.
    st().Period = static_cast<std::int16_t>(c.overtimes > 0 ? c.overtimes : 4);
    // A valid score expects a null QString, which compares equal to an empty one.
    const QString expected = c.valid ? QString()
                                     : QStringLiteral("Score Exceeds Normal Game.  Game is invalid.\r\nTeam1: %1\r\nTeam2: %2")
                                           .arg(c.visitors)
                                           .arg(c.home);
    EXPECT_EQ(BoxScoreFault(st(), Module1, c.allStar), expected);
}

// Without allStar a team must score 70 to 138 and both together 150 to 260. Each overtime adds 12
// to the team limit and 22 to the total: after two, 162 to 142 passes at 304 and 162 to 143 fails
// at 305. With allStar each team needs 80 and the total may reach 270 in regulation; one overtime
// lets 271 pass but not a team score of 151.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ScoreBounds,
    ::testing::Values(ScoreCase{false, 1, 138, 120, 0, true}, ScoreCase{false, 1, 139, 120, 0, false},
                      ScoreCase{false, 2, 120, 139, 0, false}, ScoreCase{false, 1, 130, 130, 0, true},
                      ScoreCase{false, 1, 131, 130, 0, false}, ScoreCase{false, 1, 70, 79, 0, false},
                      ScoreCase{false, 1, 70, 80, 0, true}, ScoreCase{false, 1, 69, 100, 0, false},
                      ScoreCase{false, 1, 100, 69, 0, false}, ScoreCase{false, 1, 150, 132, 1, true},
                      ScoreCase{false, 1, 151, 120, 1, false}, ScoreCase{false, 1, 150, 133, 1, false},
                      ScoreCase{false, 1, 162, 142, 2, true}, ScoreCase{false, 1, 163, 120, 2, false},
                      ScoreCase{false, 1, 162, 143, 2, false}, ScoreCase{true, 1, 79, 100, 0, false},
                      ScoreCase{true, 1, 80, 80, 0, true}, ScoreCase{true, 1, 140, 131, 0, false},
                      ScoreCase{true, 1, 140, 130, 0, true}, ScoreCase{true, 2, 140, 131, 1, true},
                      ScoreCase{true, 1, 151, 120, 1, false}, ScoreCase{false, 9, 40, 35, 0, true},
                      ScoreCase{true, 0, 300, 10, 0, true}));

TEST_F(SaveGateTest, ValidateLocksOnlyARefusedGameAndShowsOneMessage)
{
    EXPECT_TRUE(game_end::ValidateBoxScore(st(), Module1, false));
    EXPECT_FALSE(st().ResultsLocked);
    EXPECT_TRUE(interactions.messages.empty());
    // The team sums are stored even when the box score passes.
    EXPECT_EQ(st().PlusMinusCheck[1], -2);
    EXPECT_EQ(st().PlusMinusCheck[2], 2);

    // Two faults at once: the fouls are found first, and the plus-minus must not add a second
    // message.
    st().PersonalFouls[1][0] = 7;
    st().PlusMinus[1][0] = 30;
    EXPECT_FALSE(game_end::ValidateBoxScore(st(), Module1, false));
    EXPECT_TRUE(st().ResultsLocked);
    EXPECT_EQ(interactions.messages, std::vector<QString>{QStringLiteral("Team 1 Player 0 has 7 fouls.")});
}

// The gate's own tests come before the box score and the database.
class Gate : public SaveGateTest {
protected:
    void SetUp() override
    {
        SaveGateTest::SetUp();
        // Records each call, so an empty list means the button was left alone, which is different
        // from a recorded false.
        engine().hooks().setPrintEnabled = [this](bool on) { printStates.push_back(on); };
        // No league database: a write that were tried would say so.
        Module1.ConnectionString = testing_support::sqliteConnectionString(QStringLiteral("/nonexistent/folder/league.sqlite"));
    }
    std::vector<bool> printStates;
};

TEST_F(Gate, AnUnfairAverageIsReportedLocksAndDisablesThePrintButton)
{
    // The finished game has 180 rolls, so this sum gives an average just under 45. The test
    // compares only the start of the message, because the quotient need not print as exactly
    // 44.99.
    Module1.RandomRollSum = 44.99 * 180;
    game_end::SaveGate(engine());
    ASSERT_EQ(interactions.messages.size(), 1u);
    EXPECT_TRUE(interactions.messages[0].startsWith(QStringLiteral("Random Number Average was: 44.99")))
        << interactions.messages[0].toStdString();
    EXPECT_TRUE(st().ResultsLocked);
    EXPECT_EQ(printStates, std::vector<bool>{false});
}

TEST_F(Gate, AfterTheResetTheAverageIsZero)
{
    // After the reset the average is 0 and falls outside the window, so the gate stops there and
    // nothing of the empty game reaches the box score checks.
    engine().ResetGame();
    game_end::SaveGate(engine());
    EXPECT_EQ(interactions.messages, std::vector<QString>{QStringLiteral("Random Number Average was: 0")});
}

TEST_F(Gate, ALockedGameIsNotWrittenAgain)
{
    // The rest of the game is still valid, so the lock alone stops the write.
    st().ResultsLocked = true;
    game_end::SaveGate(engine());
    EXPECT_EQ(interactions.messages, std::vector<QString>{QStringLiteral("You have already updated the database for this game.")});
    EXPECT_EQ(printStates, std::vector<bool>{false});
}

TEST_F(Gate, ARefusedBoxScoreKeepsThePrintButtonAndWritesNothing)
{
    st().TwoPointMade[2][5] = 99;
    game_end::SaveGate(engine());
    // A single message also shows that no write was tried, since a write to the missing folder
    // would have added its own.
    EXPECT_EQ(interactions.messages, std::vector<QString>{QStringLiteral("Team 2 Player 5 has more shots made than attempted.")});
    EXPECT_TRUE(st().ResultsLocked);
    // Unlike an unfair average or a locked game, a refused box score does not switch the button
    // off.
    EXPECT_TRUE(printStates.empty());
}

TEST_F(Gate, AFailedWriteIsReportedAndLeavesTheGameOpen)
{
    // SQLite can create a missing file but not a missing folder, so the write fails when the
    // database is opened.
    game_end::SaveGate(engine());
    ASSERT_EQ(interactions.messages.size(), 1u);
    EXPECT_TRUE(interactions.messages[0].startsWith(
        QStringLiteral("The results of this game were not saved and the game stays unplayed: ")))
        << interactions.messages[0].toStdString();
    // Without the lock, the same game can go through the gate again once the database can be
    // reached.
    EXPECT_FALSE(st().ResultsLocked);
    EXPECT_TRUE(printStates.empty());
}

TEST_F(Gate, AGoodGameIsWrittenOnceThenLocked)
{
    testing_support::TempSettings settings;
    // Replaces the unreachable database from SetUp; with that one still in use the gate would
    // report a failed write.
    makeLeague(settings.dir() + QStringLiteral("/league.sqlite"));
    game_end::SaveGate(engine());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();
    EXPECT_TRUE(st().ResultsLocked);
    EXPECT_EQ(printStates, std::vector<bool>{false});
    EXPECT_EQ(rows(QStringLiteral("Select HomeTeamScore, VisitingTeamScore from Schedule")),
              QStringList{QStringLiteral("hometeamscore=115|visitingteamscore=113")});

    // The second call meets the lock set by the first, and the row count below stays at 20 instead
    // of doubling.
    game_end::SaveGate(engine());
    EXPECT_EQ(interactions.messages, std::vector<QString>{QStringLiteral("You have already updated the database for this game.")});
    EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n from BoxScores")), QStringList{QStringLiteral("n=20")});
}

} // namespace
