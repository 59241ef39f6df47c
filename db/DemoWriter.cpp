/*
 * Turns an in-memory DemoPlan into one INSERT statement per row. A small builder gathers column
 * names, value texts and bound parameters side by side, then sends the finished statement through
 * a record set on the caller's connection. One helper per group of tables walks the plan's lists
 * and maps row fields to columns by name, and WritePlan runs the helpers in turn. The tables must
 * already exist, and no transaction is started here, so grouping the inserts is up to the caller.
 */
#include "DemoWriter.h"

#include "Schema.h"
#include "platform/Conversions.h"

#include <QStringList>

namespace demo {

namespace {

// Builds and runs the INSERT for a single row. Each adding call returns the same object, so a row
// is written as one chain on a temporary; nothing reaches the database until the chain ends in
// run().
class Insert {
public:
    // The connection is held by reference and must outlive the builder. Table and column names are
    // pasted into the SQL as they are, so they have to be valid identifiers from the code, not
    // data.
    Insert(const char* table, platform::Connection& connection) : table_(QString::fromLatin1(table)), connection_(connection) {}

    Insert& num(const char* column, long long value) { return literal(column, platform::numberText(value)); }
    Insert& real(const char* column, double value) { return literal(column, platform::doubleText(value)); }
    Insert& date(const char* column, const QDateTime& value)
    {
        // Dates are quoted literals rather than parameters, and their spelling depends on the
        // backend: SQL Server gets a "T" between date and time, the others a space.
        return literal(column, DateTimeLiteral(connection_.dialect(), value));
    }
    Insert& text(const char* column, const QString& value)
    {
        // The parameter and its "?" are added together, so the nth mark always belongs to the nth
        // entry of params_, whatever numbers or dates stand between them.
        params_ << value;
        return literal(column, QStringLiteral("?"));
    }
    Insert& num(const char* column, const std::optional<int>& value)
    {
        // An empty optional is written as NULL. A present one goes to the long long overload,
        // because int to long long is a better match than wrapping the int in an optional again;
        // the call therefore doesn't recurse.
        return value ? num(column, *value) : literal(column, QStringLiteral("NULL"));
    }
    Insert& text(const char* column, const std::optional<QString>& value)
    {
        // NULL is written into the statement itself and adds no parameter, which keeps marks and
        // parameters equal in number.
        return value ? text(column, *value) : literal(column, QStringLiteral("NULL"));
    }

    // Joins the collected lists into the statement. A league with LeagueID 1 gives "INSERT INTO
    // Leagues (LeagueID, LeagueName) VALUES (1, ?)" with its name as the one parameter.
    void run()
    {
        platform::RecordSet rs;
        rs.open(QStringLiteral("INSERT INTO ") + table_ + QStringLiteral(" (") + columns_.join(QStringLiteral(", "))
                    + QStringLiteral(") VALUES (") + values_.join(QStringLiteral(", ")) + QLatin1Char(')'),
                &connection_, params_);
    }

private:
    // Every adding method ends here, so columns_ and values_ grow in step and stay paired by
    // position. The value enters the SQL unescaped: callers pass digits, a quoted date, "?" or
    // NULL, never raw text.
    Insert& literal(const char* column, const QString& value)
    {
        columns_ << QString::fromLatin1(column);
        values_ << value;
        return *this;
    }

