#include "simulation/GameEnd.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "simulation/GameEngine.h"

#include <QHash>
#include <QStringList>

namespace game_end {

namespace {

// Each player's average line of his earlier regular-season and playoff
// games, read for the whole game in one statement; a player without any is
// not in the answer and counts 0. "TO" is a reserved word on every backend.
// A statement that fails leaves every player to his line of the day.
QHash<std::int16_t, double> seasonLines(const Module1State& m, platform::Connection* connection)
{
    QStringList ids;
    for (int t = 1; t <= 2; ++t)
        for (int slot = 0; slot <= 14; ++slot)
            if (m.PlayerID[t][slot] != 0)
                ids << platform::numberText(m.PlayerID[t][slot]);
    QHash<std::int16_t, double> lines;
    if (ids.isEmpty())
        return lines;
    try {
        platform::RecordSet rs;
        rs.open(QStringLiteral("Select PlayerID,avg(FGM),avg(FG3m),avg(FTM),avg(ORebounds),avg(Reb),avg(Assist),"
                               "avg(Blocks),avg(Steals),avg(\"TO\") FROM BoxScores Where GType In ('S','P') AND PlayerID In (")
                    + ids.join(QLatin1Char(',')) + QStringLiteral(") GROUP BY PlayerID"),
                connection);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const auto avg = [&rs](int column) {
                const platform::Field f = rs.field(column);
                return f.isNull() ? 0.0 : f.toDouble();
            };
            lines.insert(rs.field(0).toInt16(),
                         2 * avg(1) + 3 * avg(2) + avg(3) + avg(4) + avg(5) + avg(6) + avg(7) + avg(8) - avg(9));
        }
    } catch (const platform::RuntimeError&) {
        lines.clear();
    }
    return lines;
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
    const QHash<std::int16_t, double> seasons = seasonLines(m, connection);
    for (int t = 1; t <= 2; ++t) {
        for (int slot = 0; slot <= 14; ++slot) {
            const std::int16_t id = m.PlayerID[t][slot];
            if (id == 0)
                continue;
            const double difference = DayLine(s, t, slot) - seasons.value(id, 0.0);
            if (difference > best.difference) {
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
    engine.WritePlayByPlay("The Player of the Game is ", p.name, " of the ", p.team, ".");
    try {
        platform::RecordSet rs;
        rs.open(QStringLiteral("Update Schedule set pogID=") + platform::numberText(p.PlayerID)
                    + QStringLiteral(" WHERE GameID=") + platform::numberText(Module1.GameID),
                DbConnection());
    } catch (const platform::RuntimeError&) {
        // pogID keeps what it held; the choice is in the play-by-play.
    }
}

} // namespace game_end
