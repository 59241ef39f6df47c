#include "simulation/GameEngine.h"

#include "platform/Conversions.h"
#include "shared/Module1.h"
#include "simulation/PlayRules.h"
#include "simulation/Rolls.h"

#include <QLatin1StringView>

namespace {

// What the severity roll does to the player: the freshness lost first, then
// the line, the health lost and whether he may come back in this game.
struct Severity {
    double fatigueLoss;
    const char* ending;
    double healthLoss;
    bool mayComeBack;
};

Severity severity(int d, double fatigue)
{
    if (d >= 32) {
        const double loss = d / 8 + 1;
        if (fatigue - loss >= 60)
            return {loss, " does not appear serious, but he will go to the bench.", 1, true};
        return {loss, " does not appear serious, but he appears to be out the rest of the game.", 2, false};
    }
    if (d >= 14)
        return {static_cast<double>(d / 3 + 11),
                " does not appear to be serious, but the trainers want to keep him out of the rest of the game as a precaution.",
                3, false};
    if (d >= 5)
        return {static_cast<double>(d + 30), " appears to be fairly serious.", 4, false};
    return {static_cast<double>(5 * d + 70), " appears to be very serious.", 5, false};
}

} // namespace

void GameEngine::CheckInjury()
{
    platform::Randomize();
    const float roll = rolls::percentSingle(); // drawn on every shot, also where nobody can be hurt
    s_.InjuryThisPlay = false;

    const GameTypeRules& type = gameTypeRules();
    // The roll is held in single precision, and so is the chance it is held against.
    if (type.sparesPlayers || roll > static_cast<float>(type.injuryChance))
        return;

    // The shooter of this possession, on the team that shot: the ball may
    // already belong to the other team.
    auto& m = Module1;
    const int team = s_.ShotTeam;
    const int slot = s_.ShotSlot;
    s_.InjuryThisPlay = true;
    WritePlayByPlay(m.PlayerName[team][slot], " is down with an APPARENT INJURY!");

    const int d = static_cast<int>(platform::roundHalfEven(100.0 * platform::Rnd()));
    const Severity hurt = severity(d, m.Fatigue[team][slot]);
    m.Fatigue[team][slot] -= hurt.fatigueLoss;
    WritePlayByPlay("The injury to ", m.PlayerName[team][slot], QLatin1StringView(hurt.ending));
    m.Health[team][slot] -= hurt.healthLoss;

    int substitute = 0;
    if (FindSubstitute(team, slot, substitute))
        SubstitutePlayer(team, slot, substitute, hurt.mayComeBack ? -1 : 0);
}
