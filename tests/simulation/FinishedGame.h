#pragma once

#include "shared/Module1.h"
#include "simulation/GameState.h"

#include <algorithm>

// A finished box score that passes every check of the save gate, for the
// players in slots 0-9 of both teams: starters 34 minutes and backups 14;
// slot s makes 3 + s % 3 twos of twice as many tries, s % 2 threes of 3, 2
// free throws of 3, 4 defensive and 1 offensive rebound, 2 assists, 1
// turnover, 1 steal, s % 2 blocks and 2 fouls, and guards the man in his
// slot; the home point guard makes one two more. So the visitors score 113
// (28/28/28/29 by quarter) and the home team 115 (28/28/28/31); the point
// guards and shooting guards are -1 and +1, and the shot rolls average 50.
// The game type is Module1's.
inline void fillFinishedGame(GameState& s, Module1State& m)
{
    for (int t = 1; t <= 2; ++t) {
        for (int slot = 0; slot < 10; ++slot) {
            s.SecondsPlayed[t][slot] = static_cast<std::int16_t>(slot < 5 ? 34 * 60 : 14 * 60);
            s.TwoPointMade[t][slot] = static_cast<std::int16_t>(3 + slot % 3 + (t == 2 && slot == 0 ? 1 : 0));
            s.TwoPointAttempts[t][slot] = static_cast<std::int16_t>(2 * s.TwoPointMade[t][slot]);
            s.ThreePointMade[t][slot] = static_cast<std::int16_t>(slot % 2);
            s.ThreePointAttempts[t][slot] = 3;
            s.FreeThrowsMade[t][slot] = 2;
            s.FreeThrowAttempts[t][slot] = 3;
            s.DefensiveRebounds[t][slot] = 4;
            s.OffensiveRebounds[t][slot] = 1;
            s.Assists[t][slot] = 2;
            s.Turnovers[t][slot] = 1;
            s.Steals[t][slot] = 1;
            s.Blocks[t][slot] = static_cast<std::int16_t>(slot % 2);
            s.PersonalFouls[t][slot] = 2;
            s.PlusMinus[t][slot] = static_cast<std::int16_t>(slot < 2 ? (t == 1 ? -1 : 1) : 0);
        }
    }
    for (int t = 1; t <= 2; ++t)
        for (int slot = 0; slot < 10; ++slot) {
            const int o = 3 - t;
            s.DefTwoPointAttempts[t][slot] = s.TwoPointAttempts[o][slot];
            s.DefTwoPointMade[t][slot] = s.TwoPointMade[o][slot];
            s.DefThreePointAttempts[t][slot] = s.ThreePointAttempts[o][slot];
            s.DefThreePointMade[t][slot] = s.ThreePointMade[o][slot];
        }
    s.Score[1] = 113;
    s.Score[2] = 115;
    const std::int16_t quarters[3][6] = {{}, {0, 28, 28, 28, 29, 0}, {0, 28, 28, 28, 31, 0}};
    std::copy(&quarters[0][0], &quarters[0][0] + 18, &s.PeriodPoints[0][0]);
    s.Period = 4;
    s.InOvertime = false;
    s.CurrentGameType = m.GameType;
    m.RandomRollSum = 50.0 * 180;
    m.RandomRollCount = 180;
}
