// Whole games against recorded files: for a fixed sequence of draws, every
// byte of the play-by-play file, every figure of the box score the save gate
// sees and the interleaving of draws and reseeds must stay as recorded. Any
// change to the engine that alters a game shows up here line by line.
//
// The recorded files live in tests/simulation/golden/. To record them again
// after a change that is meant to alter games (and only then), run
//     KARV_WRITE_GOLDEN=1 build/tests/golden_game_tests
// which rewrites the files in the source tree instead of comparing, then
// review the difference with git before committing it.
#include "platform/Random.h"
#include "platform/Settings.h"
#include "shared/Module1.h"
#include "simulation/GameEngine.h"
#include "simulation/PlayByPlayText.h"
#include "simulation/PlayByPlayWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifndef KARV_GOLDEN_DIR
#error "KARV_GOLDEN_DIR must name the folder of the recorded games"
#endif

namespace {

// Draws from a fixed-seed generator; a reseed is counted and logged but does
// not touch the sequence, so the same game comes out on every run.
class FixedDraws final : public platform::RandomSource {
public:
    explicit FixedDraws(std::uint64_t seed) : generator_(seed) {}
    double next() override
    {
        // Counted before the draw is returned, so the reseed log can place each reseed by the
        // number of draws made ahead of it.
        ++drawn_;
        return generator_.draw();
    }
    // Stores a running total, not a gap: reseeds after 3 and then 2 more draws are logged as 3 and
    // 5.
    void reseedFromTimer() override { reseedLog_.push_back(drawn_); }

    int drawn() const { return drawn_; }
    const std::vector<int>& reseedLog() const { return reseedLog_; }

private:
    platform::TimerRandom generator_;
    int drawn_ = 0;
    std::vector<int> reseedLog_;
};

// A small deterministic generator for the line-ups, apart from the game's draws.
class LineupDice {
public:
    explicit LineupDice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // Both ends are included, and high must not be below low. The state wraps at 32 bits, and the
    // shift drops the lowest bits, which repeat quickly in this kind of generator. For between(10,
    // 28) the remainder by 19 gives 0 to 18, so the result is 10 to 28.
    int between(int low, int high)
    {
        state_ = state_ * 1103515245u + 12345u;
        return low + static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(high - low + 1));
    }

private:
    std::uint32_t state_;
};

enum class Screen { Form1, AllStar };

// One recorded game. The line-up and the draws have separate seeds, so either can be varied while
// the other stays fixed.
struct GoldenGame {
    // Names the test case as well as both recorded files, so it must be unique and keep to
    // letters, digits and underscores.
    const char* name;
    Screen screen;
    std::uint64_t drawSeed;
    std::uint32_t lineupSeed;
    int players;         // line-up size of both teams: 8, 9, 10 (Form1) or 15 (frmAllStar)
    const char* gameType;
    int visitingTempo;
    int homeTempo;
    const char* badShotRating; // a rating text no number can be read from, for one bench player; null for none
};

const GoldenGame Games[] = {
    {"form1_season", Screen::Form1, 11, 1, 10, "Season", 2, 2, nullptr},
    {"form1_playoffs_double_overtime", Screen::Form1, 648, 2, 10, "Playoffs", 3, 1, nullptr},
    {"form1_nine_men_fast", Screen::Form1, 23, 3, 9, "Season", 3, 3, nullptr},
    {"form1_eight_men_slow", Screen::Form1, 31, 4, 8, "Consolation", 1, 1, nullptr},
    {"form1_bad_rating", Screen::Form1, 41, 5, 10, "Season", 2, 3, "n/a"},
    {"allstar_game", Screen::AllStar, 51, 6, 15, "All-Star Game", 2, 2, nullptr},
    {"allstar_overtime", Screen::AllStar, 108, 7, 15, "All-Star Game", 3, 2, nullptr},
};

const char* const Positions[] = {"PG", "SG", "SF", "PF", "C"};

