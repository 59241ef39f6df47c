#pragma once

#include "lineups/LineupGrid.h"

#include <QString>
#include <optional>

// Before a league game the tired players of the rotation are replaced: a
// tired starter gives way to his backup, whose place a fresh spare (slot 10
// or 11) takes; a tired backup gives way to a spare. Each player moved out of
// the rotation is announced in Module1.SidelineReport.
namespace lineups {

// Freshness below 60 or below the team's threshold.
bool IsTired(double fatigue, int threshold);

// Whether the loader marks a roster row as tired (bold red, "AutoSub
// Routine"): a rotation code (below 11) and a stored fatigue that is tired.
bool MarkedTired(std::optional<double> positionCode, double fatigue, int threshold);

QString LateScratchSentence(const QString& playerName, const QString& cityName);

// Appends a sentence to the news, after a CR LF when there is news already;
// endLine adds a CR LF after it.
void AppendLateScratch(const QString& sentence, bool endLine);

// Replaces the tired players of slots 0-9 of the team, in slot order, and
// moves the players on the grid with them so that it shows them as they now
// stand. starterSentenceEndsLine: the home screen ends a starter's sentence
// with a CR LF.
void ReplaceTiredPlayers(int team, ScreenVariables& vars, LineupGrid& grid, bool starterSentenceEndsLine);

} // namespace lineups