    QString table_;
    platform::Connection& connection_;
    QStringList columns_;
    QStringList values_;
    QVariantList params_;
};

// The schema declares no foreign keys, so the database doesn't check that the LeagueID and TeamID
// values written here refer to existing rows; the plan has to be consistent by itself.
void writeTeams(const DemoPlan& plan, platform::Connection& c)
{
    for (const LeagueRow& l : plan.leagues)
        Insert("Leagues", c).num("LeagueID", l.LeagueID).text("LeagueName", l.LeagueName).run();
    for (const TeamRow& t : plan.teams)
        Insert("Teams", c)
            .num("TeamID", t.TeamID).num("LeagueID", t.LeagueID).text("CityName", t.CityName).text("TeamName", t.TeamName)
            .num("TeamSeasonWins", t.TeamSeasonWins).num("TeamSeasonLosses", t.TeamSeasonLosses)
            .num("TeamCareerWins", t.TeamCareerWins).num("TeamCareerLosses", t.TeamCareerLosses)
            .run();
    for (const OwnerRow& o : plan.owners)
        Insert("Owners", c)
            .num("OwnerID", o.OwnerID).num("TeamID", o.TeamID).text("OwnerName", o.OwnerName)
            .num("OwnerCareerWins", o.OwnerCareerWins).num("OwnerCareerLosses", o.OwnerCareerLosses)
            .num("Tempo", o.Tempo).num("AheadPts", o.AheadPts).num("Decrease3", o.Decrease3)
            .num("BehindPts", o.BehindPts).num("Increase3", o.Increase3)
            .text("RosterUpdate", o.RosterUpdate).num("RosterUpdateValue", o.RosterUpdateValue)
            .run();
    // TeamID is the primary key of Coaches, so a team can have one coach row at most, while the
    // same CoachID may appear for several teams.
    for (const CoachRow& co : plan.coaches)
        Insert("Coaches", c).num("CoachID", co.CoachID).num("TeamID", co.TeamID).run();
}

void writePlayers(const DemoPlan& plan, platform::Connection& c)
{
    for (const PlayerRow& p : plan.players)
        Insert("Players", c)
            .num("PlayerID", p.PlayerID).num("TeamID", p.TeamID).text("PlayerName", p.PlayerName)
            .num("PlayerCurrPos", p.PlayerCurrPos).num("DefensiveMatchup", p.DefensiveMatchup)
            .num("MinToPlay", p.MinToPlay).num("PlayerShotAttempts", p.PlayerShotAttempts)
            .num("Shot3Attempts", p.Shot3Attempts).real("PlayerShotRating", p.PlayerShotRating)
            .real("Player3Rating", p.Player3Rating).real("PlayerFTRating", p.PlayerFTRating)
            .real("PlayerReboundRating", p.PlayerReboundRating)
            .real("PlayerBallHandlingRating", p.PlayerBallHandlingRating)
            .real("PlayerDefensiveRating", p.PlayerDefensiveRating).real("Fatigue", p.Fatigue)
            .real("Health", p.Health).num("PlayerHeight", p.PlayerHeight).num("JerseyNumber", p.JerseyNumber)
            .text("College", p.College)
            .run();
}

void writeSquads(const DemoPlan& plan, platform::Connection& c)
{
    // Both tables have the same columns, so one loop serves them. The pairs hold pointers to the
    // plan's lists, which avoids copying the rows.
    for (const auto& [table, rows] : {std::pair{"allstars", &plan.allstars}, std::pair{"rookies", &plan.rookies}})
        for (const SquadRow& s : *rows)
            Insert(table, c).num("playerid", s.playerid).num("SeasonID", s.SeasonID).num("ConfID", s.ConfID)
                .num("CurrPos", s.CurrPos).run();
    for (const OlympicRow& o : plan.olympicRoster)
        Insert("OlympicRoster", c)
            .num("playerid", o.playerid).num("TeamID", o.TeamID).num("CurrPos", o.CurrPos).num("DefPos", o.DefPos)
            .num("ShotAttempt", o.ShotAttempt).num("Shot3Attempt", o.Shot3Attempt)
            .run();
    // The key is GameID, teamid and playerid together: a player may recur in other games' lineups,
    // but not twice in the same one.
    for (const ScrimmageRow& s : plan.scrimmageLineups)
        Insert("scrimmagelineups", c)
            .num("playerid", s.playerid).num("teamid", s.teamid).num("GameID", s.GameID)
            .num("PlayerCurrPos", s.PlayerCurrPos).num("DefensiveMatchup", s.DefensiveMatchup)
            .num("MinToPlay", s.MinToPlay).num("ShotAttempts", s.ShotAttempts).num("Shot3Attempts", s.Shot3Attempts)
            .run();
}

void writeGames(const DemoPlan& plan, platform::Connection& c)
{
    for (const GameRow& g : plan.games) {
        const auto& h = g.HomeQuarters;
        const auto& v = g.VisitingQuarters;
        // The quarter scores are stored by index, 0 to 3 for Q1 to Q4. NumOT and both overtime
        // scores are fixed at 0, so every planned game is recorded as finished in regulation.
        Insert("Schedule", c)
            .num("GameID", g.GameID).num("LeagueID", g.LeagueID).num("Season", g.Season).date("GameDate", g.GameDate)
            .text("GameType", g.GameType).num("HomeTeamID", g.HomeTeamID).num("VisitingTeamID", g.VisitingTeamID)
            .num("HomeTeamScore", g.HomeTeamScore).num("VisitingTeamScore", g.VisitingTeamScore).num("NumOT", 0)
            .num("Q1Score", h[0]).num("Q2Score", h[1]).num("Q3Score", h[2]).num("Q4Score", h[3]).num("OTScore", 0)
            .num("Q1VScore", v[0]).num("Q2VScore", v[1]).num("Q3VScore", v[2]).num("Q4VScore", v[3]).num("OTVScore", 0)
            .num("pogID", g.pogID)
            .run();
    }
    // Columns are named here, so the chain's order need not follow the table's. "TO" carries its
    // own double quotes because it is a reserved word and the builder adds none. BoxScores has no
    // primary key, so repeated rows would be accepted.
    for (const BoxScoreRow& b : plan.boxScores)
        Insert("BoxScores", c)
            .num("GameID", b.GameID).num("TeamID", b.TeamID).num("PlayerID", b.PlayerID).num("Seconds", b.Seconds)
            .text("Position", b.Position).num("FGA", b.FGA).num("FGM", b.FGM).num("FG3a", b.FG3a).num("FG3m", b.FG3m)
            .num("FTA", b.FTA).num("FTM", b.FTM).num("Reb", b.Reb).num("ORebounds", b.ORebounds).num("\"TO\"", b.TO)
            .num("Assist", b.Assist).num("Fouls", b.Fouls).num("Blocks", b.Blocks).num("Steals", b.Steals)
            .text("GType", b.GType).num("SeasonID", b.SeasonID).num("Matchup", b.Matchup).num("LeagueID", b.LeagueID)
            .num("DefFGA", b.DefFGA).num("DefFGM", b.DefFGM).num("DefFG3a", b.DefFG3a).num("DefFG3m", b.DefFG3m)
            .num("Starter", b.Starter).num("PlusMinus", b.PlusMinus)
            .run();
}

} // namespace

void WritePlan(const DemoPlan& plan, platform::Connection& connection)
{
    writeTeams(plan, connection);
    writePlayers(plan, connection);
    writeGames(plan, connection);
    writeSquads(plan, connection);
}

} // namespace demo