// Turns a count of tenths into text, 463 into "46.3" and 460 into "46.0". Meant for values of zero
// or more, since a negative remainder would put a second minus sign after the point.
QString tenths(int value) { return QString::number(value / 10) + QLatin1Char('.') + QString::number(value % 10); }

// One team's line-up as the line-up screens hand it over: planned minutes that
// add up to 240, ratings in the texts the league's rows hold ("46.3", "35",
// "38%", "1.2"), a few tired or worn players, names with accents.
void fillTeam(int team, const GoldenGame& game, LineupDice& dice)
{
    // The order of the dice calls below is part of the recorded line-ups. Adding, removing or
    // moving one shifts the values that follow it, for this team and the next, and with them the
    // recorded games.
    auto& m = Module1;
    const int n = game.players;
    // Each table adds up to 240, five positions times 48 minutes: here the starters have 165 and
    // the bench 75. The fifteen-man line-up needs no table, as 15 * 16 is 240 too.
    static const int TenMinutes[10] = {36, 34, 33, 32, 30, 18, 17, 15, 13, 12};
    static const int NineMinutes[9] = {37, 35, 34, 33, 31, 21, 19, 16, 14};
    static const int EightMinutes[8] = {38, 37, 36, 35, 34, 22, 20, 18};
    // The accented letters are Latin-1 bytes, decoded by fromLatin1 below. The literal is split
    // after the escape because the "c" that follows would otherwise be read as another hex digit.
    const char* const first[] = {"Ari", "Bo", "Cal", "Dane", "Eli", "Finn", "Gus", "H\xe9" "ctor", "Ivo", "Jory",
                                 "Kai", "Lev", "M\xfc" "nir", "Nils", "Otto"};
    const char* const last[] = {"Ashgrove", "Brandt", "Corwen", "Dalby", "Eskel", "Farrow", "Gilby", "Harlan"};

    for (int slot = 0; slot < n; ++slot) {
        const int pos = slot % 5;
        m.PlayerID[team][slot] = static_cast<std::int16_t>(team * 100 + slot + 1);
        QString name = QString::fromLatin1(first[slot]) + QLatin1Char(' ') + QString::fromLatin1(last[dice.between(0, 7)]);
        if (team == 2 && slot == 3)
            name += QStringLiteral(" \u0141"); // not single-byte: the file shows "?"
        m.PlayerName[team][slot] = name;
        // Bench players carry a "b" before their position: slot 4 is "C" and slot 6 is "bSG".
        m.PlayerPos[team][slot] = (slot < 5 ? QString() : QStringLiteral("b")) + QString::fromLatin1(Positions[pos]);
        m.MinToPlay[team][slot] = static_cast<std::uint8_t>(
            n == 15 ? 16 : n == 10 ? TenMinutes[slot] : n == 9 ? NineMinutes[slot] : EightMinutes[slot]);
        // Starters get 10 to 28 and bench players four less, 6 to 24.
        m.ShotShare[team][slot] = QString::number(dice.between(10, 28) - (slot >= 5 ? 4 : 0));
        if (slot == 1)
            m.ShotShare[team][slot] += QLatin1Char('%');
        // The first three positions shoot most of the threes, while big men get 12 at most.
        m.Shot3Attempts[team][slot] = static_cast<std::uint8_t>(pos < 3 ? dice.between(20, 45) : dice.between(0, 12));
        m.ShotRating[team][slot] = tenths(dice.between(420, 520));
        m.ThreePointRating[team][slot] = QString::number(dice.between(28, 42));
        if (slot == 2)
            m.ThreePointRating[team][slot] += QStringLiteral("%");
        if (slot == 0)
            m.ShotRating[team][slot] += QStringLiteral("%");
        m.FreeThrowRating[team][slot] = QString::number(dice.between(60, 90));
        // The base rises by 3 with each position: a point guard gets 2 to 7 and a center 14 to 19.
        m.ReboundRating[team][slot] = QString::number(4 + 3 * pos + dice.between(-2, 3));
        m.BallHandlingRating[team][slot] = tenths(dice.between(4, 22));
        // Dividing by 10.0 keeps the tenths, so the rating lies between 47.0 and 53.0.
        m.DefensiveRating[team][slot] = 50 + dice.between(-30, 30) / 10.0;
        m.MatchupSlot[team][slot] = static_cast<std::uint8_t>(pos);
        // The tired players are slot 4 at 84 and slot 7 at 58 on both teams, and slot 2 at 71 on
        // team 2 only. Slot 7 exists even in the eight-man line-up, so every recorded game has a
        // worn bench player.
        m.Fatigue[team][slot] = slot == 4 ? 84 : slot == 7 ? 58 : slot == 2 && team == 2 ? 71 : 100;
        m.Health[team][slot] = 100;
        m.PlayerHeight[team][slot] = static_cast<std::int16_t>(72 + 2 * pos + dice.between(0, 3));
        m.College[team][slot] = slot == 6 ? QString() : QStringLiteral("Karvellon State");
        // Slot 8 gets -1 in place of a number, which only line-ups of nine or more reach. The
        // others count up in twos, from 3 for team 1 and from 20 for team 2.
        m.JerseyNumber[team][slot] = static_cast<std::int16_t>(slot == 8 ? -1 : (team == 1 ? 3 : 20) + 2 * slot);
        m.RotationStage[team][slot] = 0;
        m.SubbedFlag[team][slot] = QStringLiteral("N");
    }
    // The guards guard each other's man.
    m.MatchupSlot[team][0] = 1;
    m.MatchupSlot[team][1] = 0;
    m.RotationSize[team] = static_cast<std::uint8_t>(n);
    m.Tempo[team] = static_cast<std::uint8_t>(team == 1 ? game.visitingTempo : game.homeTempo);
    // A braced list is evaluated from left to right, so these four dice calls have a fixed order.
    // As arguments of a function call they would not.
    const std::int16_t coach[5] = {static_cast<std::int16_t>(dice.between(6, 12)), static_cast<std::int16_t>(dice.between(5, 15)),
                                   static_cast<std::int16_t>(dice.between(3, 9)), static_cast<std::int16_t>(dice.between(5, 20)), 0};
    // The first index of CoachSettings starts at 0, unlike the other team tables here, hence team
    // - 1.
    for (int k = 0; k < 5; ++k)
        m.CoachSettings[team - 1][k] = coach[k];
    // Replaces the rating after all dice calls are done, so the bad text leaves every other value
    // of the line-up unchanged.
    if (game.badShotRating && team == 2)
        m.ShotRating[team][6] = QString::fromLatin1(game.badShotRating);
}

