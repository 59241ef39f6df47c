#pragma once

#include "lineups/LineupGrid.h"
#include "platform/Errors.h"

#include <QString>
#include <cstdint>
#include <optional>

// The roster loading of the special events' line-up screens: the All-Star
// and Rookie squads (15 players, a fixed plan of 16 minutes each, played on
// frmAllStar) and the Olympic squads and scrimmage line-ups (10 players with
// their own plan, played on Form1). Both fill only the grid with the plan and
// the team's slots with the players; the screen's store takes the plan from
// the grid. Every player is read in full or the load fails: no slot is left
// with a value of an earlier load.
namespace lineups {

// Where a value of a roster row comes from: the line-up saved for the game
// where it holds one (not NULL), else the player's own column.
struct ValueSource {
    QString own;
    QString saved; // empty: there is no saved line-up
};

struct EventRoster {
    enum class Family {
        AllStar, // 15 rows, 16 minutes and shot share "20" each, match-up s for s, s+5, s+10,
                 // fatigue and health from the database
        Olympic, // 10 rows, the plan by the value sources, fatigue and health 100
    };
    Family family = Family::AllStar;
    int team = 1;        // 1 visiting, 2 home
    QString teamName;    // for the error message
    int rows = 15;
    QString statement;
    // Set when the team has no squad to read: the load takes the error path
    // with it and opens no statement.
    std::optional<platform::RuntimeError> noSquad;
    ValueSource position;
    ValueSource shot3;
    // The Olympic family's plan.
    ValueSource minutes;
    ValueSource matchup;
    ValueSource shotShare;
};

// The all-star conference of a team: "All-Star Game" ids 33, 34, 133 and 134
// are conferences 1-4 and every other id has none; "Rookie" id 61 is
// conference 1 and every other id 2.
std::optional<int> SquadConference(const QString& gameType, std::int16_t teamId);

QString SquadQuery(const QString& gameType, int seasonId, int conference);
QString OlympicQuery(const QString& gameType, std::int16_t teamId, std::int32_t gameId);

// The loading of frmAllStarTeamA/B (team 1 or 2) for the game in Module1.
EventRoster AllStarRoster(int team, std::int16_t teamId, const QString& teamName);
// The loading of frmOlympicTeamA/B for the game in Module1.
EventRoster OlympicRoster(int team, std::int16_t teamId, const QString& teamName);

// Opens a new DbConnection and loads the roster. Returns false when it could
// not be read: the message "Error getting 15 (10) players for ..." has been
// shown. Failures to open the connection or the statement are not caught
// here. The connection stays open on both paths.
bool LoadEventRoster(const EventRoster& roster, ScreenVariables& vars, LineupGrid& grid);

} // namespace lineups
