/*
 * Checks when ManageRotation takes a player off the court and how SortPositions puts the five on
 * court in order. A player's stage records how far he has come through his planned minutes; once
 * his seconds played pass the next threshold he is exchanged, held back or only moved to the next
 * stage, depending on period, clock and whether he is a backup. Exchanges carry the player's data
 * to another slot, so the tests look him up by name before they check his stage. Form1 swaps slots
 * 0 and 5, while frmAllStar passes players round slots 0, 5 and 10.
 */
#include "EngineFixture.h"

namespace {

class RotationTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        letLineupPlay();
        st().Period = 1;
        // 500 seconds is 8:20, in agreement with the two clock parts below. The re-sort test
        // expects this value as the time a player left.
        st().ClockSeconds = 500;
        st().ClockMinutes = 8;
        st().ClockSecondsPart = 20;
    }

    // Where the player now is among team 1's slots, -1 when nowhere.
    static int slotOf(const QString& name)
    {
        for (int slot = 0; slot < 16; ++slot)
            if (Module1.PlayerName[1][slot] == name)
                return slot;
        return -1;
    }
};

// Form1, team 1 slot 0 with 34 planned minutes: thresholds 408, 918, 1428, 1938, 2244, 2652, 3264.
struct StageCase {
    // The thresholds are 20, 45, 70, 95, 110, 130 and 160 percent of the planned time: 34 minutes
    // are 2040 seconds, and 20 percent of that is 408. The stage reached bears the same number,
    // except that the last one is 150.
    int stage;
    bool backup;
    int seconds;
    int period;
    int clockMinutes;
    bool overtime;
    // Checks for which a backup has already been held on court past his threshold.
    int hold;
    bool substituted;
    int stageAfter;
    int holdAfter; // of the player, wherever he is
};

class Form1StageTest : public RotationTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(Form1StageTest, StageTable)
{
    const StageCase c = GetParam();
    if (c.backup)
        Module1.PlayerPos[1][0] = QStringLiteral("bPG");
    Module1.RotationStage[1][0] = static_cast<std::uint8_t>(c.stage);
    st().SecondsPlayed[1][0] = static_cast<std::int16_t>(c.seconds);
    st().RotationHoldCount[1][0] = static_cast<std::uint8_t>(c.hold);
    st().Period = static_cast<std::int16_t>(c.period);
    st().ClockMinutes = c.clockMinutes;
    st().InOvertime = c.overtime;

    engine().ManageRotation();

    // Stage and hold count travel with the player, so they are read from the slot he is in now.
    const int at = slotOf(QStringLiteral("V0"));
    EXPECT_EQ(at, c.substituted ? 5 : 0);
    EXPECT_EQ(slotOf(QStringLiteral("V5")), c.substituted ? 0 : 5);
    EXPECT_EQ(Module1.RotationStage[1][at], c.stageAfter);
    EXPECT_EQ(st().RotationHoldCount[1][at], c.holdAfter);
    EXPECT_EQ(lines.size(), c.substituted ? 1u : 0u);
    // A completed pass leaves no flag at Y, whether or not anyone was exchanged.
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_NE(Module1.SubbedFlag[1][slot], QStringLiteral("Y"));
}

// A threshold must be exceeded: 408 seconds do nothing, 409 do. A held backup counts 0 to 1 and 8
// to 9, and goes at 9 with the count back at 0; 255, the top of the 8-bit count, also lets him go
// instead of wrapping round. At stage 70 a backup still goes with 5 minutes left in the fourth
// period, but not with 4, nor in overtime.
INSTANTIATE_TEST_SUITE_P(
    Stages, Form1StageTest,
    ::testing::Values(
        // Stage 0: substituted in the first period (and a backup in any), else only advanced.
        StageCase{0, false, 408, 1, 8, false, 0, false, 0, 0}, StageCase{0, false, 409, 1, 8, false, 0, true, 20, 0},
        StageCase{0, false, 409, 2, 8, false, 0, false, 20, 0}, StageCase{0, true, 409, 3, 8, false, 0, true, 20, 0},
        // One stage a pass, however far past the later thresholds.
        StageCase{0, false, 9000, 2, 8, false, 0, false, 20, 0}, StageCase{20, false, 9000, 3, 8, false, 0, false, 45, 0},
        StageCase{0, true, 409, 4, 4, false, 0, true, 20, 0},
        // Stages 20 and 45: a backup is held for nine checks, a starter goes at once.
        StageCase{20, false, 919, 2, 8, false, 0, true, 45, 0}, StageCase{20, true, 919, 2, 8, false, 0, false, 20, 1},
        StageCase{20, true, 919, 2, 8, false, 8, false, 20, 9}, StageCase{20, true, 919, 2, 8, false, 9, true, 45, 0},
        StageCase{20, true, 919, 3, 8, false, 0, false, 45, 0}, StageCase{20, false, 918, 1, 8, false, 0, false, 20, 0},
        StageCase{45, false, 1429, 3, 8, false, 0, true, 70, 0}, StageCase{45, true, 1429, 3, 8, false, 3, false, 45, 4},
        StageCase{45, false, 1429, 4, 8, false, 0, false, 70, 0},
        StageCase{20, true, 919, 2, 8, false, 255, true, 45, 0},
        // Stages 70 and up.
        StageCase{70, true, 1939, 3, 8, false, 0, true, 95, 0}, StageCase{70, false, 1939, 3, 8, false, 0, false, 70, 0},
        StageCase{70, false, 2245, 3, 8, false, 0, true, 110, 0}, StageCase{70, true, 1939, 4, 4, false, 0, false, 70, 0},
        StageCase{70, true, 1939, 4, 5, false, 0, true, 95, 0}, StageCase{70, true, 1939, 1, 8, true, 0, false, 70, 0},
        StageCase{95, true, 2245, 2, 8, false, 0, true, 110, 0}, StageCase{95, false, 2245, 2, 8, false, 0, false, 95, 0},
        StageCase{95, false, 2653, 2, 8, false, 0, true, 130, 0}, StageCase{110, false, 2653, 2, 8, false, 0, true, 130, 0},
        StageCase{130, false, 3264, 2, 8, false, 0, false, 130, 0}, StageCase{130, false, 3265, 2, 8, false, 0, true, 150, 0},
        StageCase{150, false, 9000, 2, 8, false, 0, false, 150, 0}, StageCase{77, false, 9000, 2, 8, false, 0, false, 77, 0}));