void loadGame(const GoldenGame& game)
{
    // A temporary engine of the matching variant is used only for its reset. This must come first,
    // so that the values set below are not cleared again.
    GameEngine(game.screen == Screen::AllStar ? GameEngine::allStarVariant() : GameEngine::form1Variant(),
               GameEngine::Writer())
        .ResetGame();
    auto& m = Module1;
    m.LeagueID = 1;
    m.SeasonID = 3;
    // Season 3 and game 117 also make up the name of the play-by-play file that the test reads
    // back.
    m.GameID = 117;
    m.TeamIDA = m.VisitingTeamID = 5;
    m.TeamIDB = m.HomeTeamID = 4;
    m.TeamNameA = QStringLiteral("Harrowvale Gulls");
    m.TeamNameB = QStringLiteral("Duskwater Herons");
    m.GameType = QString::fromLatin1(game.gameType);
    m.SidelineReport = game.screen == Screen::Form1 ? QStringLiteral("Farrow is a late scratch for the Herons.") : QString();
    m.PbpFileOpened = false;
    // Both teams share one dice, so team 2 continues where team 1 stopped and the two line-ups
    // differ.
    LineupDice dice(game.lineupSeed);
    for (int t = 1; t <= 2; ++t)
        fillTeam(t, game, dice);
    // Must follow fillTeam, which sets the two tempos.
    m.TempoSum = static_cast<std::uint8_t>(m.Tempo[1] + m.Tempo[2]);
}

