/*
 * Plays whole simulated games through the engine and checks that the captured result and the
 * emitted lines agree with each other. The save gate hook copies the state, names and roll count
 * out while the finished game is still intact, and the checks work on that copy afterwards. Some
 * tests install a SequenceRandom source to compare a game line by line or with a rerun, while
 * others seed the draws and repeat hundreds of games, stopping at the first bad one. Before each
 * further game the line-ups are filled again and the collected lines emptied.
 */
#include "EngineFixture.h"
#include "support/SequenceRandom.h"

#include <QStringList>

namespace {

using testing_support::SequenceRandom;

// What a finished game looked like just before the reset cleared it.
struct FinalState {
    GameState s;
    // Rows 1 and 2 are the teams; row 0 stays empty so that the team numbers used elsewhere index
    // directly.
    QString names[3][16];
    // Stays 0 if the save gate never runs, which the roll count check in checkInvariants then
    // reports.
    double rollCount = 0;
};

class GameTest : public EngineFixture {
protected:
    void playAndCapture(FinalState& final)
    {
        // The hook holds a reference to the caller's struct, so that struct must live until
        // PlayWholeGame returns. The next call installs a fresh hook for its own struct.
        engine().hooks().saveGate = [&] {
            final.s = st();
            for (int t = 1; t <= 2; ++t)
                for (int slot = 0; slot < 16; ++slot)
                    final.names[t][slot] = Module1.PlayerName[t][slot];
            final.rollCount = Module1.RandomRollCount;
        };
        QString error;
        // A fatal assertion leaves only this helper, and the calling test goes on to its own
        // checks.
        ASSERT_TRUE(engine().PlayWholeGame(error)) << error.toStdString();
    }

