/*
 * Checks how the engine picks a substitute and how it carries out the exchange, for team 1, in
 * both the normal form and the all-star form. SetUp puts a playing line-up into period 2 at 6:40,
 * and each test then changes the global Module1 and the game state to build its situation.
 * FindSubstitute only names a slot, while SubstitutePlayer may refuse the change, so refusals are
 * read from the name left in slot 0 and from the lines written. Loops that run several cases in
 * one test refill the team before each case, because an exchange moves names and records between
 * slots.
 */
#include "EngineFixture.h"

namespace {

class SubstitutionTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the period and clock below are written over the
        // state it prepares.
        EngineFixture::SetUp();
        letLineupPlay();
        st().Period = 2;
        // The clock is held twice, as total seconds and as minutes plus seconds, and both must
        // agree: 6 * 60 + 40 = 400. The fifty-second rule is tested through the total, the
        // foul-trouble rule through the parts.
        st().ClockSeconds = 400;
        st().ClockMinutes = 6;
        st().ClockSecondsPart = 40;
    }

    // Turns the engine's bool and output argument into one number. The start value -7 is neither a
    // slot nor the -1 for nobody, so a success that never wrote the slot would fail the
    // comparison.
    int find(int slot)
    {
        int substitute = -7;
        return engine().FindSubstitute(1, slot, substitute) ? substitute : -1;
    }
};

struct FindCase {
    int rotationSize;
    int slot;
    std::vector<int> noMinutes;   // slots with 0 planned minutes
    std::vector<int> marked;      // slots marked "Y"
    // Read by position from slot 5 on, so a short list leaves the later slots as they were. {0, 0,
    // 0, 300, 300} gives 300 seconds to slots 8 and 9.
    std::vector<int> usedSeconds; // seconds played by slots 5-9
    int expected;                 // -1: none
};

class FindSubstituteTest : public SubstitutionTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindSubstituteTest, Form1)
{
    const FindCase& c = GetParam();
    Module1.RotationSize[1] = static_cast<std::uint8_t>(c.rotationSize);
    for (int slot : c.noMinutes)
        Module1.MinToPlay[1][slot] = 0;
    for (int slot : c.marked)
        Module1.SubbedFlag[1][slot] = QStringLiteral("Y");
    for (std::size_t i = 0; i < c.usedSeconds.size(); ++i)
        st().SecondsPlayed[1][5 + i] = static_cast<std::int16_t>(c.usedSeconds[i]);
    EXPECT_EQ(find(c.slot), c.expected);
}

// With size 8 and slot 1, slot 6 has played 0 seconds and is still passed over, because it is no
// candidate. Between slots 5 and 7, 100 seconds each goes to 5, and 101 against 100 goes to 7. In
// the last case slot 7 has no minutes and slot 8 is marked, which leaves nobody.
INSTANTIATE_TEST_SUITE_P(
    Candidates, FindSubstituteTest,
    ::testing::Values(
        // 10 (and 0): the backup slot, whatever his minutes or mark.
        FindCase{10, 2, {7}, {7}, {}, 7}, FindCase{0, 4, {}, {}, {}, 9},
        // Sizes the rules do not name find nobody.
        FindCase{7, 0, {}, {}, {}, -1}, FindCase{15, 0, {}, {}, {}, -1},
        // 9, slot 0: slot+4 is never a candidate, slot+6 comes before slot+5.
        FindCase{9, 0, {}, {}, {}, 6}, FindCase{9, 0, {}, {6}, {}, 5}, FindCase{9, 0, {6}, {}, {}, 5},
        FindCase{9, 0, {5, 6}, {}, {}, -1},
        // 9, slot 4: the lower used share of slots 8 and 9, ties to 8, marks respected.
        FindCase{9, 4, {}, {}, {0, 0, 0, 300, 300}, 8}, FindCase{9, 4, {}, {}, {0, 0, 0, 301, 300}, 9},
        FindCase{9, 4, {}, {8}, {0, 0, 0, 0, 300}, 9}, FindCase{9, 4, {}, {8, 9}, {}, -1}, FindCase{9, 4, {8}, {}, {}, 9},
        // 8, slot 1: slots 5 and 7 by used share.
        FindCase{8, 1, {}, {}, {100, 0, 100}, 5}, FindCase{8, 1, {}, {}, {101, 0, 100}, 7}, FindCase{8, 1, {}, {5}, {}, 7},
        FindCase{8, 1, {}, {5, 7}, {}, -1},
        // 9, slot 3: slot+6 is out of range, so slot+4 and then slot+5.
        FindCase{9, 3, {}, {}, {}, 7}, FindCase{9, 3, {}, {7}, {}, 8}, FindCase{9, 3, {7}, {8}, {}, -1}));

