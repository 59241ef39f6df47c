/*
 * Checks what follows a missed shot: the block by itself through CheckBlock, then the whole of
 * ResolveMissAndRebound with its text lines, statistics and change of possession. A miss takes
 * three scripted rolls in a fixed order: the block, which team wins the ball, and where it falls.
 * The first is 0.99 wherever no block is wanted. Visitors are team 1 and Homers team 2. The tables
 * hold rows for both screens, because Form1 and frmAllStar use different constants and limits.
 */
#include "PlayFixture.h"

#include "platform/Errors.h"

namespace {

// A missed shot of the visitors' power forward, guarded by the point guard,
// who cannot block it.
class ReboundTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        setUpPlay(1, 3);
    }

    // A place roll as each screen draws it: unrounded on Form1, whole on frmAllStar.
    double place(double roll) { return engine().allStar() ? draws::whole(static_cast<int>(roll)) : draws::percent(roll); }
};

struct BlockCase {
    bool allStar;
    int slot;
    const char* rebound;
    double defensiveRating;
    // The defender's height minus the shooter's; it may be negative.
    int tallerBy;
    double roll;
    bool blocked;
};

class BlockChance : public ReboundTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockChance, ReboundAndDefenceRatingPositionAndHeight)
{
    const auto& c = GetParam();
    if (c.allStar)
        useAllStar();
    setUpPlay(1, c.slot);
    // Shooter and defender share the slot, so tallerBy compares the two men who meet, and the slot
    // also sets the position part of the chance.
    st().DefenderSlot = static_cast<std::int16_t>(c.slot);
    Module1.ReboundRating[2][c.slot] = QString::fromLatin1(c.rebound);
    Module1.DefensiveRating[2][c.slot] = c.defensiveRating;
    Module1.PlayerHeight[2][c.slot] = static_cast<std::int16_t>(Module1.PlayerHeight[1][c.slot] + c.tallerBy);
    script({draws::percent(c.roll)});
    EXPECT_EQ(engine().CheckBlock(), c.blocked);
    EXPECT_EQ(scripted.reseeds(), 0);

    // After free throws the same roll never blocks.
    st().PenaltyFoul = true;
    // The roll is scripted again so that PenaltyFoul is the only difference from the check above.
    script({draws::percent(c.roll)});
    EXPECT_FALSE(engine().CheckBlock());
}

// The sum for the centre is 98.8; 72 comes off, and a third of the remaining 26.8 is 8.93, so roll
// 8.93 blocks and 8.94 does not. The point guard fails even on roll 0. The last row needs rating
// 100 to count as a hundred: read as 10, the chance would be 22.8 / 3 = 7.6 and roll 29 would
// miss.
INSTANTIATE_TEST_SUITE_P(
    Rolls, BlockChance,
    ::testing::Values(
        // Centre, 10 + 50 + 34.8 + 4: x = 26.8 / 3.
        BlockCase{false, 4, "10", 50, 2, 8.93, true}, BlockCase{false, 4, "10", 50, 2, 8.94, false},
        BlockCase{false, 0, "10", 50, 0, 0, false}, BlockCase{false, 1, "30", 50, 0, 1.93, true},
        BlockCase{false, 1, "30", 50, 0, 1.94, false}, BlockCase{false, 2, "20", 50, -3, 0.93, true},
        BlockCase{false, 2, "20", 50, -3, 0.94, false}, BlockCase{true, 4, "10", 50, 2, 9.33, true},
        BlockCase{true, 4, "10", 50, 2, 9.34, false}, BlockCase{true, 1, "30", 50, 0, 2.66, true},
        BlockCase{true, 1, "30", 50, 0, 2.67, false}, BlockCase{false, 4, "100", 50, 0, 29, true}));

struct OutOfBoundsCase {
    bool allStar;
    bool blocked;
    double placeRoll;
    std::vector<const char*> lines;
    int offenseAfter;
};

class OutOfBounds : public ReboundTest, public ::testing::WithParamInterface<OutOfBoundsCase> {};

