#pragma once

#include "lineups/LineupGrid.h"

// Storing a line-up from the grid into the shared per-player tables: the
// automatic path after a valid load, and "Next -->" after the operator's edits.
namespace lineups {

// The automatic path: the loader has stored names, ratings, shot shares,
// minutes and match-ups; the grid adds the position labels of rows 0-9.
void StoreLineup(int team, const LineupGrid& grid);

struct NextCheck {
    enum Result { Stored, MissingName, BadMinutes, MinutesNot240 } result = Stored;
    int row = -1; // the row whose box takes the focus (MissingName, BadMinutes)
};

// "Next -->" of a league line-up screen: checks the edited grid and, when it
// passes, stores it with the team name (TeamNameA for team 1, TeamNameB for
// team 2). Every refusal has shown its message and stored nothing: the
// operator stays on the screen.
NextCheck StoreEditedLineup(int team, const LineupGrid& grid);

} // namespace lineups
