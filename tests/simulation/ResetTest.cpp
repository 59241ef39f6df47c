/*
 * Checks which parts of the game ResetGame clears and which it must leave alone. dirty() first
 * fills the state with values that differ from the cleared ones, so that a forgotten field shows
 * up. The tests then reset and compare, either field by field or through snapshot(), which turns
 * the state into one text. The state is spread over the engine's GameState and the shared Module1,
 * and the reset has to reach both.
 */
#include "EngineFixture.h"

namespace {

// Every per-player statistic the reset clears.
std::vector<GameState::PlayerTable*> statistics(GameState& s)
{
    // Returned as pointers so that one list serves to fill, check and print the tables. A table
    // added here is covered by dirty(), the slot checks and snapshot() together.
    return {&s.TwoPointAttempts, &s.TwoPointMade, &s.ThreePointAttempts, &s.ThreePointMade, &s.FreeThrowAttempts,
            &s.FreeThrowsMade, &s.DefTwoPointAttempts, &s.DefTwoPointMade, &s.DefThreePointAttempts,
            &s.DefThreePointMade, &s.Turnovers, &s.Steals, &s.Assists, &s.Blocks, &s.PersonalFouls,
            &s.SecondsPlayed, &s.PlusMinus, &s.DefensiveRebounds, &s.OffensiveRebounds};
}

// Everything the reset may touch, as one comparable text.
QString snapshot(GameState& s)
{
    QString out;
    // The comma keeps neighbouring numbers apart; without it 1 and 23 would read the same as 12
    // and 3.
    for (auto* table : statistics(s))
        for (int t = 0; t < 3; ++t)
            for (int slot = 0; slot < 16; ++slot)
                out += QString::number((*table)[t][slot]) + QLatin1Char(',');
    // The teams are 1 and 2, but index 0 is written out as well, so a change there would also be
    // noticed.
    for (int t = 0; t < 3; ++t) {
        out += QStringLiteral("%1 %2 %3 %4 %5|").arg(s.Score[t]).arg(s.GameTeamFouls[t]).arg(s.QuarterTeamFouls[t])
                   .arg(s.LateTeamFouls[t]).arg(Module1.RotationSize[t]);
        for (int slot = 0; slot < 16; ++slot)
            out += Module1.PlayerName[t][slot] + Module1.PlayerPos[t][slot] + Module1.ShotShare[t][slot]
                + Module1.SubbedFlag[t][slot] + Module1.ShotRating[t][slot]
                + QStringLiteral("%1 %2 %3 %4 %5 %6 %7;").arg(Module1.PlayerID[t][slot]).arg(Module1.MinToPlay[t][slot])
                      .arg(Module1.JerseyNumber[t][slot]).arg(Module1.RotationStage[t][slot]).arg(Module1.Fatigue[t][slot])
                      .arg(s.RotationHoldCount[t][slot]).arg(Module1.PlayerHeight[t][slot]);
    }
    out += QStringLiteral("%1 %2 %3 %4 %5 %6").arg(s.ClockMinutes).arg(s.ClockSecondsPart).arg(Module1.RandomRollSum)
               .arg(Module1.RandomRollCount).arg(s.ResultsLocked).arg(s.InOvertime);
    return out;
}

class ResetTest : public EngineFixture {
protected:
    // A game's worth of numbers in every table, slot 15 included.
    void dirty()
    {
        for (int t = 1; t <= 2; ++t) {
            for (int slot = 10; slot < 16; ++slot)
                fillPlayer(t, slot, 10);
            // The value slot + 3 is never zero and differs from slot to slot, so neither a missed
            // clear nor a value from a neighbouring slot can pass for the expected one.
            for (auto* table : statistics(st()))
                for (int slot = 0; slot < 16; ++slot)
                    (*table)[t][slot] = static_cast<std::int16_t>(slot + 3);
            for (int slot = 0; slot < 16; ++slot) {
                st().RotationHoldCount[t][slot] = 4;
                Module1.RotationStage[t][slot] = 45;
                Module1.SubbedFlag[t][slot] = QStringLiteral("Y");
            }
            st().Score[t] = 99;
            st().GameTeamFouls[t] = 20;
            st().QuarterTeamFouls[t] = 4;
            st().LateTeamFouls[t] = 1;
            st().PeriodPoints[t][5] = 7;
        }
        st().ClockMinutes = 3;
        st().ClockSecondsPart = 12;
        st().InOvertime = true;
        st().ResultsLocked = true;
        // Period and ClockSeconds get values that the reset must preserve, unlike the clock parts
        // above.
        st().Period = 2;
        st().ClockSeconds = 300;
        Module1.RandomRollSum = 4980;
        Module1.RandomRollCount = 100;
        Module1.SidelineReport = QStringLiteral("news");
        // An SQLite database in memory gives the reset an open connection to close. The string
        // must be set before the call that opens it.
        Module1.ConnectionString = QStringLiteral("PROVIDER=sqlite;Server=,1433;Database=:memory:;User Id=;Password=;");
        OpenDbConnection();
    }
};

TEST_F(ResetTest, ClearsSlotsZeroToFourteenAndLeavesSlotFifteenAndTheRatings)
{
    dirty();
    engine().ResetGame();
    const GameState& s = st();
    for (int t = 1; t <= 2; ++t) {
        EXPECT_EQ(s.Score[t], 0);
        EXPECT_EQ(s.GameTeamFouls[t], 0);
        EXPECT_EQ(s.QuarterTeamFouls[t], 0);
        EXPECT_EQ(s.LateTeamFouls[t], 0);
        EXPECT_EQ(Module1.RotationSize[t], 0);
        // Points per period are not part of the reset and keep the 7 from dirty().
        EXPECT_EQ(s.PeriodPoints[t][5], 7);
        for (int slot = 0; slot < 16; ++slot) {
            SCOPED_TRACE(slot);
            // Comparing with this flag tests both directions: slots 0 to 14 must be cleared, and
            // slot 15 must still hold what it had.
            const bool cleared = slot < 15;
            for (auto* table : statistics(st()))
                EXPECT_EQ((*table)[t][slot], cleared ? 0 : slot + 3);
            EXPECT_EQ(s.RotationHoldCount[t][slot], cleared ? 0 : 4);
            EXPECT_EQ(Module1.PlayerName[t][slot].isEmpty(), cleared);
            EXPECT_EQ(Module1.PlayerPos[t][slot].isEmpty(), cleared);
            // Not every cleared field is zero or empty: the shot share becomes the text "0", the
            // jersey number -1 and the flag N. Slot 15 of team 1 keeps its number 25.
            EXPECT_EQ(Module1.ShotShare[t][slot], cleared ? QStringLiteral("0") : QStringLiteral("16"));
            EXPECT_EQ(Module1.JerseyNumber[t][slot], cleared ? -1 : (t == 1 ? 25 : 45));
            EXPECT_EQ(Module1.SubbedFlag[t][slot], cleared ? QStringLiteral("N") : QStringLiteral("Y"));
            EXPECT_EQ(Module1.RotationStage[t][slot], cleared ? 0 : 45);
            EXPECT_EQ(Module1.PlayerID[t][slot] == 0, cleared);
            EXPECT_EQ(Module1.Fatigue[t][slot] == 0, cleared);
            EXPECT_EQ(Module1.Health[t][slot] == 0, cleared);
            EXPECT_EQ(Module1.MinToPlay[t][slot] == 0, cleared);
            // Ratings, height and college stay.
            EXPECT_EQ(Module1.ShotRating[t][slot], QStringLiteral("47"));
            EXPECT_EQ(Module1.PlayerHeight[t][slot], 74 + 2 * (slot % 5));
            EXPECT_EQ(Module1.College[t][slot], QStringLiteral("Karvellon State"));
        }
    }
    EXPECT_EQ(Module1.RandomRollCount, 0);
    EXPECT_EQ(Module1.RandomRollSum, 0);
    EXPECT_FALSE(s.ResultsLocked);
    EXPECT_FALSE(s.InOvertime);
    EXPECT_EQ(s.ClockMinutes, 0);
    EXPECT_EQ(s.Period, 2);
    EXPECT_EQ(s.ClockSeconds, 300);
    EXPECT_EQ(Module1.SidelineReport, QStringLiteral("news"));
    // The connection opened by dirty() must be gone after the reset.
    EXPECT_EQ(DbConnection(), nullptr);
    // A reset adds nothing to the play-by-play.
    EXPECT_TRUE(lines.empty());
}

TEST_F(ResetTest, TwiceIsOnce)
{
    dirty();
    engine().ResetGame();
    const QString once = snapshot(st());
    // This second call starts with the slots already empty and the connection already closed, and
    // has to cope with both.
    engine().ResetGame();
    EXPECT_EQ(snapshot(st()), once);
}

TEST_F(ResetTest, AllStarResetStartsANewPlayByPlayFile)
{
    useAllStar();
    // Two flags share this name, one in the engine's state and one in Module1. Both start as true,
    // so the test can tell which of them the reset touches.
    st().PbpFileOpened = true;
    Module1.PbpFileOpened = true;
    engine().ResetGame();
    EXPECT_FALSE(st().PbpFileOpened);
    EXPECT_TRUE(Module1.PbpFileOpened); // the shared writer's flag belongs to the start screen
}

} // namespace