TEST_P(OutOfBounds, BlockedBallStaysUnblockedBallChangesSides)
{
    const auto& c = GetParam();
    if (c.allStar)
        useAllStar();
    setUpPlay(1, 4);
    st().DefenderSlot = 4;
    Module1.ReboundRating[2][4] = QStringLiteral("30"); // blocks on roll 0
    // Roll 99.9 gives the contest to the Homers, which leaves the outcome to the block and the
    // place roll. On Form1 2.4 is out of bounds and 2.5 is in play; on frmAllStar 2 is out and 3
    // is in play.
    script({c.blocked ? 0.0 : 0.99, draws::percent(99.9), place(c.placeRoll)});
    engine().ResolveMissAndRebound();
    std::vector<QString> expected;
    for (const char* line : c.lines)
        expected.push_back(QString::fromLatin1(line));
    EXPECT_EQ(takeLines(), expected);
    EXPECT_EQ(st().Blocks[2][4], c.blocked ? 1 : 0);
    EXPECT_EQ(st().Offense, c.offenseAfter);
    EXPECT_EQ(st().Defense, 3 - c.offenseAfter);
    // The last line starts with R only when the ball went out; otherwise it starts with the
    // rebounder's name, H0.
    const bool out = c.lines.back()[0] == 'R';
    // The shot clock is reset only when the visitors keep a blocked ball that went out. Without
    // the block the ball changes sides and the flag stays false.
    EXPECT_EQ(st().ShotClockReset, out && c.blocked);
    EXPECT_EQ(scripted.reseedLog(), (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, OutOfBounds,
    ::testing::Values(
        OutOfBoundsCase{false, true, 2.4, {"V4 has his shot blocked by H4", "Rebound out of bounds. Possession stays with Visitors."}, 1},
        OutOfBoundsCase{false, false, 2.4, {"V4 missed a basket.", "Rebound out of bounds. Possession goes to Homers."}, 2},
        OutOfBoundsCase{false, false, 2.5, {"V4 missed a basket.", "H0 got the rebound. Possession goes to Homers."}, 2},
        OutOfBoundsCase{true, true, 2, {"V4 has his shot blocked by H4", "Rebound out of bounds. Possession stays with Visitors."}, 1},
        OutOfBoundsCase{true, false, 3, {"V4 missed a basket.", "H0 got the rebound. Possession goes to Homers."}, 2}));

struct SlotCase {
    bool allStar;
    double placeRoll;
    int slot;
};

class ReboundSlot : public ReboundTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(ReboundSlot, ThePlaceRollPicksTheSlot)
{
    const auto& c = GetParam();
    if (c.allStar)
        useAllStar();
    setUpPlay(1, 3);
    // Selects the 3 point wording of the first line; the slot limits are the same as for other
    // misses.
    st().ThreePointTry = true;
    script({0.99, draws::percent(99.9), place(c.placeRoll)});
    engine().ResolveMissAndRebound();
    EXPECT_EQ(st().DefensiveRebounds[2][c.slot], 1);
    const auto written = takeLines();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], QStringLiteral("V3 missed a 3 point shot."));
    EXPECT_EQ(written[1], Module1.PlayerName[2][c.slot] + QStringLiteral(" got the rebound. Possession goes to Homers."));
}

// On Form1 a roll equal to a limit belongs to the next slot: 14 gives slot 1 and 46 gives slot 3.
// On frmAllStar it still belongs to the lower one: 14 gives slot 0 and 46 gives slot 2.
INSTANTIATE_TEST_SUITE_P(
    Rolls, ReboundSlot,
    ::testing::Values(SlotCase{false, 13.9, 0}, SlotCase{false, 14, 1}, SlotCase{false, 28.4, 1}, SlotCase{false, 28.5, 2},
                      SlotCase{false, 45.9, 2}, SlotCase{false, 46, 3}, SlotCase{false, 69.4, 3}, SlotCase{false, 69.5, 4},
                      SlotCase{false, 99.9, 4}, SlotCase{true, 14, 0}, SlotCase{true, 15, 1}, SlotCase{true, 28, 1},
                      SlotCase{true, 29, 2}, SlotCase{true, 46, 2}, SlotCase{true, 47, 3}, SlotCase{true, 68, 3},
                      SlotCase{true, 69, 4}));

