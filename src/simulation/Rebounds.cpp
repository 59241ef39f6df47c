/*
 * Settles what follows a missed shot: a possible block, then a ball out of bounds or a rebound,
 * and with it who attacks next. ResolveMissAndRebound asks CheckBlock first, then uses one roll
 * for the place of the ball and another for the team that wins it there. Offense, Defense,
 * ShotSlot and DefenderSlot must still describe the shot just taken; afterwards Offense and
 * Defense are set for the next possession.
 */
#include "simulation/GameEngine.h"

#include "shared/Module1.h"
#include "simulation/PlayRules.h"
#include "simulation/RatingText.h"
#include "simulation/Rolls.h"

#include <utility>

namespace {

bool afterFreeThrows(const GameState& s)
{
    return s.ThreePointShootingFoul || s.TwoPointShootingFoul || s.PenaltyFoul || s.AndOne;
}

// The slot whose two players fight for the rebound: the big men get most.
int reboundSlot(float roll, bool allStar)
{
    // Cumulative limits: a Form1 roll from 14 up to 28.5 means slot 1, and 69.5 or more slot 4.
    // Slot 0 gets only 2.5 to 14, as lower rolls have already gone out of bounds.
    static constexpr double form1[] = {14, 28.5, 46, 69.5};
    static constexpr double event[] = {15, 29, 47, 69};
    const double* limits = allStar ? event : form1;
    for (int b = 0; b < 4; ++b) {
        if (roll < limits[b])
            return b;
    }
    return 4;
}

} // namespace

bool GameEngine::CheckBlock()
{
    const auto& m = Module1;
    const float roll = rolls::percentSingle();
    const int defense = s_.Defense;
    const int defender = s_.DefenderSlot;

    double x = kept_.rebound[defense][defender].get(m.ReboundRating[defense][defender], ratings::leadingWhole)
               + m.DefensiveRating[defense][defender];
    // Big men block more shots than guards.
    if (!variant_.allStar) {
        x += (defender - 1.1) * 12;
        if (defender < 2)
            x -= defender;
    } else {
        x += (defender - 1) * 12;
    }
    x += 2 * (m.PlayerHeight[defense][defender] - m.PlayerHeight[s_.Offense][s_.ShotSlot]);
    // On Form1, a defender in slot 4 with ratings 60 and 20, two units taller than the shooter,
    // has 60 + 20 + 34.8 + 4 = 118.8, so he blocks on a roll up to 15.6.
    x = (x - 72) / 3;
    // The ratings are read before this exit, so a rebound rating that holds no number raises its
    // error after free throws too.
    if (afterFreeThrows(s_))
        return false;
    return roll <= x;
}

void GameEngine::ResolveMissAndRebound()
{
    const auto& m = Module1;
    const bool allStar = variant_.allStar;
    const bool freeThrowMiss = afterFreeThrows(s_);

    const bool blocked = CheckBlock();
    if (blocked) {
        WritePlayByPlay(m.PlayerName[s_.Offense][s_.ShotSlot], " has his shot blocked by ", m.PlayerName[s_.Defense][s_.DefenderSlot]);
        ++s_.Blocks[s_.Defense][s_.DefenderSlot];
    } else if (!freeThrowMiss) {
        if (s_.ThreePointTry)
            WritePlayByPlay(s_.ShooterName, " missed a 3 point shot.");
        else
            WritePlayByPlay(s_.ShooterName, " missed a basket.");
    }

    platform::Randomize();
    const float contestRoll = rolls::percentSingle();
    platform::Randomize();
    const float placeRoll = allStar ? static_cast<float>(rolls::whole()) : rolls::percentSingle();

    if (placeRoll < (allStar ? 3 : 2.5)) {
        if (blocked) {
            s_.ShotClockReset = true;
            WritePlayByPlay("Rebound out of bounds. ", "Possession stays with ", teamName(s_.Offense), ".");
        } else {
            // Swapped before the line is written, so teamName names the new owner of the ball.
            std::swap(s_.Offense, s_.Defense);
            WritePlayByPlay("Rebound out of bounds. ", "Possession goes to ", teamName(s_.Offense), ".");
        }
        return;
    }

    const int b = reboundSlot(placeRoll, allStar);
    const int offense = s_.Offense;
    const int defense = s_.Defense;
    double value[3] = {0, static_cast<double>(kept_.rebound[1][b].get(m.ReboundRating[1][b], ratings::leadingWhole)),
                       static_cast<double>(kept_.rebound[2][b].get(m.ReboundRating[2][b], ratings::leadingWhole))};

    const int heightEdge = allStar ? 0 : 2 * (m.PlayerHeight[offense][b] - m.PlayerHeight[defense][b]);
    // The shooter of three free throws stands away from the basket; after
    // any other free throw the whole offence does.
    if ((s_.ThreePointShootingFoul && b == s_.ShotSlot) || s_.TwoPointShootingFoul || s_.PenaltyFoul || s_.AndOne)
        value[offense] -= 25;
    for (int t = 1; t <= 2; ++t)
        value[t] -= play::fatiguePenalty(m.Fatigue[t][s_.ShotSlot], 55, 6);
    value[defense] += 25;
    value[offense] -= 15;
    value[offense] += heightEdge;
    value[defense] -= heightEdge;

    // Two values that cancel out make the ball a toss-up instead of a
    // division by zero.
    const double sum = value[1] + value[2];
    // With ratings of 50 each, no fatigue penalty, equal height and team 1 attacking, the values
    // are 35 and 75, so team 1 wins on a roll below 31.8; after a penalty foul they are 10 and 75,
    // and the limit is 11.8.
    const double share = sum != 0 ? 100 * value[1] / sum : 50;
    const int rebounder = contestRoll < share ? 1 : 2;

    if (rebounder == offense) {
        WritePlayByPlay(m.PlayerName[rebounder][b], " got the offensive rebound.");
        ++s_.OffensiveRebounds[rebounder][b];
        // SetPossessionLength takes -1 as the sign to raise its thresholds by 0.02, which favours
        // a shorter possession, and then clears it.
        if (!allStar)
            s_.AfterOffensiveRebound = -1;
    } else {
        WritePlayByPlay(m.PlayerName[rebounder][b], " got the rebound. Possession goes to ", teamName(rebounder), ".");
        ++s_.DefensiveRebounds[rebounder][b];
        s_.Offense = static_cast<std::int16_t>(rebounder);
        s_.Defense = static_cast<std::int16_t>(otherTeam(rebounder));
    }
}
