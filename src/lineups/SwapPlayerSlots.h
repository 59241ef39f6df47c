#pragma once

// A procedure of the shared module Module1 (declared here, beside the line-up
// screens that call it).

// A player may come into the rotation when his freshness is 60 or more.
bool IsFreshEnough(double fatigue);

// Exchanges the players of two slots of one team (1 or 2), when the player in
// otherSlot is fresh enough to come in; otherwise nothing changes. Everything
// that belongs to the player moves with him: id, name, ratings, fatigue,
// health, height, jersey number, college and three-point share. The slot's
// role stays: planned minutes, shot share, match-up and position label.
void SwapPlayerSlots(int team, int slot, int otherSlot);
