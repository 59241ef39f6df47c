/*
 * Checks single free throws through AttemptFreeThrow and whole trips to the line through
 * ShootFreeThrows, with the rolls scripted. The foul flags in the state decide how many shots
 * ShootFreeThrows takes, and the outcome of the last one decides what follows: a make hands the
 * ball to the other team, a miss goes to a rebound. The flags must therefore be set before the
 * call, and the script must hold the rebound's draws when the last shot misses.
 */
#include "PlayFixture.h"

#include "platform/Errors.h"

namespace {

// The centres: the visitors' fouled, the home team's guarding him.
class FreeThrowTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // This has to follow the base set-up, which prepares the game that the play is placed in.
        setUpPlay(1, 4, 4);
    }
};

// The rating is text, as the shared tables hold it, and the roll is a whole number up to 99.
struct AttemptCase {
    bool allStar;
    int team;
    const char* gameType;
    const char* rating;
    int roll;
    bool made;
};

class FreeThrowAttempt : public FreeThrowTest, public ::testing::WithParamInterface<AttemptCase> {};

TEST_P(FreeThrowAttempt, MadeWhenTheRollIsAtMostTheRating)
{
    const auto& c = GetParam();
    if (c.allStar)
        useAllStar();
    Module1.GameType = QString::fromLatin1(c.gameType);
    setUpPlay(c.team, 4, 4);
    Module1.FreeThrowRating[c.team][4] = QString::fromLatin1(c.rating);
    script({draws::whole(c.roll)});
    engine().AttemptFreeThrow();

    const QString name = Module1.PlayerName[c.team][4];
    EXPECT_EQ(st().LastFreeThrowMade, c.made);
    EXPECT_EQ(st().FreeThrowsMade[c.team][4], c.made ? 1 : 0);
    EXPECT_EQ(st().Score[c.team], c.made ? 1 : 0);
    // Slot 0 is not the shooter: the point also counts for his teammates and against the opponents
    // on the floor.
    EXPECT_EQ(st().PlusMinus[c.team][0], c.made ? 1 : 0);
    EXPECT_EQ(st().PlusMinus[3 - c.team][0], c.made ? -1 : 0);
    const QString score = c.team == 1 ? QStringLiteral("Score - Visitors: 1, Homers: 0.") : QStringLiteral("Score - Visitors: 0, Homers: 1.");
    const std::vector<QString> expected = c.made ? std::vector<QString>{name + QStringLiteral(" made the free throw attempt."), score}
                                                 : std::vector<QString>{name + QStringLiteral(" missed the free throw attempt.")};
    EXPECT_EQ(takeLines(), expected);
    // One attempt reseeds the generator once.
    EXPECT_EQ(scripted.reseeds(), 1);
}

// The home shooter gets 1 on top of his rating and the visitor loses 1, so 75 is good up to a roll
// of 76 or 74. In the playoffs and consolation games the step is 2, giving 77 and 73, but the
// all-star game keeps to 1 even in the playoffs. A visitor rated 00 ends at -1 and misses on a
// roll of 0. A percent sign after the digits is ignored, and a single digit is read as it stands:
// 8 + 1 = 9.
INSTANTIATE_TEST_SUITE_P(
    Rolls, FreeThrowAttempt,
    ::testing::Values(AttemptCase{false, 2, "Season", "75", 76, true}, AttemptCase{false, 2, "Season", "75", 77, false},
                      AttemptCase{false, 1, "Season", "75", 74, true}, AttemptCase{false, 1, "Season", "75", 75, false},
                      AttemptCase{false, 2, "Playoffs", "75", 77, true}, AttemptCase{false, 2, "Playoffs", "75", 78, false},
                      AttemptCase{false, 1, "Consolation", "75", 73, true}, AttemptCase{false, 1, "Consolation", "75", 74, false},
                      AttemptCase{false, 1, "Season", "00", 0, false}, AttemptCase{false, 2, "Season", "99", 99, true},
                      AttemptCase{false, 2, "Season", "78%", 79, true}, AttemptCase{false, 2, "Season", "8", 9, true},
                      AttemptCase{false, 2, "Season", "8", 10, false},
                      // A rating of 100 is a hundred: the visitor makes even roll 99.
                      AttemptCase{false, 1, "Season", "100", 99, true},
                      AttemptCase{true, 2, "All-Star Game", "75", 76, true}, AttemptCase{true, 2, "Playoffs", "75", 77, false},
                      AttemptCase{true, 1, "Playoffs", "75", 74, true}));

