#include "simulation/GameEngine.h"

#include "shared/Module1.h"
#include "simulation/PlayRules.h"
#include "simulation/RatingText.h"
#include "simulation/Rolls.h"

#include <utility>

// The ball handler of a possession, his defender, and whether he loses the
// ball before he can shoot.
void GameEngine::ChooseShooterAndCheckTurnover()
{
    auto& m = Module1;
    const bool allStar = variant_.allStar;
    const int offense = s_.Offense;
    const int defense = s_.Defense;

    platform::Randomize();
    const int handlerRoll = rolls::whole();
    s_.TurnoverRoll = rolls::percent();

    int total = 0;
    for (int p = 0; p < 5; ++p) {
        s_.OnCourtShares[p] = static_cast<std::int16_t>(kept_.shotShare[offense][p].get(m.ShotShare[offense][p], ratings::leadingWhole));
        total += s_.OnCourtShares[p];
    }

    // The handler is drawn by shot share. Five shares that give no handler
    // (all 0, say five bench players after substitutions) make every man on
    // the court equally likely instead of dividing by zero.
    int slot = -1;
    if (total != 0) {
        double cumulative = 0;
        for (int p = 0; p < 5; ++p) {
            cumulative += 100.0 * s_.OnCourtShares[p] / total;
            if (handlerRoll < cumulative) {
                slot = p;
                break;
            }
        }
    }
    if (slot < 0)
        slot = handlerRoll / 20;

    // The same man as last time keeps his name as it is, without a copy.
    const QString& handlerName = m.PlayerName[offense][slot];
    if (!play::sameCopy(s_.ShooterName, handlerName))
        s_.ShooterName = handlerName;
    s_.HandlerSlot = static_cast<std::int16_t>(slot);
    if (!allStar)
        s_.ShooterSlot = static_cast<std::int16_t>(slot);
    double threshold = kept_.ballHandling[offense][slot].get(m.BallHandlingRating[offense][slot], ratings::decimal);
    if (allStar)
        threshold += 0.5;

    const double paceTerm = allStar ? 0.25 : 0.33;
    if (m.Tempo[offense] == 1)
        threshold -= paceTerm;
    else if (m.Tempo[offense] == 3)
        threshold += paceTerm;

    FindDefender(offense, slot);
    const int defender = s_.DefenderSlot;

    threshold += play::fatiguePenalty(m.Fatigue[offense][slot], 58, 10);
    const int seconds = s_.SecondsPlayed[offense][slot];
    if (seconds > 2160)
        threshold += (seconds - 2160) / 400.0;
    threshold += (m.DefensiveRating[defense][defender] - 56) / 12;
    threshold -= allStar ? 1 : 0.86;
    s_.TurnoverThreshold = threshold;

    if (s_.TurnoverRoll >= s_.TurnoverThreshold) {
        DecideThreePointAttempt(slot);
        return;
    }

    const double stealRoll = rolls::percent();
    double stealChance = m.DefensiveRating[defense][defender];
    if (allStar) {
        stealChance += 8;
    } else {
        stealChance += defender <= 2 ? 2 : -2;
        stealChance += 7.2;
    }
    if (stealRoll < stealChance) {
        WritePlayByPlay(m.PlayerName[defense][defender], " stole the ball from ", m.PlayerName[offense][slot], ".");
        ++s_.Steals[defense][defender];
    } else {
        WritePlayByPlay(m.PlayerName[offense][slot], " turned the ball over.");
    }
    ++s_.Turnovers[offense][slot];
    std::swap(s_.Offense, s_.Defense);
}

void GameEngine::FindDefender(int team, int slot)
{
    const int other = otherTeam(team);
    for (int i = 0; i < 5; ++i) {
        if (Module1.MatchupSlot[other][i] == slot) {
            s_.DefenderSlot = static_cast<std::int16_t>(i);
            return;
        }
    }
}