// What the screen is shown, call by call.
struct HookLog {
    int clock = 0, period = 0, score = 0, fouls = 0, print = 0;
    QString lastClock, lastPeriod;
};

// Writes the figures as text, one row per statistic, so that a changed figure shows up as a
// changed line. Part of it comes from Module1 and not from the state passed in, so it has to run
// inside the save gate, while both still describe the finished game.
QString boxScore(const GameState& s, int lineupSlots)
{
    QString out;
    const auto row = [&](const char* label, const GameState::PlayerTable& table, int team) {
        out += QString::fromLatin1(label);
        for (int slot = 0; slot < GameState::Slots; ++slot)
            out += QLatin1Char(' ') + QString::number(table[team][slot]);
        out += QLatin1Char('\n');
    };
    // Seventeen significant digits are enough to tell any two different doubles apart, so even a
    // change in the last bit shows.
    const auto number = [](double v) { return QString::number(v, 'g', 17); };
    for (int t = 1; t <= 2; ++t) {
        out += QStringLiteral("team %1 score %2 periods").arg(t).arg(s.Score[t]);
        for (int q = 1; q <= 5; ++q)
            out += QLatin1Char(' ') + QString::number(s.PeriodPoints[t][q]);
        out += QStringLiteral(" gamefouls %1 quarterfouls %2 latefouls %3 plusminuscheck %4\n")
                   .arg(s.GameTeamFouls[t])
                   .arg(s.QuarterTeamFouls[t])
                   .arg(s.LateTeamFouls[t])
                   .arg(s.PlusMinusCheck[t]);
        out += QStringLiteral("id");
        for (int slot = 0; slot < GameState::Slots; ++slot)
            out += QLatin1Char(' ') + QString::number(Module1.PlayerID[t][slot]);
        out += QLatin1Char('\n');
        out += QStringLiteral("pos");
        // Positions stop at the line-up size, whereas the ids above and the rows below print all
        // slots and so also show stray values in unused ones.
        for (int slot = 0; slot < lineupSlots; ++slot)
            out += QLatin1Char(' ') + Module1.PlayerPos[t][slot];
        out += QLatin1Char('\n');
        row("2pa", s.TwoPointAttempts, t);
        row("2pm", s.TwoPointMade, t);
        row("3pa", s.ThreePointAttempts, t);
        row("3pm", s.ThreePointMade, t);
        row("fta", s.FreeThrowAttempts, t);
        row("ftm", s.FreeThrowsMade, t);
        row("d2pa", s.DefTwoPointAttempts, t);
        row("d2pm", s.DefTwoPointMade, t);
        row("d3pa", s.DefThreePointAttempts, t);
        row("d3pm", s.DefThreePointMade, t);
        row("tov", s.Turnovers, t);
        row("stl", s.Steals, t);
        row("ast", s.Assists, t);
        row("blk", s.Blocks, t);
        row("pf", s.PersonalFouls, t);
        row("sec", s.SecondsPlayed, t);
        row("pm", s.PlusMinus, t);
        row("dreb", s.DefensiveRebounds, t);
        row("oreb", s.OffensiveRebounds, t);
        row("mayplay", s.MayPlay, t);
        row("leftat", s.LeftAtClock, t);
        row("leftin", s.LeftInPeriod, t);
        out += QStringLiteral("stage");
        for (int slot = 0; slot < GameState::Slots; ++slot)
            out += QLatin1Char(' ') + QString::number(Module1.RotationStage[t][slot]);
        out += QStringLiteral("\nhold");
        for (int slot = 0; slot < GameState::Slots; ++slot)
            out += QLatin1Char(' ') + QString::number(s.RotationHoldCount[t][slot]);
        out += QStringLiteral("\nsubbed");
        for (int slot = 0; slot < GameState::Slots; ++slot)
            out += QLatin1Char(' ') + Module1.SubbedFlag[t][slot];
        out += QStringLiteral("\nfatigue");
        for (int slot = 0; slot < GameState::Slots; ++slot)
            out += QLatin1Char(' ') + number(Module1.Fatigue[t][slot]);
        out += QLatin1Char('\n');
    }
    out += QStringLiteral("period %1 overtime %2 clock %3 offense %4 crunch %5\n")
               .arg(s.Period)
               .arg(s.InOvertime ? 1 : 0)
               .arg(s.ClockSeconds)
               .arg(s.Offense)
               .arg(s.CrunchTimeDone);
    out += QStringLiteral("rollsum %1 rollcount %2\n").arg(number(Module1.RandomRollSum)).arg(Module1.RandomRollCount);
    return out;
}

