#include "simulation/GameEnd.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "simulation/PlayRules.h"

#include <QLatin1StringView>
#include <algorithm>
#include <cmath>

namespace game_end {

namespace {

// Health bands: the healthier the player, the more a game takes out of him.
double bandTerm(double h)
{
    if (h < 20)
        return 22;
    if (h < 40)
        return 11;
    if (h < 60)
        return 0;
    if (h < 80)
        return -11;
    return -22;
}

double healthChange(double h, double d)
{
    const double rest = 25 - d; // minutes short of a full night's work
    if (h > 90)
        return -1.2 - rest / 6;
    if (h > 70)
        return -0.7 - rest / 6;
    if (h > 50)
        return -rest / 6;
    if (h > 30)
        return 0.35 - (rest - 8) / 6;
    return 0.7 - (rest - 16) / 6;
}

// The value of the figure as it is written: its shortest form of at most 15
// significant digits. The raw sum can lie a hair off it (a freshness of 64.1
// less 4.1 is 59.999999999999993, not 60), and the line-up screens compare
// what is stored with whole thresholds such as 60.
double storedFigure(double value) { return platform::toDouble(platform::doubleText(value)); }

} // namespace

bool StoresCondition(const QString& gameType) { return !play::sparesPlayers(gameType); }

Condition ConditionAfterGame(double health, double fatigue, int secondsPlayed, int tempoSum, const QString& gameType)
{
    const double h = health;
    // Minutes played, counted up to two more for a fast pair of teams and up to two less for a slow one.
    double d = std::floor(secondsPlayed / 60.0);
    if (secondsPlayed > 0)
        d += tempoSum - 4;

    double k = (d <= 0 && h < 30) ? 3 : ((h - 50) + 2 * (25 - d) + bandTerm(h)) / 10;
    double m = healthChange(h, d);
    if (h <= 60)
        while (m <= -k)
            m += 0.1;
    // Only competitive games wear a player down.
    const bool competitive = gameType == QLatin1StringView("Season") || gameType == QLatin1StringView("Playoffs")
        || gameType == QLatin1StringView("Consolation");
    if (!competitive && k < 0)
        k = 0;
    if (h <= 35 && m < -1)
        m = -1;
    else if (h <= 50 && m < -2)
        m = -2;
    if (m < -4)
        m = -4;
    if (m < -2 && d <= 0)
        m = -2;
    if (m <= 0 && d > 5)
        m = 1;
    m = platform::roundHalfEven(m * 100) / 100;

    Condition after;
    after.Health = std::clamp(h + m, 10.0, 100.0);
    after.Fatigue = std::min(fatigue + k, 100.0);
    return after;
}

void UpdatePlayerCondition(int team, GameState& s, Module1State& m, platform::Connection& connection)
{
    const bool stored = StoresCondition(s.CurrentGameType);
    for (int slot = 0; slot <= 14; ++slot) {
        if (m.PlayerID[team][slot] <= 0)
            continue;
        const Condition after = ConditionAfterGame(m.Health[team][slot], m.Fatigue[team][slot], s.SecondsPlayed[team][slot],
                                                   m.TempoSum, s.CurrentGameType);
        m.Health[team][slot] = after.Health;
        if (!stored)
            continue;
        platform::RecordSet rs;
        rs.open(QStringLiteral("Update Players set Health=?, Fatigue = ? WHERE PlayerID = ?"), &connection,
                {storedFigure(after.Health), storedFigure(after.Fatigue), int(m.PlayerID[team][slot])});
    }
}

} // namespace game_end
