#pragma once

#include "lineups/LineupGrid.h"

// Storing a line-up from the grid into the shared per-player tables: the
// automatic path after a valid load, and "Next -->" after the operator's edits.
//
// playingRows: the rows that carry planned minutes, 10 on the league and
// Olympic screens, 15 on the All-Star screens (where slot s+10 is the second
// backup of slot s). A starter's match-up goes to each of his backups' slots.
namespace lineups {

inline constexpr int RotationRows = 10;

// The automatic path of the league screens: the loader has stored names,
// ratings, shot shares, minutes and match-ups; the grid adds the position
// labels of rows 0-9.
void StoreLineup(int team, const LineupGrid& grid);

// The automatic path of the All-Star and Olympic screens, whose loaders fill
// only the grid with the plan: its shot shares, match-ups, names, positions
// and minutes go into the tables. The loader has made sure every minutes text
// converts.
void StoreWholeLineup(int team, const LineupGrid& grid, int playingRows);

struct NextCheck {
    enum Result { Stored, MissingName, BadMinutes, MinutesNot240 } result = Stored;
    int row = -1; // the row whose box takes the focus (MissingName, BadMinutes)
};

// "Next -->" of a line-up screen: checks the edited grid and, when it passes,
// stores it with the team name (TeamNameA for team 1, TeamNameB for team 2).
// Every refusal has shown its message and stored nothing: the operator stays
// on the screen. Rows past the playing rows (the league screens' reserves)
// are stored with no minutes.
NextCheck StoreEditedLineup(int team, const LineupGrid& grid, int playingRows = RotationRows);

} // namespace lineups