// The draws between one reseed and the next, one digit each (a letter from
// ten on), in lines of a hundred.
QString reseedTrace(const FixedDraws& draws)
{
    QString out = QStringLiteral("draws %1 reseeds %2\n").arg(draws.drawn()).arg(draws.reseedLog().size());
    int before = 0;
    int column = 0;
    for (const int at : draws.reseedLog()) {
        // The log holds running totals, so each gap is the difference from the one before. Totals
        // of 3, 5 and 17 give the gaps 3, 2 and 12, written as "32c".
        const int gap = at - before;
        before = at;
        // Letters cover 10 to 35; a longer gap becomes "+" and its exact length is not shown.
        out += gap < 10 ? QChar(u'0' + gap) : gap < 36 ? QChar(u'a' + gap - 10) : QChar(u'+');
        if (++column == 100) {
            out += QLatin1Char('\n');
            column = 0;
        }
    }
    out += QStringLiteral("\nafter last reseed %1\n").arg(draws.drawn() - before);
    return out;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened and an empty one give the same result, so callers treat empty
    // bytes as missing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Succeeds only if every byte was accepted. The folder must already exist, which is why the
    // test calls mkpath first.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> e = expected.split('\n');
    const QList<QByteArray> a = actual.split('\n');
    // Runs to the end of the longer text and fills up the shorter one with "<end>", so that
    // missing or extra lines at the end are reported too.
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QByteArray le = i < e.size() ? e[i] : QByteArray("<end>");
        const QByteArray la = i < a.size() ? a[i] : QByteArray("<end>");
        if (le != la)
            return "line " + std::to_string(i + 1) + "\n  recorded: " + le.toStdString() + "\n  now:      " + la.toStdString();
    }
    return "same lines";
}

class GoldenGameTest : public ::testing::TestWithParam<GoldenGame> {
protected:
    void TearDown() override
    {
        // The sources are locals of the test body and are already gone here, so the pointer to
        // them must be dropped before the next test.
        platform::setRandomSource(nullptr);
        ResetModule1();
    }
    testing_support::TempSettings settings;
};