// The all-star form follows other rules than the cases above. Size 15 takes slot + 5 even when it
// is marked. With size 9 and slot 1, a mark on slot 6 ends the search with nobody, but 0 minutes
// there moves it on to slot 5, and to slot 7 when 5 is marked as well.
TEST_F(SubstitutionTest, AllStarFindSubstitute)
{
    useAllStar();
    struct Case {
        int rotationSize;
        int slot;
        std::vector<int> noMinutes;
        std::vector<int> marked;
        int expected;
    };
    for (const Case& c : {Case{15, 3, {}, {8}, 8}, Case{10, 0, {}, {}, 5}, Case{0, 1, {}, {}, 6}, Case{11, 1, {}, {}, -1},
                          Case{9, 1, {}, {}, 6}, Case{9, 1, {}, {6}, -1}, Case{9, 1, {6}, {}, 5}, Case{9, 1, {6}, {5}, 7},
                          Case{9, 0, {5}, {}, 6}, Case{9, 4, {9}, {}, 8}, Case{9, 4, {8, 9}, {}, -1}}) {
        // Packs both inputs into one number for the failure message: size 15 with slot 3 reads
        // 1503.
        SCOPED_TRACE(c.rotationSize * 100 + c.slot);
        // Has to undo the marks and zeroed minutes of the case before. The first case marks slot
        // 8, and the tenth expects slot 8 to be free again.
        fillTeam(1, 15);
        Module1.RotationSize[1] = static_cast<std::uint8_t>(c.rotationSize);
        for (int slot : c.noMinutes)
            Module1.MinToPlay[1][slot] = 0;
        for (int slot : c.marked)
            Module1.SubbedFlag[1][slot] = QStringLiteral("Y");
        EXPECT_EQ(find(c.slot), c.expected);
    }
}

// The situation of the man in slot 5 who is to replace slot 0, with one expected answer per form.
// The two answers differ in a single case: five fouls in period 3 with 0:30 left, which Form1
// refuses and the all-star form allows.
struct RefusalCase {
    int fouls;
    double fatigue;
    bool mayPlay;
    int period;
    bool overtime;
    double clockMinutes;
    double clockSecondsPart;
    bool allowed;
    bool allowedAllStar;
};

class RefusalTest : public SubstitutionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ChecksOnThePlayerComingIn)
{
    const RefusalCase c = GetParam();
    // Form1 has to come first, because useAllStar switches the same fixture over and the loop
    // never switches it back.
    for (bool allStar : {false, true}) {
        SCOPED_TRACE(allStar);
        if (allStar)
            useAllStar();
        letLineupPlay();
        lines.clear();
        st().PersonalFouls[1][5] = static_cast<std::int16_t>(c.fouls);
        Module1.Fatigue[1][5] = c.fatigue;
        // The flag is kept as -1 for yes and 0 for no, not as 1 and 0.
        st().MayPlay[1][5] = c.mayPlay ? -1 : 0;
        st().Period = static_cast<std::int16_t>(c.period);
        st().InOvertime = c.overtime;
        st().ClockMinutes = c.clockMinutes;
        st().ClockSecondsPart = c.clockSecondsPart;
        engine().SubstitutePlayer(1, 0, 5, -1);
        const bool allowed = allStar ? c.allowedAllStar : c.allowed;
        // A refusal gives no return value to look at here. It shows in V0 still holding slot 0 and
        // in the absence of a check-in line.
        EXPECT_EQ(Module1.PlayerName[1][0], allowed ? QStringLiteral("V5") : QStringLiteral("V0"));
        EXPECT_EQ(lines.size(), allowed ? 1u : 0u);
        if (!allStar) {
            EXPECT_EQ(st().SubMade, allowed);
        }
    }
}

