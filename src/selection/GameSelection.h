#pragma once

#include <QString>
#include <cstdint>

// The start screen's rules that need no window: how a league name becomes a
// LeagueID, how a game item reads, which line-up screens a game type calls
// for, and the reading of a team's coaching settings.
namespace selection {

// "Semi-Pro League" 2, "Interleague" 9, any other name 1 (exact comparison).
std::uint8_t LeagueIdFromName(const QString& leagueName);

// "Season #" season " Game #" game id.
QString GameItemText(long long season, long long gameId);

// Reads a game box text of the form "Season #12 Game #345", blanks around
// either number allowed. Returns false, and leaves the outputs alone, for any
// text that does not have that form.
bool ParseGameItem(const QString& text, std::uint8_t& seasonId, std::int32_t& gameId);

// The visiting line-up screen of a game type, compared exactly.
QString VisitingLineupScreenFor(const QString& gameType);

// Reads one team's coaching settings into Module1 (team 1 or 2) from the
// open DbConnection; "Olympics" reads them through the team's coach.
void ReadTeamSettings(int team, std::int16_t teamId, const QString& gameType);

} // namespace selection
