#pragma once

#include "lineups/LineupGrid.h"

#include <QString>
#include <cstdint>

// The roster loading of the league line-up screens: reads one team's
// players, fills the grid and the team's rows of the shared per-player
// tables, decides whether the loaded line-up is valid (TotMin, LineupOk) and
// replaces tired players before the game.
namespace lineups {

struct LeagueRoster {
    int team = 1;                 // 1 visiting, 2 home
    std::int16_t teamId = 0;      // TeamIDA or TeamIDB
    QString teamName;             // TeamNameA or TeamNameB, for the error message
    bool starterSentenceEndsLine = false; // the home screen's late-scratch news
};

QString LeagueRosterQuery(std::int16_t teamId);

// Opens a new DbConnection and loads the roster. Returns false when the
// roster could not be read: the message "Error getting 10 players for ..."
// has been shown, and the screen is to hide itself and bring back the start
// screen. Failures to open the connection or the query are not caught here.
// The connection stays open on both paths.
bool LoadLeagueRoster(const LeagueRoster& roster, ScreenVariables& vars, LineupGrid& grid);

} // namespace lineups
