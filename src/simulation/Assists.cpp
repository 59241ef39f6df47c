/*
 * Credits assists and plus-minus after a basket. Both methods update the statistics in s_, and
 * CheckAssist also writes a play-by-play line.
 */
#include "simulation/GameEngine.h"

#include "shared/Module1.h"
#include "simulation/Rolls.h"

void GameEngine::CheckAssist(int team, int scorerSlot)
{
    platform::Randomize();
    int roll = rolls::whole();
    // Team 2 gets assists more often: a raw roll of 70 becomes 68 and passes, but 72 for team 1
    // and fails.
    roll += team == 2 ? -2 : 2;
    if (roll >= 71)
        return;

    // The point guard sets up most baskets, the centre fewest.
    static constexpr double form1[] = {46.5, 66, 78.5, 90};
    static constexpr double event[] = {46, 66, 78, 90};
    // With whole rolls the tables differ only at 46 and 78: a 46 picks slot 0 from form1 but slot
    // 1 from event.
    const double* limits = variant_.allStar ? event : form1;
    const int passerRoll = rolls::whole();
    int passer = 4;
    for (int p = 0; p < 4; ++p) {
        if (passerRoll < limits[p]) {
            passer = p;
            break;
        }
    }
    // A scorer cannot assist himself; the basket then stays unassisted, with no second roll.
    if (passer == scorerSlot)
        return;
    ++s_.Assists[team][passer];
    WritePlayByPlay("Assisted by ", Module1.PlayerName[team][passer], ".");
}

void GameEngine::UpdatePlusMinus(int team, int points)
{
    const int other = otherTeam(team);
    for (int slot = 0; slot < 5; ++slot) {
        s_.PlusMinus[team][slot] += points;
        s_.PlusMinus[other][slot] -= points;
    }
}
