#include "simulation/GameEnd.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "simulation/GameEngine.h"

namespace game_end {

namespace {

// The player's average line of his earlier regular-season and playoff games,
// 0 without any. "TO" is a reserved word on every backend.
double seasonLine(std::int16_t playerId, platform::Connection* connection)
{
    platform::RecordSet rs;
    rs.open(QStringLiteral("Select count(FGM),avg(FGM),avg(FG3m),avg(FTM),avg(ORebounds),avg(Reb),avg(Assist),"
                           "avg(Blocks),avg(Steals),avg(\"TO\") FROM BoxScores Where GType In ('S','P') AND PlayerID=?"),
            connection, {int(playerId)});
    // An aggregate without GROUP BY yields one row even for a player without games; its averages
    // are then null, which avg turns into 0.
    rs.moveFirst();
    const auto avg = [&rs](int column) {
        const platform::Field f = rs.field(column);
        return f.isNull() ? 0.0 : f.toDouble();
    };
    return 2 * avg(1) + 3 * avg(2) + avg(3) + avg(4) + avg(5) + avg(6) + avg(7) + avg(8) - avg(9);
}

} // namespace

double DayLine(const GameState& s, int t, int slot)
{
    return 2 * s.TwoPointMade[t][slot] + 3 * s.ThreePointMade[t][slot] + s.FreeThrowsMade[t][slot]
        + s.DefensiveRebounds[t][slot] + s.OffensiveRebounds[t][slot] + s.Assists[t][slot] + s.Blocks[t][slot]
        + s.Steals[t][slot] - s.Turnovers[t][slot];
}

PlayerOfTheGame ChoosePlayer(const GameState& s, const Module1State& m, platform::Connection* connection)
{
    PlayerOfTheGame best;
    for (int t = 1; t <= 2; ++t) {
        for (int slot = 0; slot <= 14; ++slot) {
            const std::int16_t id = m.PlayerID[t][slot];
            if (id == 0)
                continue;
            double season = 0;
            if (!best.databaseBusy) {
                try {
                    season = seasonLine(id, connection);
                } catch (const platform::RuntimeError& e) {
                    // Judged by his line of the day alone. A database that
                    // another program holds locked would make every further
                    // query wait as long again: the rest are judged the same.
                    best.databaseBusy = platform::isDatabaseBusy(e);
                }
            }
            const double difference = DayLine(s, t, slot) - season;
            // The first player met is the choice whatever his difference.
            if (!best.chosen || difference > best.difference) {
                best.chosen = true;
                best.PlayerID = id;
                best.name = m.PlayerName[t][slot];
                best.team = t == 1 ? m.TeamNameA : m.TeamNameB;
                best.difference = difference;
            }
        }
    }
    return best;
}

void ChoosePlayerOfTheGame(GameEngine& engine)
{
    try {
        OpenDbConnection();
    } catch (const platform::RuntimeError&) {
        // Every player then counts as without earlier games.
    }
    const PlayerOfTheGame p = ChoosePlayer(engine.state(), Module1, DbConnection());
    if (!p.chosen)
        return;
    try {
        engine.WritePlayByPlay("The Player of the Game is ", p.name, " of the ", p.team, ".");
    } catch (const platform::RuntimeError&) {
        // A play-by-play file that cannot be written never stops the end of
        // the game: the choice is still stored and the results still saved.
    }
    if (p.databaseBusy)
        return; // the save gate's write waits for the lock once and says why
    try {
        // Only while the game is unplayed: a copy of the program that lost
        // the race to write this game leaves the winner's choice alone.
        platform::RecordSet rs;
        rs.open(QStringLiteral("Update Schedule set pogID=? WHERE GameID=? AND HomeTeamScore = 0"), DbConnection(),
                {int(p.PlayerID), int(Module1.GameID)});
    } catch (const platform::RuntimeError&) {
        // pogID keeps what it held; the choice is in the play-by-play.
    }
}

} // namespace game_end
