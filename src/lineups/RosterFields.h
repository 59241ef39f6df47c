#pragma once

#include "lineups/LineupGrid.h"
#include "platform/Database.h"
#include "platform/Errors.h"

#include <QString>
#include <cstdint>
#include <optional>

// What every roster loader reads the same way.
namespace lineups {

// The player's ratings on the current row into grid row r and slot r of the
// team: shooting, three-point, free-throw, rebound and ball-handling ratings
// as their text, the defensive rating as text on the grid and as a number
// in the table.
void ReadRatings(const platform::RecordSet& rs, int team, int r, GridRow& row);

// A code column (position, match-up); none when the column is NULL.
std::optional<double> CodeOf(const platform::Field& f);

// The college with its blanks trimmed; empty when the database has none or
// holds "n/a".
QString CollegeText(const platform::Field& f);

// The jersey number; -1 when the database has none or holds a negative one.
std::int16_t JerseyNumberOf(const platform::Field& f);

// "Error getting <players> players for <team> - <number> <description>": the
// message of a roster that could not be read.
QString RosterErrorText(int players, const QString& teamName, const platform::RuntimeError& e);

// Empties every slot of the team in the shared per-player tables, so that
// nothing of an earlier load or game is left in a slot the new roster does
// not reach.
void ClearTeamSlots(int team);

} // namespace lineups