// What the rebound follows. It decides how much the offence's rating is reduced: by 15 after a
// field goal, by 40 after free throws.
enum class After { FieldGoal, TwoShots, ThreeShots };

struct ShareCase {
    const char* what;
    bool allStar;
    int offense;
    const char* rating1;
    const char* rating2;
    int offenseTallerBy;
    After after;
    // May differ from slot 3, where the ball is made to fall. That separates the effects tied to
    // the shooter's slot from those tied to the rebounder's.
    int shotSlot;
    double fatigue1; // team 1's player in the shooter's slot
    double fatigue2;
    double share1; // team 1's share of the rebounds in percent
};

class ReboundShare : public ReboundTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ReboundShare, TeamOneReboundsBelowItsShare)
{
    const auto& c = GetParam();
    if (c.allStar)
        useAllStar();
    // One roll just below the share must go to team 1 and one just above it to team 2. This pins
    // the share to a thousandth of a percent without reading it from the engine.
    for (const double roll : {c.share1 - 1e-3, c.share1 + 1e-3}) {
        // The first roll can hand the ball to the other team, so the play is laid out anew for the
        // second.
        setUpPlay(c.offense, c.shotSlot);
        Module1.ReboundRating[1][3] = QString::fromLatin1(c.rating1);
        Module1.ReboundRating[2][3] = QString::fromLatin1(c.rating2);
        Module1.PlayerHeight[c.offense][3] = static_cast<std::int16_t>(Module1.PlayerHeight[3 - c.offense][3] + c.offenseTallerBy);
        Module1.Fatigue[1][c.shotSlot] = c.fatigue1;
        Module1.Fatigue[2][c.shotSlot] = c.fatigue2;
        st().TwoPointShootingFoul = c.after == After::TwoShots;
        st().ThreePointShootingFoul = c.after == After::ThreeShots;
        for (int t = 1; t <= 2; ++t)
            st().OffensiveRebounds[t][3] = st().DefensiveRebounds[t][3] = 0;
        // Place 50 falls in slot 3 on both screens, the slot whose ratings and heights are set
        // above.
        script({0.99, draws::percent(roll), place(50)});
        engine().ResolveMissAndRebound();
        // Both kinds are added because team 1 shoots in some rows and defends in others.
        const int team1 = st().OffensiveRebounds[1][3] + st().DefensiveRebounds[1][3];
        const int team2 = st().OffensiveRebounds[2][3] + st().DefensiveRebounds[2][3];
        EXPECT_EQ(team1, roll < c.share1 ? 1 : 0) << roll;
        EXPECT_EQ(team2, roll < c.share1 ? 0 : 1) << roll;
    }
}

