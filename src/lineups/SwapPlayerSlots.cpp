/*
 * Trades two players of one team by exchanging their entries in each listed Module1 table, once
 * otherSlot passes the freshness test; the caller gets no result back.
 */
#include "lineups/SwapPlayerSlots.h"

#include "shared/Module1.h"

#include <utility>

bool IsFreshEnough(double fatigue) { return fatigue >= 60; }

void SwapPlayerSlots(int team, int slot, int otherSlot)
{
    auto& m = Module1;
    // Only the incoming side is tested, so a tired player in slot can still leave it.
    if (!IsFreshEnough(m.Fatigue[team][otherSlot]))
        return;
    auto swapField = [team, slot, otherSlot](auto& table) { std::swap(table[team][slot], table[team][otherSlot]); };
    swapField(m.PlayerID);
    swapField(m.PlayerName);
    swapField(m.ShotRating);
    swapField(m.ThreePointRating);
    swapField(m.FreeThrowRating);
    swapField(m.ReboundRating);
    swapField(m.BallHandlingRating);
    swapField(m.DefensiveRating);
    swapField(m.Fatigue);
    swapField(m.Health);
    swapField(m.PlayerHeight);
    swapField(m.JerseyNumber);
    swapField(m.College);
    swapField(m.Shot3Attempts);
}
