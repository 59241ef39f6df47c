#pragma once

#include <QString>
#include <optional>

// The position labels of the line-up grids and the match-up names.
namespace lineups {

inline const QString Unknown = QStringLiteral("???");

// The label row 0-9 should carry: "PG", "SG", "SF", "PF", "C", then "bPG"
// to "bC"; empty for any other row.
QString RowOwnLabel(int row);

// The label of a league roster's PlayerCurrPos code for the given row: 1-10
// the starters and backups, 99 "IL", anything else (or no code) "n/a" on the
// reserve rows and "???" on rows 0-9.
QString LeaguePositionLabel(std::optional<double> code, int row);

// The label of a squad position code (all-star, rookie, Olympic and
// scrimmage line-ups): 1-5 the starters, 6-10 and 11-15 their backups "bPG"
// to "bC". Empty for any other code or none: the row's box is left as it is.
QString SquadPositionLabel(std::optional<double> code);

// "PG", "SG", "SF", "PF", "C" for the match-up codes 1-5; empty otherwise.
QString MatchupLabel(double code);

// The opposing slot 0-4 that a match-up box's text names, compared exactly.
std::optional<int> MatchupSlotFromText(const QString& text);

} // namespace lineups