// For R 20 the defence has 20 + 25 = 45 and the offence 20 - 15 = 5, so team 1 gets 90 when
// defending and 10 when shooting. Being taller by 2 makes it 9 to 41, hence 18. After two shots 50
// - 40 = 10 meets 65, or 10 / 75; three shots do this only in the shooter's slot, elsewhere 35
// meets 65. Fatigue 70 and 55 take off 1 and 35 / 6, leaving 4 of 43.17. In the last row -30 and
// 30 cancel.
INSTANTIATE_TEST_SUITE_P(
    Contest, ReboundShare,
    ::testing::Values(
        // Equal players after a missed field goal: the defence gets 100 (R + 25) / (2R + 10).
        ShareCase{"home shoots, R 20", false, 2, "20", "20", 0, After::FieldGoal, 3, 100, 100, 90},
        ShareCase{"home shoots, R 40", false, 2, "40", "40", 0, After::FieldGoal, 3, 100, 100, 6500.0 / 90},
        ShareCase{"visitors shoot, R 20", false, 1, "20", "20", 0, After::FieldGoal, 3, 100, 100, 10},
        ShareCase{"taller by 2", false, 1, "20", "20", 2, After::FieldGoal, 3, 100, 100, 18},
        ShareCase{"frmAllStar ignores height", true, 1, "20", "20", 2, After::FieldGoal, 3, 100, 100, 10},
        ShareCase{"after two shots", false, 1, "50", "40", 0, After::TwoShots, 3, 100, 100, 1000.0 / 75},
        ShareCase{"after three shots, shooter's slot", false, 1, "50", "40", 0, After::ThreeShots, 3, 100, 100, 1000.0 / 75},
        ShareCase{"after three shots, other slot", false, 1, "50", "40", 0, After::ThreeShots, 2, 100, 100, 35},
        ShareCase{"fatigue of the shooter's slot", false, 1, "20", "20", 0, After::FieldGoal, 2, 70, 55, 400 / (49 - 35.0 / 6)},
        ShareCase{"rating 100 is a hundred", false, 2, "100", "20", 0, After::FieldGoal, 3, 100, 100, 12500.0 / 130},
        // Values that cancel out: a toss-up instead of a division by zero.
        ShareCase{"zero sum", false, 1, "10", "5", 0, After::TwoShots, 3, 100, 100, 50}));

TEST_F(ReboundTest, NegativeSumKeepsTheDivision)
{
    // -35 and 30: a share of 700, so team 1 gets every rebound.
    Module1.ReboundRating[1][3] = QStringLiteral("5");
    Module1.ReboundRating[2][3] = QStringLiteral("5");
    // A penalty foul reduces the offence as two shots do: 5 - 40 = -35 against 5 + 25 = 30. The
    // sum is -5, and -35 / -5 is 7, or 700 percent, so even roll 99.9 stays below it.
    st().PenaltyFoul = true;
    script({0.99, draws::percent(99.9), draws::percent(50)});
    engine().ResolveMissAndRebound();
    EXPECT_EQ(st().OffensiveRebounds[1][3], 1);
}

TEST_F(ReboundTest, OffensiveReboundKeepsTheBallAndShortensTheNextPossessionOnForm1)
{
    Module1.ReboundRating[1][3] = QStringLiteral("60");
    // Roll 0.0 lies below the visitors' share, so they win back their own miss, and place 50 gives
    // it to slot 3.
    script({0.99, 0.0, draws::percent(50)});
    engine().ResolveMissAndRebound();
    EXPECT_EQ(takeLines(), (std::vector<QString>{QStringLiteral("V3 missed a basket."), QStringLiteral("V3 got the offensive rebound.")}));
    EXPECT_EQ(st().OffensiveRebounds[1][3], 1);
    // This is the flag that SetPossessionLength uses up on Form1 to shorten the next possession.
    EXPECT_EQ(st().AfterOffensiveRebound, -1);
    EXPECT_EQ(st().Offense, 1);
    EXPECT_FALSE(st().ShotClockReset);

    useAllStar();
    setUpPlay(1, 3);
    Module1.ReboundRating[1][3] = QStringLiteral("60");
    script({0.99, 0.0, draws::whole(50)});
    engine().ResolveMissAndRebound();
    EXPECT_EQ(st().OffensiveRebounds[1][3], 1);
    // The rebound counts as offensive here too, but the flag stays 0, in line with the length
    // table of this screen, which has no such term.
    EXPECT_EQ(st().AfterOffensiveRebound, 0);
}

TEST_F(ReboundTest, UnreadableReboundRatingIsATypeMismatch)
{
    // Place 50 makes slot 3 the contested one, so its rating has to be read, and text without a
    // number raises the error instead of counting as zero.
    Module1.ReboundRating[2][3] = QStringLiteral("?");
    script({0.99, 0.5, draws::percent(50)});
    EXPECT_THROW(engine().ResolveMissAndRebound(), platform::RuntimeError);
}

} // namespace