struct CountCase {
    bool andOne;
    bool penalty;
    bool twoShooting;
    bool threeShooting;
    int shots;
};

// The and-one flag outranks the others: with the penalty and three-point flags set as well there
// is still one shot.
class FreeThrowCount : public FreeThrowTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(FreeThrowCount, ByTheFoulFlags)
{
    const auto& c = GetParam();
    st().AndOne = c.andOne;
    st().PenaltyFoul = c.penalty;
    st().TwoPointShootingFoul = c.twoShooting;
    st().ThreePointShootingFoul = c.threeShooting;
    script(std::vector<double>(static_cast<std::size_t>(c.shots), draws::whole(0)));
    engine().ShootFreeThrows();
    EXPECT_EQ(st().FreeThrowAttempts[1][4], c.shots);
    EXPECT_EQ(st().FreeThrowsMade[1][4], c.shots);
    EXPECT_EQ(st().Offense, 2); // the last one went in
    EXPECT_EQ(scripted.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Flags, FreeThrowCount,
                         ::testing::Values(CountCase{true, false, false, false, 1}, CountCase{true, true, false, true, 1},
                                           CountCase{false, true, false, false, 2}, CountCase{false, false, true, false, 2},
                                           CountCase{false, false, false, true, 3}));

// Misses before the last shot are just written down, with no rebound and no change of possession.
TEST_F(FreeThrowTest, ThreeShotsTwoMissedThenMadeGiveTheBallAway)
{
    st().ThreePointShootingFoul = true;
    script({draws::whole(99), draws::whole(99), draws::whole(0)});
    engine().ShootFreeThrows();
    EXPECT_EQ(takeLines(), (std::vector<QString>{QStringLiteral("V4 missed the free throw attempt."),
                                                 QStringLiteral("V4 missed the free throw attempt."),
                                                 QStringLiteral("V4 made the free throw attempt."),
                                                 QStringLiteral("Score - Visitors: 1, Homers: 0.")}));
    EXPECT_EQ(st().FreeThrowAttempts[1][4], 3);
    EXPECT_EQ(st().FreeThrowsMade[1][4], 1);
    EXPECT_EQ(st().Offense, 2);
    // Had either early miss gone to a rebound, one of these counts would have risen and the script
    // would have run short.
    EXPECT_EQ(st().OffensiveRebounds[1][4] + st().DefensiveRebounds[2][4], 0);
    EXPECT_EQ(scripted.remaining(), 0u);
}

TEST_F(FreeThrowTest, MissedLastFreeThrowIsReboundedNeverBlockedAndWritesNoMissLine)
{
    // A centre who would block a field goal on this roll.
    Module1.ReboundRating[2][4] = QStringLiteral("30");
    Module1.DefensiveRating[2][4] = 60;
    st().TwoPointShootingFoul = true;
    // The first two draws are the free throws, a make and a miss; the other three are used up in
    // settling the rebound.
    script({draws::whole(0), draws::whole(99), 0.0, draws::percent(99), draws::percent(80)});
    engine().ShootFreeThrows();
    // The rebound follows straight on the free throw's own line, without a further line for a
    // missed shot.
    EXPECT_EQ(takeLines(), (std::vector<QString>{QStringLiteral("V4 made the free throw attempt."),
                                                 QStringLiteral("Score - Visitors: 1, Homers: 0."),
                                                 QStringLiteral("V4 missed the free throw attempt."),
                                                 QStringLiteral("H4 got the rebound. Possession goes to Homers.")}));
    EXPECT_EQ(st().Blocks[2][4], 0);
    EXPECT_EQ(st().DefensiveRebounds[2][4], 1);
    EXPECT_EQ(st().Offense, 2);
    EXPECT_EQ(scripted.remaining(), 0u);
}

// Text with no number at its start raises a type mismatch instead of counting as a rating of 0,
// unlike 78% in the table above, which still yields its digits.
TEST_F(FreeThrowTest, UnreadableRatingIsATypeMismatch)
{
    for (const char* text : {"", "ab"}) {
        Module1.FreeThrowRating[1][4] = QString::fromLatin1(text);
        script({draws::whole(0)});
        try {
            engine().AttemptFreeThrow();
            // This records the failure without leaving the test, so the second text is tried even
            // when the first raises no error.
            ADD_FAILURE() << "no error for \"" << text << '"';
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::err::TypeMismatch);
        }
    }
}

} // namespace
