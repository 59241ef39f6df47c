/*
 * Decides whether a finished game may be saved, and saves it if so. SaveGate first tests the
 * average of the shot rolls, then the ResultsLocked flag, then the box score, and only then calls
 * WriteResultsToDatabase. The checks hand back their complaint as text, an empty string meaning no
 * fault, and the first fault found ends the check. ResultsLocked is the state that carries over
 * between calls: once set, a later call does not reach the write. ConnectEndOfGame hangs the gate
 * on the engine's hooks.
 */
#include "simulation/GameEnd.h"

#include "platform/Conversions.h"
#include "platform/Interaction.h"
#include "simulation/GameEngine.h"

namespace game_end {

namespace {

QString number(long long n) { return platform::numberText(n); }

// What a fair game looks like on each screen: the average window of the shot
// rolls and the score bounds (raised for each overtime period).
struct GateRules {
    // The bounds are inclusive: an average or a score exactly on one is accepted.
    double lowestAverage, highestAverage;
    int lowestScore, lowestTogether;
    int highestScore, highestTogether;
    int perOvertime, perOvertimeTogether;
};
constexpr GateRules Form1Rules{45, 55, 70, 150, 138, 260, 12, 22};
// A joint minimum of 0 never decides anything here, since two scores of at least 80 already make
// 160.
constexpr GateRules AllStarRules{47, 52.5, 80, 0, 140, 270, 10, 20};

const GateRules& rules(bool allStar) { return allStar ? AllStarRules : Form1Rules; }

// Made shots may equal attempts, and six fouls are allowed for one man; only a larger number is a
// fault.
QString slotFault(const GameState& s, bool allStar, int t, int slot)
{
    const QString player = QStringLiteral("Team ") + number(t) + QStringLiteral(" Player ") + number(slot);
    if (s.PersonalFouls[t][slot] > 6)
        return player + QStringLiteral(" has ") + number(s.PersonalFouls[t][slot]) + QStringLiteral(" fouls.");
    // A starter and his backup both fouled out.
    if (!allStar && slot <= 4 && s.PersonalFouls[t][slot] == 6 && s.PersonalFouls[t][slot + 5] == 6)
        return QStringLiteral("Both player ") + number(slot) + QStringLiteral(" and ") + number(slot + 5)
            + QStringLiteral(" have 6 fouls.");
    if (s.DefTwoPointMade[t][slot] > s.DefTwoPointAttempts[t][slot])
        return player + QStringLiteral(" has more shots made than attempted (defense).");
    if (s.DefThreePointMade[t][slot] > s.DefThreePointAttempts[t][slot])
        return player + QStringLiteral(" has more 3point shots made than attempted (defense).");
    if (s.TwoPointMade[t][slot] > s.TwoPointAttempts[t][slot])
        return player + QStringLiteral(" has more shots made than attempted.");
    return {};
}

QString scoreFault(const GameState& s, const Module1State& m, bool allStar)
{
    // Scores are bounded in leagues 1 and 2 only; any other league passes whatever the score.
    if (m.LeagueID != 1 && m.LeagueID != 2)
        return {};
    const GateRules& r = rules(allStar);
    // The period number counts the overtimes once overtime has begun. With two of them the Form1
    // limits rise to 138 + 24 = 162 for a team and 260 + 44 = 304 together, while the lower bounds
    // stay put.
    const int overtimes = s.InOvertime ? s.Period : 0;
    const int highest = r.highestScore + r.perOvertime * overtimes;
    const int highestTogether = r.highestTogether + r.perOvertimeTogether * overtimes;
    const int a = s.Score[1];
    const int b = s.Score[2];
    // On Form1 70 to 80 passes with 150 together, but 70 to 79 fails at 149 although each score is
    // high enough.
    const bool invalid = a < r.lowestScore || b < r.lowestScore || a + b < r.lowestTogether || a > highest || b > highest
        || a + b > highestTogether;
    if (!invalid)
        return {};
    return QStringLiteral("Score Exceeds Normal Game.  Game is invalid.\r\nTeam1: ") + number(a)
        + QStringLiteral("\r\nTeam2: ") + number(b);
}

} // namespace

// Without rolls the average is 0, which lies outside both windows, so such a game is refused
// instead of dividing by zero.
double RollAverage(double rollSum, int rollCount) { return rollCount == 0 ? 0.0 : rollSum / rollCount; }

bool RollAverageAccepted(double average, bool allStar)
{
    const GateRules& r = rules(allStar);
    return average >= r.lowestAverage && average <= r.highestAverage;
}

// Changes the state as well: PlusMinusCheck is filled, but only when the earlier checks found
// nothing.
QString BoxScoreFault(GameState& s, const Module1State& m, bool allStar)
{
    for (int t = 1; t <= 2; ++t) {
        long long seconds = 0;
        int played = 0;
        // All 15 slots are read on either screen, so the unused ones must hold zeros.
        for (int slot = 0; slot <= 14; ++slot) {
            const QString fault = slotFault(s, allStar, t, slot);
            if (!fault.isEmpty())
                return fault;
            seconds += s.SecondsPlayed[t][slot];
            if (s.SecondsPlayed[t][slot] > 0)
                ++played;
        }
        // Five players on the court for whole periods: always whole minutes.
        if (seconds % 60 != 0)
            return QStringLiteral("Number of Seconds Invalid: Team ") + number(t) + QStringLiteral(" has ") + number(seconds)
                + QStringLiteral(" Seconds.");
        if (!allStar && played < 8)
            return QStringLiteral("Only ") + number(played) + QStringLiteral(" players played in this game.  This is too few.");
    }

    const QString score = scoreFault(s, m, allStar);
    if (!score.isEmpty())
        return score;

    for (int t = 1; t <= 2; ++t) {
        // Reset first, so that checking the same game again does not add to the old sums.
        s.PlusMinusCheck[t] = 0;
        for (int slot = 0; slot <= 14; ++slot)
            s.PlusMinusCheck[t] = static_cast<std::int16_t>(s.PlusMinusCheck[t] + s.PlusMinus[t][slot]);
    }
    // Only the two team sums together are tested: +40 and -40 pass, +40 and -35 leave 5 and fail.
    if (s.PlusMinusCheck[1] + s.PlusMinusCheck[2] != 0)
        return QStringLiteral("Plus Minus is not correct.  Team1: ") + number(s.PlusMinusCheck[1]) + QStringLiteral(", Team2: ")
            + number(s.PlusMinusCheck[2]);
    return {};
}

bool ValidateBoxScore(GameState& s, const Module1State& m, bool allStar)
{
    const QString fault = BoxScoreFault(s, m, allStar);
    if (fault.isEmpty())
        return true;
    platform::MsgBox(fault);
    s.ResultsLocked = true;
    return false;
}

void SaveGate(GameEngine& engine)
{
    GameState& s = engine.state();
    Module1State& m = Module1;
    const bool allStar = engine.allStar();
    const auto setPrintEnabled = [&engine](bool on) {
        // The hook is optional; an engine without one runs the gate all the same.
        if (engine.hooks().setPrintEnabled)
            engine.hooks().setPrintEnabled(on);
    };

    const double average = RollAverage(m.RandomRollSum, m.RandomRollCount);
    if (!RollAverageAccepted(average, allStar)) {
        platform::MsgBox(QStringLiteral("Random Number Average was: ") + platform::doubleText(average));
        s.ResultsLocked = true;
        setPrintEnabled(false);
        return;
    }
    if (s.ResultsLocked) {
        setPrintEnabled(false);
        platform::MsgBox(QStringLiteral("You have already updated the database for this game."));
        return;
    }
    if (!ValidateBoxScore(s, m, allStar))
        return;
    // A write that failed kept nothing; the operator has been told why.
    if (!WriteResultsToDatabase(s, m, allStar))
        return;
    // Set only after the commit. A failed write returns above with the flag still clear, so the
    // operator can try the same game again.
    s.ResultsLocked = true;
    setPrintEnabled(false);
}

// Both lambdas hold the engine by reference, so it must outlive any call of these hooks.
void ConnectEndOfGame(GameEngine& engine)
{
    engine.hooks().choosePlayerOfTheGame = [&engine] { ChoosePlayerOfTheGame(engine); };
    engine.hooks().saveGate = [&engine] { SaveGate(engine); };
}

} // namespace game_end