// Six fouls bar a player even in overtime at 0:00, and fatigue bars him below 60, with 60 itself
// accepted. Foul trouble depends on the period: 2 fouls are too many in period 1, 3 in period 2
// and 5 in period 3. That limit falls away in period 4, in overtime and once the clock shows 0:00.
INSTANTIATE_TEST_SUITE_P(
    Checks, RefusalTest,
    ::testing::Values(RefusalCase{0, 100, true, 2, false, 6, 40, true, true}, RefusalCase{6, 100, true, 4, false, 6, 40, false, false},
                      RefusalCase{6, 100, true, 1, true, 0, 0, false, false}, RefusalCase{0, 59.9, true, 2, false, 6, 40, false, false},
                      RefusalCase{0, 60, true, 2, false, 6, 40, true, true}, RefusalCase{0, 100, false, 2, false, 6, 40, false, false},
                      // Foul trouble while time is left.
                      RefusalCase{5, 100, true, 3, false, 6, 40, false, false}, RefusalCase{5, 100, true, 4, false, 6, 40, true, true},
                      RefusalCase{5, 100, true, 3, true, 6, 40, true, true}, RefusalCase{5, 100, true, 3, false, 0, 0, true, true},
                      RefusalCase{5, 100, true, 3, false, 0, 30, false, true}, RefusalCase{2, 100, true, 1, false, 6, 40, false, false},
                      RefusalCase{2, 100, true, 2, false, 6, 40, true, true}, RefusalCase{3, 100, true, 2, false, 6, 40, false, false},
                      RefusalCase{4, 100, true, 2, false, 6, 40, false, false}, RefusalCase{4, 100, true, 3, false, 6, 40, true, true}));

// A player may return in the period he left only after 50 seconds. He left at 370, so at 321 he
// has sat 49 seconds and is refused, and at 320 he has sat 50 and may enter. A new period, an
// injury, six fouls on the man leaving or a last argument of 0 each lift the wait.
TEST_F(SubstitutionTest, FiftySecondRule)
{
    struct Case {
        int period;
        int clockSeconds;
        bool injury;
        int leavingFouls;
        int mayPlayFlag;
        bool allowed;
        // The defaults fit the second-period exit, so just the overtime cases spell these two out.
        // There an exit in period 1 at 370 blocks a return at 330, after 40 seconds, while an exit
        // in period 2 does not.
        int leftInPeriod = 2;
        bool overtime = false;
    };
    // The player in slot 5 left the court at 6:10 of the second period.
    for (const Case c : {Case{2, 321, false, 0, -1, false}, Case{2, 320, false, 0, -1, true}, Case{3, 500, false, 0, -1, true},
                         Case{2, 400, true, 0, -1, true}, Case{2, 400, false, 6, -1, true}, Case{2, 400, false, 0, 0, true},
                         // Overtime counts its periods from 1 again: an exit in the first quarter still counts there.
                         Case{1, 330, false, 0, -1, false, 1, true}, Case{1, 320, false, 0, -1, true, 1, true},
                         Case{1, 330, false, 0, -1, true, 2, true}}) {
        SCOPED_TRACE(c.clockSeconds);
        // An allowed case leaves V5 in slot 0, so the names must be put back before the next case
        // can tell a refusal from an exchange.
        fillTeam(1, 10);
        letLineupPlay();
        lines.clear();
        st().LeftAtClock[1][5] = 370;
        st().LeftInPeriod[1][5] = static_cast<std::int16_t>(c.leftInPeriod);
        st().InOvertime = c.overtime;
        st().PersonalFouls[1][0] = static_cast<std::int16_t>(c.leavingFouls);
        // The exchange carries the leaving man's fouls into slot 5. The six fouls of one case, if
        // left there, would bar the newcomer of the next.
        st().PersonalFouls[1][5] = 0;
        st().Period = static_cast<std::int16_t>(c.period);
        st().ClockSeconds = static_cast<std::int16_t>(c.clockSeconds);
        st().InjuryThisPlay = c.injury;
        engine().SubstitutePlayer(1, 0, 5, c.mayPlayFlag);
        EXPECT_EQ(Module1.PlayerName[1][0], c.allowed ? QStringLiteral("V5") : QStringLiteral("V0"));
    }
}