TEST_F(RotationTest, ARefusedExchangeKeepsTheStageItHad)
{
    st().SecondsPlayed[1][0] = 409;
    // Six fouls keep V5 from coming in. Since V0 stays at stage 0, the next pass can try the
    // exchange again.
    st().PersonalFouls[1][5] = 6;
    engine().ManageRotation();
    EXPECT_EQ(Module1.PlayerName[1][0], QStringLiteral("V0"));
    EXPECT_EQ(Module1.RotationStage[1][0], 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(RotationTest, ZeroPlannedMinutesPassEveryTestAtTheFirstSecond)
{
    // With no planned minutes all thresholds are 0, so a single second played exceeds them.
    Module1.MinToPlay[1][0] = 0;
    st().SecondsPlayed[1][0] = 1;
    engine().ManageRotation();
    EXPECT_EQ(Module1.PlayerName[1][0], QStringLiteral("V5"));
}

TEST_F(RotationTest, CrunchTimeStopEndsThePassAtAStarterForWhomASubstituteIsFound)
{
    st().Period = 1;
    st().InOvertime = true;
    // Both starters are one second past their first threshold, so either would be replaced in
    // normal play. The stop at team 1 ends the whole pass before team 2 is looked at.
    st().SecondsPlayed[1][0] = 409;
    st().SecondsPlayed[2][0] = 409;
    Module1.SubbedFlag[1][7] = QStringLiteral("Y");
    engine().ManageRotation();
    EXPECT_EQ(Module1.PlayerName[1][0], QStringLiteral("V0"));
    EXPECT_EQ(Module1.RotationStage[1][0], 0);
    EXPECT_EQ(Module1.PlayerName[2][0], QStringLiteral("H0")); // the home team waits for the next pass
    EXPECT_EQ(Module1.RotationStage[2][0], 0);
    EXPECT_EQ(Module1.SubbedFlag[1][7], QStringLiteral("Y")); // no clearing
    EXPECT_TRUE(lines.empty());
}

TEST_F(RotationTest, ResortBringsTheOnCourtSlotsIntoPositionOrderWithoutALine)
{
    // The centre starts in slot 0 and has to pass four neighbours to reach slot 4, while the other
    // four each move up by one.
    const char* labels[] = {"C", "PG", "SG", "SF", "PF"};
    for (int slot = 0; slot < 5; ++slot) {
        Module1.PlayerPos[1][slot] = QString::fromLatin1(labels[slot]);
        Module1.PlayerName[1][slot] = QString::fromLatin1(labels[slot]);
    }
    engine().SortPositions();
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(Module1.PlayerName[1][slot], positionLabel(slot));
    EXPECT_TRUE(lines.empty());
    // The player moved into the neighbour's slot counts as having left the court.
    EXPECT_EQ(st().LeftAtClock[1][3], 500);
    EXPECT_EQ(st().LeftInPeriod[1][3], 1);
    EXPECT_EQ(Module1.SubbedFlag[1][3], QStringLiteral("Y"));
    // A re-sort is not a substitution, although it marks the player as having left.
    EXPECT_FALSE(st().SubMade);
}

TEST_F(RotationTest, ResortCases)
{
    struct Case {
        std::vector<const char*> before;
        std::vector<const char*> after;
        double fatigue; // of slots 0 and 1
    };
    // A leading b does not change the rank: bSF moves behind SG, but bSG and SG are equal and
    // stay. With fatigue 59 in the first two slots the same SG and PG that change places at 100
    // stay put. IL is no position to sort by, so it and its neighbours keep their slots.
    const Case cases[] = {
        {{"SG", "PG", "SF", "PF", "C"}, {"PG", "SG", "SF", "PF", "C"}, 100},
        {{"bSG", "SG", "SF", "PF", "C"}, {"bSG", "SG", "SF", "PF", "C"}, 100},
        {{"SG", "PG", "SF", "PF", "C"}, {"SG", "PG", "SF", "PF", "C"}, 59},
        {{"PG", "SG", "SF", "C", "PF"}, {"PG", "SG", "SF", "PF", "C"}, 100},
        {{"PG", "SG", "IL", "PF", "C"}, {"PG", "SG", "IL", "PF", "C"}, 100},
        {{"PG", "bSF", "SG", "PF", "C"}, {"PG", "SG", "bSF", "PF", "C"}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before[0]);
        for (int slot = 0; slot < 5; ++slot) {
            Module1.PlayerPos[1][slot] = QString::fromLatin1(c.before[static_cast<std::size_t>(slot)]);
            Module1.Fatigue[1][slot] = slot <= 1 ? c.fatigue : 100;
            // Cleared so that moves made in one case do not carry over into the next.
            st().LeftInPeriod[1][slot] = 0;
        }
        engine().SortPositions();
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_EQ(Module1.PlayerPos[1][slot], QString::fromLatin1(c.after[static_cast<std::size_t>(slot)]));
    }
}

TEST_F(RotationTest, AllStarSubstitutionAtStageFortyReturnsToTheBenchAtStageZero)
{
    useAllStar();
    letLineupPlay();
    st().Period = 2;
    st().ClockMinutes = 8;
    // At stage 140 the next threshold is the last one, 1536 seconds, and 1537 exceeds it.
    Module1.RotationStage[1][0] = 140;
    st().SecondsPlayed[1][0] = 1537; // 16 minutes x 1.6 = 1536
    engine().ManageRotation();
    EXPECT_EQ(Module1.PlayerName[1][0], QStringLiteral("V5"));
    // Three players move in one exchange: V5 comes on, V10 takes his place and V0 goes to the
    // third slot. Only the change on court gets a line.
    EXPECT_EQ(Module1.PlayerName[1][5], QStringLiteral("V10"));
    EXPECT_EQ(Module1.PlayerName[1][10], QStringLiteral("V0"));
    EXPECT_EQ(Module1.RotationStage[1][10], 0);
    // Loaded squads carry their position's label in all three slots: the re-sort moves nobody.
    EXPECT_EQ(lines, std::vector<QString>{QStringLiteral("#15 V5 checks into the game for #10 V0")});
}

TEST_F(RotationTest, AllStarStageTable)
{
    useAllStar();
    letLineupPlay();
    // 16 planned minutes: thresholds 288, 576, 864, 1152, 1344, 1440, 1536.
    struct Case {
        int stage;
        bool backup;
        int seconds;
        int period;
        int clockMinutes;
        bool substituted;
        int stageAfter;
    };
    // The thresholds are 30, 60, 90, 120, 140, 150 and 160 percent of 960 seconds. From stage 70 a
    // starter skips 1152 and goes after 1344, while a backup goes after 1152. At stage 95 a
    // starter ignores 1441 and goes at 1537. In the fourth period a backup at stage 95 still goes
    // with 4 minutes left but not with 3.
    for (const Case c : {Case{0, false, 289, 3, 8, true, 20}, Case{0, false, 288, 3, 8, false, 0},
                         Case{20, false, 577, 4, 1, true, 45}, Case{45, false, 865, 4, 1, true, 70},
                         Case{70, false, 1153, 2, 8, false, 70}, Case{70, false, 1345, 2, 8, true, 120},
                         Case{70, true, 1153, 2, 8, true, 95}, Case{95, true, 1345, 2, 8, true, 120},
                         Case{95, true, 1345, 4, 3, false, 95}, Case{95, true, 1345, 4, 4, true, 120},
                         Case{95, false, 1441, 2, 8, false, 95}, Case{95, false, 1537, 2, 8, true, 150},
                         Case{120, false, 1441, 2, 8, true, 140}, Case{150, false, 9000, 2, 8, false, 150}}) {
        // Puts stage and seconds into one number: stage 95 with 1345 seconds shows as 951345.
        SCOPED_TRACE(c.stage * 10000 + c.seconds);
        // The case before may have moved three players, so the squad is filled again and V0 is
        // back in slot 0.
        fillTeam(1, 15);
        letLineupPlay();
        lines.clear();
        if (c.backup)
            Module1.PlayerPos[1][0] = QStringLiteral("bPG");
        Module1.RotationStage[1][0] = static_cast<std::uint8_t>(c.stage);
        st().SecondsPlayed[1][0] = static_cast<std::int16_t>(c.seconds);
        // Nobody else in slots 1 to 14 has played, so V0 is the only one of them who can pass a
        // threshold.
        for (int slot = 1; slot < 15; ++slot)
            st().SecondsPlayed[1][slot] = 0;
        st().Period = static_cast<std::int16_t>(c.period);
        st().ClockMinutes = c.clockMinutes;
        engine().ManageRotation();
        const int at = slotOf(QStringLiteral("V0"));
        EXPECT_EQ(at, c.substituted ? 10 : 0);
        EXPECT_EQ(Module1.RotationStage[1][at], c.stageAfter);
    }
}

} // namespace
