#include "PlayFixture.h"

namespace {

// The shooter of the visitors' point guard slot with the ball, in a "Season"
// game, his backup ready on the bench.
class InjuryTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        letLineupPlay();
        st().ClockSeconds = 500;
    }

    // An injury roll that injures, then the severity roll d.
    void scriptInjury(int d) { script({0.0, severityDraw(d)}); }
    static double severityDraw(int d) { return d == 100 ? 0.999 : d / 100.0; }
};

struct SeverityCase {
    int d;
    double fatigue;
    double fatigueAfter;
    double healthAfter;
    const char* ending;
    bool mayComeBack;
};

class InjurySeverity : public InjuryTest, public ::testing::WithParamInterface<SeverityCase> {};

TEST_P(InjurySeverity, TheRowOfTheRollLowersFreshnessAndHealthAndTakesHimOff)
{
    const SeverityCase& c = GetParam();
    Module1.Fatigue[1][0] = c.fatigue;
    scriptInjury(c.d);
    engine().CheckInjury();

    EXPECT_TRUE(st().InjuryThisPlay);
    const std::vector<QString> written = takeLines();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], QStringLiteral("V0 is down with an APPARENT INJURY!"));
    EXPECT_EQ(written[1], QStringLiteral("The injury to V0") + QString::fromLatin1(c.ending));
    EXPECT_EQ(written[2], QStringLiteral("#15 V5 checks into the game for #10 V0"));
    // He is on the bench now, in his backup's slot.
    EXPECT_EQ(Module1.PlayerName[1][5], QStringLiteral("V0"));
    EXPECT_DOUBLE_EQ(Module1.Fatigue[1][5], c.fatigueAfter);
    EXPECT_DOUBLE_EQ(Module1.Health[1][5], c.healthAfter);
    EXPECT_EQ(st().MayPlay[1][5], c.mayComeBack ? -1 : 0);
    EXPECT_EQ(scripted.remaining(), 0u);
    EXPECT_EQ(scripted.reseedLog(), std::vector<int>{0}); // one reseed before the injury roll only
}

constexpr const char* Bench = " does not appear serious, but he will go to the bench.";
constexpr const char* OutMild = " does not appear serious, but he appears to be out the rest of the game.";
constexpr const char* Precaution =
    " does not appear to be serious, but the trainers want to keep him out of the rest of the game as a precaution.";
constexpr const char* Fairly = " appears to be fairly serious.";
constexpr const char* Very = " appears to be very serious.";

INSTANTIATE_TEST_SUITE_P(
    Rows, InjurySeverity,
    ::testing::Values(SeverityCase{100, 100, 87, 99, Bench, true}, SeverityCase{32, 100, 95, 99, Bench, true},
                      SeverityCase{40, 66, 60, 99, Bench, true}, SeverityCase{40, 64, 58, 98, OutMild, false},
                      SeverityCase{31, 100, 79, 97, Precaution, false}, SeverityCase{14, 100, 85, 97, Precaution, false},
                      SeverityCase{13, 100, 57, 96, Fairly, false}, SeverityCase{5, 100, 65, 96, Fairly, false},
                      SeverityCase{4, 100, 10, 95, Very, false}, SeverityCase{0, 100, 30, 95, Very, false},
                      // Nothing bounds the loss: freshness may fall below 0.
                      SeverityCase{4, 80, -10, 95, Very, false}));

struct ChanceCase {
    const char* gameType;
    double chance; // 0: nobody is hurt
};

class InjuryChance : public InjuryTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(InjuryChance, ARollUpToTheChanceInjuresAndIsDrawnInEveryGameType)
{
    const ChanceCase& c = GetParam();
    st().CurrentGameType = QString::fromLatin1(c.gameType);
    const double atChance = c.chance > 0 ? c.chance : 0.0;

    script({atChance / 100, severityDraw(50)});
    engine().CheckInjury();
    EXPECT_EQ(st().InjuryThisPlay, c.chance > 0);
    EXPECT_EQ(scripted.drawn(), c.chance > 0 ? 2 : 1);