// Slot 0 gets values that can be recognised, so that after the exchange each can be found in slot
// 5, in slot 0 or replaced. This separates what travels with the player from what stays with the
// slot.
TEST_F(SubstitutionTest, TheExchangeMovesTheRecordAndMarksTheSlotLeft)
{
    auto& s = st();
    s.TwoPointMade[1][0] = 4;
    s.SecondsPlayed[1][0] = 700;
    s.PersonalFouls[1][0] = 2;
    s.RotationHoldCount[1][0] = 3;
    s.LeftAtClock[1][5] = 11;
    // Period 1 differs from the current period 2, so this earlier exit does not make the newcomer
    // wait.
    s.LeftInPeriod[1][5] = 1;
    Module1.RotationStage[1][0] = 20;
    Module1.ShotRating[1][0] = QStringLiteral("52");
    Module1.College[1][0] = QStringLiteral("Court College");
    Module1.MatchupSlot[1][5] = 4;

    engine().SubstitutePlayer(1, 0, 5, 0);

    ASSERT_EQ(lines.size(), 1u);
    // The expected numbers are 10 plus the slot the man started in: 15 for V5 and 10 for V0.
    EXPECT_EQ(lines[0], QStringLiteral("#15 V5 checks into the game for #10 V0"));
    EXPECT_TRUE(s.SubMade);
    // Slot 0 has the newcomer's whole record, slot 5 the man who left.
    EXPECT_EQ(Module1.PlayerName[1][0], QStringLiteral("V5"));
    EXPECT_EQ(Module1.PlayerPos[1][0], QStringLiteral("bPG"));
    EXPECT_EQ(Module1.JerseyNumber[1][0], 15);
    EXPECT_EQ(s.TwoPointMade[1][5], 4);
    EXPECT_EQ(s.SecondsPlayed[1][5], 700);
    EXPECT_EQ(s.PersonalFouls[1][5], 2);
    EXPECT_EQ(Module1.RotationStage[1][5], 20);
    EXPECT_EQ(Module1.ShotRating[1][5], QStringLiteral("52"));
    // The newcomer brings his old exit, 11 in period 1, along to slot 0. Slot 5 is stamped with
    // the present clock instead, 400 in period 2.
    EXPECT_EQ(s.LeftAtClock[1][0], 11);
    EXPECT_EQ(s.LeftInPeriod[1][0], 1);
    EXPECT_EQ(s.MayPlay[1][0], -1);
    // What slot 5 gets as the player who left.
    EXPECT_EQ(s.MayPlay[1][5], 0);
    EXPECT_EQ(s.LeftAtClock[1][5], 400);
    EXPECT_EQ(s.LeftInPeriod[1][5], 2);
    // The count of 3 from slot 0 is not carried over but starts again at zero.
    EXPECT_EQ(s.RotationHoldCount[1][5], 0);
    EXPECT_EQ(Module1.SubbedFlag[1][5], QStringLiteral("Y"));
    EXPECT_EQ(Module1.SubbedFlag[1][0], QStringLiteral("N"));
    // College and match-up stay with the slot.
    EXPECT_EQ(Module1.College[1][0], QStringLiteral("Court College"));
    EXPECT_EQ(Module1.MatchupSlot[1][5], 4);
}