    // Score, minutes, winner, plus-minus and period points of one game.
    void checkInvariants(const FinalState& f, int lineupSlots)
    {
        const GameState& s = f.s;
        // Period counts from 1 again in overtime, so a Period of 2 with InOvertime set means two
        // overtimes were played.
        const int overtimes = s.InOvertime ? s.Period : 0;
        EXPECT_NE(s.Score[1], s.Score[2]);
        EXPECT_GT(f.rollCount, 0);
        for (int t = 1; t <= 2; ++t) {
            SCOPED_TRACE(t);
            int points = 0;
            int seconds = 0;
            int plusMinus = 0;
            for (int slot = 0; slot < 16; ++slot) {
                // Slots past the line-up must never have been on court, and they are left out of
                // the sums below.
                if (slot >= lineupSlots) {
                    EXPECT_EQ(s.SecondsPlayed[t][slot], 0);
                    continue;
                }
                points += 2 * s.TwoPointMade[t][slot] + 3 * s.ThreePointMade[t][slot] + s.FreeThrowsMade[t][slot];
                seconds += s.SecondsPlayed[t][slot];
                plusMinus += s.PlusMinus[t][slot];
                EXPECT_LE(s.TwoPointMade[t][slot], s.TwoPointAttempts[t][slot]);
                EXPECT_LE(s.ThreePointMade[t][slot], s.ThreePointAttempts[t][slot]);
                EXPECT_LE(s.FreeThrowsMade[t][slot], s.FreeThrowAttempts[t][slot]);
            }
            EXPECT_EQ(points, s.Score[t]);
            // Five players are on court at all times: four quarters of 720 seconds make 5 * 2880 =
            // 14400, and each overtime adds 5 * 300 = 1500.
            EXPECT_EQ(seconds, 5 * (4 * 720 + 300 * overtimes));
            // Each point counts for all five players on court, so a 100 to 92 win must sum to +40
            // for the winners and -40 for the losers.
            EXPECT_EQ(plusMinus, 5 * (s.Score[t] - s.Score[3 - t]));
            int periods = 0;
            // Column 5 holds the points of all overtimes together, so the loop stops at 5 however
            // many were played.
            for (int q = 1; q <= (overtimes > 0 ? 5 : 4); ++q)
                periods += s.PeriodPoints[t][q];
            EXPECT_EQ(periods, s.Score[t]);
        }
    }
};

TEST_F(GameTest, ASequencedForm1GameFromTheIntroductionsToTheBoxScore)
{
    SequenceRandom draws(7);
    platform::setRandomSource(&draws);
    Module1.SidelineReport = QStringLiteral("V3 was a late scratch.");
    FinalState f;
    playAndCapture(f);
    checkInvariants(f, 10);

    // The start of the file.
    ASSERT_GT(lines.size(), 300u);
    EXPECT_EQ(lines[0], QStringLiteral("Let's meet the non-starters for today's game."));
    EXPECT_EQ(lines[26], QStringLiteral("V3 was a late scratch."));
    EXPECT_EQ(lines[27], QStringLiteral("12:00 Remaining in the 1st quarter."));
    EXPECT_TRUE(lines[28].endsWith(QStringLiteral(" wins the jump ball.")));
    const int tipWinner = f.s.OpeningTipWinner;
    EXPECT_EQ(lines[28], GameEngine::teamName(tipWinner) + QStringLiteral(" wins the jump ball."));

    // Each quarter break, in order, with the possession rule.
    const auto indexOf = [&](const QString& text) {
        // Matches whole lines and returns the first hit. A missing line gives -1, which fails the
        // order checks because previous starts at 28, the jump ball line.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == text)
                return static_cast<int>(i);
        return -1;
    };
    int previous = 28;
    const char* ordinals[] = {"", "1st", "2nd", "3rd", "4th"};
    for (int q = 1; q <= 3; ++q) {
        const int end = indexOf(QStringLiteral("End of the ") + QLatin1String(ordinals[q]) + QStringLiteral(" quarter."));
        ASSERT_GT(end, previous);
        // The tip winner starts the fourth quarter and the other team the second and third; 3 -
        // tipWinner swaps 1 and 2.
        const int starter = q == 3 ? tipWinner : 3 - tipWinner;
        EXPECT_EQ(lines[static_cast<std::size_t>(end) + 1], QStringLiteral("Ball goes to ") + GameEngine::teamName(starter)
                                                                 + QStringLiteral(" to start the ") + QLatin1String(ordinals[q + 1])
                                                                 + QStringLiteral(" quarter."));
        EXPECT_EQ(lines[static_cast<std::size_t>(end) + 2],
                  QStringLiteral("12:00 Remaining in the ") + QLatin1String(ordinals[q + 1]) + QStringLiteral(" quarter."));
        previous = end;
    }

    // The final score, then 13 box-score lines per team that agree with the game.
    const QString final = QStringLiteral("Game Over!\r\nFinal Score - Visitors ") + QString::number(f.s.Score[1])
        + QStringLiteral(" Homers ") + QString::number(f.s.Score[2]);
    // The game-over text is a single entry with a line break inside it, so it is found as one
    // line.
    const int over = indexOf(final);
    ASSERT_GT(over, previous);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(over) + 1 + 26);
    for (int t = 1; t <= 2; ++t) {
        // With the final score at index 400, the visitors' block starts at 401 and the homers' at
        // 414.
        const std::size_t first = static_cast<std::size_t>(over) + 1 + 13 * static_cast<std::size_t>(t - 1);
        int made = 0;
        int attempted = 0;
        for (int slot = 0; slot < 10; ++slot) {
            const QString& line = lines[first + static_cast<std::size_t>(slot)];
            const int seconds = f.s.SecondsPlayed[t][slot];
            const int points = 2 * f.s.TwoPointMade[t][slot] + 3 * f.s.ThreePointMade[t][slot] + f.s.FreeThrowsMade[t][slot];
            EXPECT_TRUE(line.startsWith(f.names[t][slot] + QStringLiteral("(")));
            // Seconds are padded to two digits: 1865 seconds must read 31:05.
            EXPECT_TRUE(line.contains(QStringLiteral(") -%1:%2min ").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'))))
                << line.toStdString();
            EXPECT_TRUE(line.contains(QStringLiteral(" Pts:%1,").arg(points))) << line.toStdString();
            made += f.s.TwoPointMade[t][slot] + f.s.ThreePointMade[t][slot];
            attempted += f.s.TwoPointAttempts[t][slot] + f.s.ThreePointAttempts[t][slot];
        }
        EXPECT_EQ(lines[first + 10], GameEngine::teamName(t) + QStringLiteral(":"));
        EXPECT_TRUE(lines[first + 11].startsWith(QStringLiteral("%1/%2  ").arg(made).arg(attempted)));
    }
}

TEST_F(GameTest, TheSameSequenceGivesTheSameGame)
{
    QStringList first;
    for (int run = 0; run < 2; ++run) {
        fillTeam(1, 10);
        fillTeam(2, 10);
        lines.clear();
        // A new source with the same seed restarts the sequence; reusing the first one would
        // continue it and give another game.
        SequenceRandom draws(11);
        platform::setRandomSource(&draws);
        QString error;
        ASSERT_TRUE(engine().PlayWholeGame(error));
        const QStringList text(lines.begin(), lines.end());
        if (run == 0)
            first = text;
        else
            EXPECT_EQ(text, first);
    }
}

TEST_F(GameTest, ManyForm1GamesKeepTheBooksStraight)
{
    seed(20240601);
    for (int game = 0; game < 300; ++game) {
        SCOPED_TRACE(game);
        fillTeam(1, 10);
        fillTeam(2, 10);
        // Runs through the tempo sums 2 to 6 in turn.
        Module1.TempoSum = static_cast<std::uint8_t>(2 + game % 5);
        lines.clear();
        FinalState f;
        playAndCapture(f);
        checkInvariants(f, 10);
        if (HasFailure())
            return;
    }
}

TEST_F(GameTest, ManyAllStarGamesKeepTheBooksStraight)
{
    useAllStar();
    seed(99);
    for (int game = 0; game < 200; ++game) {
        SCOPED_TRACE(game);
        fillTeam(1, 15);
        fillTeam(2, 15);
        lines.clear();
        FinalState f;
        playAndCapture(f);
        checkInvariants(f, 15);
        EXPECT_EQ(lines[0], QStringLiteral("First, let's meet the non-starters for today's game."));
        if (HasFailure())
            return;
    }
}

TEST_F(GameTest, ASecondGameOnTheSameScreenStartsFromZero)
{
    SequenceRandom draws(3);
    platform::setRandomSource(&draws);
    FinalState first;
    playAndCapture(first);
    fillTeam(1, 10);
    fillTeam(2, 10);
    lines.clear();
    FinalState second;
    playAndCapture(second);
    checkInvariants(second, 10);
    EXPECT_EQ(lines[27], QStringLiteral("12:00 Remaining in the 1st quarter."));
}

} // namespace