TEST_P(GoldenGameTest, PlaysAsRecorded)
{
    const GoldenGame& game = GetParam();
    ResetModule1();
    loadGame(game);
    // Installed after loading, so the draw count and the reseed log cover only what happens from
    // here on.
    FixedDraws draws(game.drawSeed);
    platform::setRandomSource(&draws);

    const bool allStar = game.screen == Screen::AllStar;
    std::unique_ptr<GameEngine> engine = allStar ? makeAllStarEngine() : makeForm1Engine();
    HookLog hooks;
    GameEngine::ScreenHooks& h = engine->hooks();
    h.setClock = [&](const QString& t) {
        ++hooks.clock;
        hooks.lastClock = t;
    };
    h.setPeriod = [&](const QString& t) {
        ++hooks.period;
        hooks.lastPeriod = t;
    };
    h.setScore = [&](int, int) { ++hooks.score; };
    h.setFouls = [&](int, int) { ++hooks.fouls; };
    h.setPrintEnabled = [&](bool) { ++hooks.print; };
    QString box;
    // Built inside the hook and kept as text, since the state it reads does not survive
    // PlayWholeGame.
    h.saveGate = [&] { box = boxScore(engine->state(), engine->variant().lineupSlots); };

    QString error;
    // A false result is not a failure in itself: the error text goes into the figures as "stopped:
    // ..." and is compared like everything else.
    const bool played = engine->PlayWholeGame(error);

    // The box score is read where the save gate runs, before the reset clears it.
    ASSERT_TRUE(!played || !box.isEmpty()) << "the game ended without reaching the save gate";

    const QString pbpPath = (allStar ? settings.allStarPbpFolder() : settings.pbpFolder()) + QStringLiteral("Season3Game117.txt");
    const QByteArray pbp = readFile(pbpPath);
    ASSERT_FALSE(pbp.isEmpty()) << "no play-by-play file at " << pbpPath.toStdString();

    QString summary = played ? QStringLiteral("played\n") : QStringLiteral("stopped: ") + error + QLatin1Char('\n');
    summary += QStringLiteral("hooks clock %1 period %2 score %3 fouls %4 print %5 last %6 %7\n")
                   .arg(hooks.clock)
                   .arg(hooks.period)
                   .arg(hooks.score)
                   .arg(hooks.fouls)
                   .arg(hooks.print)
                   .arg(hooks.lastClock, hooks.lastPeriod);
    summary += box;
    summary += reseedTrace(draws);
    const QByteArray figures = summary.toUtf8();

    const QString dir = QStringLiteral(KARV_GOLDEN_DIR);
    const QString pbpGolden = dir + QLatin1Char('/') + QString::fromLatin1(game.name) + QStringLiteral(".pbp.txt");
    const QString figuresGolden = dir + QLatin1Char('/') + QString::fromLatin1(game.name) + QStringLiteral(".figures.txt");

    // Only the presence of the variable counts, so setting it to 0 also rewrites the files. This
    // branch returns before any comparison, including the one in memory.
    if (qEnvironmentVariableIsSet("KARV_WRITE_GOLDEN")) {
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(writeFile(pbpGolden, pbp));
        ASSERT_TRUE(writeFile(figuresGolden, figures));
        return;
    }

    const QByteArray expectedPbp = readFile(pbpGolden);
    const QByteArray expectedFigures = readFile(figuresGolden);
    ASSERT_FALSE(expectedPbp.isEmpty()) << "no recorded play-by-play " << pbpGolden.toStdString();
    EXPECT_TRUE(pbp == expectedPbp) << "play-by-play differs at " << firstDifference(expectedPbp, pbp);
    EXPECT_TRUE(figures == expectedFigures) << "figures differ at " << firstDifference(expectedFigures, figures);

    // The same game with its lines written straight into text in memory
    // gives the same lines.
    loadGame(game);
    // The first source has already advanced, so the replay needs a new one with the same seed,
    // just as the line-ups had to be loaded again after the reset.
    FixedDraws again(game.drawSeed);
    platform::setRandomSource(&again);
    PlayByPlayText text;
    // Has no writer and no screen hooks, so equal lines also show that the game does not depend on
    // either. The text must be attached before play starts.
    GameEngine inMemory(engine->variant(), GameEngine::Writer());
    inMemory.setText(&text);
    QString ignored;
    EXPECT_EQ(inMemory.PlayWholeGame(ignored), played);
    // Latin-1 gives one byte per character as in the file; in UTF-8 the accented names would take
    // two bytes and never match.
    const QByteArray textBytes = QStringView(text.text()).toLatin1();
    EXPECT_TRUE(textBytes == expectedPbp) << "text in memory differs at " << firstDifference(expectedPbp, textBytes);
    // Catches a reseed that moved to another point in the draws without changing the text.
    EXPECT_EQ(again.reseedLog(), draws.reseedLog());
}

INSTANTIATE_TEST_SUITE_P(Games, GoldenGameTest, ::testing::ValuesIn(Games),
                         [](const ::testing::TestParamInfo<GoldenGame>& param) { return std::string(param.param.name); });

} // namespace