// A negative jersey number means there is none, and then the number sign goes too. Zero is a real
// number and is printed as #0.
TEST_F(SubstitutionTest, CheckInLineLeavesOutMissingJerseyNumbers)
{
    struct Case {
        int jerseyIn;
        int jerseyOut;
        const char* line;
    };
    for (const Case c : {Case{23, 5, "#23 V5 checks into the game for #5 V0"}, Case{23, -1, "#23 V5 checks into the game for V0"},
                         Case{-1, 0, "V5 checks into the game for #0 V0"}, Case{-1, -1, "V5 checks into the game for V0"}}) {
        fillTeam(1, 10);
        letLineupPlay();
        lines.clear();
        // Zero matches no period, so the fifty-second rule cannot refuse the newcomer, although
        // the previous pass sent a man to slot 5 at this very clock.
        st().LeftInPeriod[1][5] = 0;
        Module1.JerseyNumber[1][5] = static_cast<std::int16_t>(c.jerseyIn);
        Module1.JerseyNumber[1][0] = static_cast<std::int16_t>(c.jerseyOut);
        engine().SubstitutePlayer(1, 0, 5, -1);
        EXPECT_EQ(lines, std::vector<QString>{QString::fromLatin1(c.line)});
    }
}

// Three men share a position, in slots 0, 5 and 10. The exchange moves 5 to 0, 10 to 5 and 0 to
// 10, so the man who left waits behind the other backup, and his seconds, flag and mark are looked
// for in slot 10.
TEST_F(SubstitutionTest, AllStarRotatesThePositionsThreeSlots)
{
    useAllStar();
    letLineupPlay();
    Module1.PlayerName[1][0] = QStringLiteral("A");
    Module1.PlayerName[1][5] = QStringLiteral("B");
    Module1.PlayerName[1][10] = QStringLiteral("C");
    st().SecondsPlayed[1][0] = 500;
    engine().SubstitutePlayer(1, 0, 5, 0);
    EXPECT_EQ(Module1.PlayerName[1][0], QStringLiteral("B"));
    EXPECT_EQ(Module1.PlayerName[1][5], QStringLiteral("C"));
    EXPECT_EQ(Module1.PlayerName[1][10], QStringLiteral("A"));
    EXPECT_EQ(st().SecondsPlayed[1][10], 500);
    EXPECT_EQ(st().MayPlay[1][10], 0);
    EXPECT_EQ(Module1.SubbedFlag[1][10], QStringLiteral("Y"));
    EXPECT_EQ(lines, std::vector<QString>{QStringLiteral("#15 B checks into the game for #10 A")});

    // A re-sort exchange names a neighbour but still brings in the first backup.
    lines.clear();
    // C moved up to slot 5 in the first exchange, which makes him the next man in. V1 in the named
    // slot 1 must not move.
    engine().SubstitutePlayer(1, 0, 1, -1);
    EXPECT_EQ(Module1.PlayerName[1][0], QStringLiteral("C"));
    EXPECT_EQ(Module1.PlayerName[1][1], QStringLiteral("V1"));
    EXPECT_EQ(lines, std::vector<QString>{QStringLiteral("#20 C checks into the game for #15 B")});
}

// Slots 0 to 4 are on the court, so a swap within them changes who plays where but brings nobody
// in. The names trade places without a line and without setting SubMade.
TEST_F(SubstitutionTest, Form1ExchangeOfTwoOnCourtSlotsWritesNoLine)
{
    engine().SubstitutePlayer(1, 1, 0, -1);
    EXPECT_EQ(Module1.PlayerName[1][1], QStringLiteral("V0"));
    EXPECT_EQ(Module1.PlayerName[1][0], QStringLiteral("V1"));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(st().SubMade);
}

} // namespace