    // Just above the chance: nobody is hurt, and the flag of the last play is cleared.
    script({(atChance + 0.0001) / 100});
    engine().CheckInjury();
    EXPECT_FALSE(st().InjuryThisPlay);
    EXPECT_EQ(scripted.drawn(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    GameTypes, InjuryChance,
    ::testing::Values(ChanceCase{"Season", 0.18}, ChanceCase{"Playoffs", 0.12}, ChanceCase{"Consolation", 0.12},
                      ChanceCase{"Exhibition", 0.06}, ChanceCase{"", 0.12}, ChanceCase{"All-Star Game", 0.12},
                      ChanceCase{"season", 0.12}, ChanceCase{"Scrimmage", 0}, ChanceCase{"Olympics", 0},
                      ChanceCase{"Tourney", 0}, ChanceCase{"Portsmouth", 0}, ChanceCase{"Phoenix", 0},
                      ChanceCase{"Chicago", 0}, ChanceCase{"All-Star", 0}, ChanceCase{"Rookie", 0}));

TEST_F(InjuryTest, TheShooterIsHurtOnHisOwnTeamAfterTheBallHasGoneToTheOther)
{
    st().ShooterSlot = 2;
    st().ShooterName = QStringLiteral("V2");
    // A made two without an assist: the ball goes to the home team; then the injury.
    script({draws::shot(1), draws::noFoul[0], draws::noFoul[1], draws::noFoul[2], draws::whole(99), 0.0,
            severityDraw(50)});
    engine().ResolveShot();
    EXPECT_EQ(st().Offense, 2);
    const std::vector<QString> written = takeLines();
    ASSERT_GE(written.size(), 5u);
    EXPECT_EQ(written[2], QStringLiteral("V2 is down with an APPARENT INJURY!"));
    EXPECT_EQ(written[3], QStringLiteral("The injury to V2") + QString::fromLatin1(Bench));
    EXPECT_EQ(written[4], QStringLiteral("#17 V7 checks into the game for #12 V2"));
    EXPECT_EQ(Module1.PlayerName[1][2], QStringLiteral("V7"));
    EXPECT_EQ(Module1.PlayerName[1][7], QStringLiteral("V2"));
    EXPECT_EQ(Module1.Fatigue[1][7], 93);
    // The home team's player in the same slot is untouched.
    EXPECT_EQ(Module1.PlayerName[2][2], QStringLiteral("H2"));
    EXPECT_EQ(Module1.Fatigue[2][2], 100);
    EXPECT_EQ(Module1.Health[2][2], 100);
}

TEST_F(InjuryTest, AFouledShooterMayBeHurtToo)
{
    // A non-shooting foul, not in the penalty: the visitors keep the ball.
    script({draws::shot(30), 0.0, draws::percent(50), draws::percent(50), 0.0, severityDraw(3)});
    engine().ResolveShot();
    EXPECT_TRUE(st().InjuryThisPlay);
    EXPECT_EQ(Module1.PlayerName[1][5], QStringLiteral("V0"));
    EXPECT_EQ(Module1.Fatigue[1][5], 15);
    EXPECT_EQ(scripted.remaining(), 0u);
}

TEST_F(InjuryTest, WithoutASubstituteTheInjuredPlayerStaysOnTheCourt)
{
    Module1.RotationSize[1] = 7; // a size the substitution rules do not name
    scriptInjury(20);
    engine().CheckInjury();
    EXPECT_EQ(takeLines().size(), 2u); // the two lines, no check-in
    EXPECT_EQ(Module1.PlayerName[1][0], QStringLiteral("V0"));
    EXPECT_EQ(Module1.Fatigue[1][0], 83);
    EXPECT_EQ(Module1.Health[1][0], 97);
    EXPECT_EQ(st().MayPlay[1][0], -1);
}

TEST_F(InjuryTest, TheFiftySecondRuleIsWaivedRightAfterAnInjury)
{
    // The backup left 20 seconds ago in this period: only an injury brings him back now.
    st().Period = 2;
    st().LeftInPeriod[1][5] = 2;
    st().LeftAtClock[1][5] = static_cast<std::int16_t>(st().ClockSeconds + 20);
    scriptInjury(50);
    engine().CheckInjury();
    EXPECT_EQ(Module1.PlayerName[1][0], QStringLiteral("V5"));

    script({0.99});
    engine().CheckInjury();
    EXPECT_FALSE(st().InjuryThisPlay);
}

} // namespace
