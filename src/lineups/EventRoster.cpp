/*
 * Loads a special event's squad into the line-up grid and the shared per-player tables in Module1.
 * AllStarRoster and OlympicRoster describe a load as data (statement, row count, source columns),
 * and LoadEventRoster carries it out through an EventRosterReader. The reader goes over the same
 * record set twice: the first pass takes names, ratings, minutes, positions and match-ups, the
 * second player ids, condition and the shooting plan. A runtime error in either pass ends the load
 * with a message and false.
 */
#include "lineups/EventRoster.h"

#include "lineups/PositionLabels.h"
#include "lineups/RosterFields.h"
#include "platform/Conversions.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"

namespace lineups {

namespace {

// A team that plays an "All-Star Game" without being one of its conferences.
constexpr int NoConferenceError = 5;

const QString AllStarGame = QStringLiteral("All-Star Game");
const QString Scrimmage = QStringLiteral("Scrimmage");

class EventRosterReader {
public:
    EventRosterReader(const EventRoster& roster, ScreenVariables& vars, LineupGrid& grid, platform::RecordSet& rs)
        : roster_(roster), t_(roster.team), vars_(vars), grid_(grid), rs_(rs)
    {
    }

    // No test for the end of the rows: a squad short of its rows fails on
    // the first row that is not there.
    void firstPass()
    {
        rs_.moveFirst();
        for (int r = 0; r < roster_.rows; ++r) {
            readGridRow(r);
            rs_.moveNext();
        }
    }

    void secondPass()
    {
        // The first pass has left the record set behind its last row read, so the second has to go
        // back to the start for row r to be the same player in both.
        rs_.moveFirst();
        for (int r = 0; r < roster_.rows; ++r) {
            fillSlot(r);
            rs_.moveNext();
        }
    }

private:
    bool allStar() const { return roster_.family == EventRoster::Family::AllStar; }
    QString text(const char* name) const { return rs_[QString::fromLatin1(name)].text(); }
    // Picks the saved line-up's value over the player's own, field by field. With own "pMin" and
    // saved "sMin", a row whose sMin is NULL yields pMin, while a saved 0 is not NULL and is
    // taken. An empty saved name skips the look-up altogether.
    platform::Field value(const ValueSource& source) const
    {
        if (!source.saved.isEmpty()) {
            platform::Field saved = rs_[source.saved];
            if (!saved.isNull())
                return saved;
        }
        return rs_[source.own];
    }

    void readGridRow(int r)
    {
        auto& m = Module1;
        GridRow& row = grid_.rows.at(static_cast<std::size_t>(r));
        row.name = text("PlayerName");
        row.fatigue = QStringLiteral("100");
        ReadRatings(rs_, t_, r, row);

        // Fifteen rows of 16 minutes make 240, the total FrmLineup::onLoad asks for, so a fully
        // read all-star squad meets the minutes test.
        row.minutes = allStar() ? QStringLiteral("16") : value(roster_.minutes).text();
        // Adds to what TotMin already holds, so the caller must pass in freshly reset
        // ScreenVariables for each load.
        vars_.TotMin = platform::toInt16(static_cast<double>(vars_.TotMin) + platform::toInt16(row.minutes));
        // The store takes the minutes as a byte: a value it could not take
        // fails here, with the rest of an unreadable roster.
        platform::toByte(row.minutes);

        m.College[t_][r] = CollegeText(rs_[QStringLiteral("College")]);
        m.JerseyNumber[t_][r] = JerseyNumberOf(rs_[QStringLiteral("JerseyNumber")]);
        const std::optional<double> code = CodeOf(value(roster_.position));
        // Only the first five rows carry a match-up of their own; readMatchup also fills the slots
        // of the players behind them.
        if (r < 5)
            readMatchup(r, row);
        // A code without a label leaves the row's position as it was, and PositionChanged is not
        // run for it.
        const QString label = SquadPositionLabel(code);
        if (!label.isEmpty()) {
            row.pos = label;
            PositionChanged(grid_, r);
        }
    }

    void readMatchup(int r, GridRow& row)
    {
        auto& m = Module1;
        if (allStar()) {
            // Each starter guards the opposing player of his own slot.
            for (int s = r; s < roster_.rows; s += 5)
                m.MatchupSlot[t_][s] = static_cast<std::uint8_t>(r);
            row.matchup = RowOwnLabel(r);
            return;
        }
        const double code = value(roster_.matchup).toDouble();
        // Match-up codes count from 1 and slots from 0: code 3 becomes slot 2. It goes to the
        // starter and to the slot five further on, so r = 4 reaches slot 9, the last of the ten
        // rows.
        const std::uint8_t slot = platform::toByte(code - 1);
        m.MatchupSlot[t_][r] = slot;
        m.MatchupSlot[t_][r + 5] = slot;
        const QString label = MatchupLabel(code);
        if (!label.isEmpty())
            row.matchup = label;
    }

    void fillSlot(int r)
    {
        auto& m = Module1;
        GridRow& row = grid_.rows.at(static_cast<std::size_t>(r));
        m.PlayerID[t_][r] = rs_[QStringLiteral("PlayerID")].toInt16();
        // The all-star family takes fatigue and health from the row but a fixed shot share; the
        // Olympic family does the reverse.
        if (allStar()) {
            row.shots = QStringLiteral("20");
            m.Fatigue[t_][r] = rs_[QStringLiteral("Fatigue")].toDouble();
            m.Health[t_][r] = rs_[QStringLiteral("Health")].toDouble();
        } else {
            // Rested and healthy for these games, whatever the database holds.
            m.Fatigue[t_][r] = 100.0;
            m.Health[t_][r] = 100.0;
            row.shots = value(roster_.shotShare).text();
        }
        m.Shot3Attempts[t_][r] = value(roster_.shot3).toByte();
        m.PlayerHeight[t_][r] = rs_[QStringLiteral("PlayerHeight")].toInt16();
    }

    const EventRoster& roster_;
    int t_;
    ScreenVariables& vars_;
    LineupGrid& grid_;
    platform::RecordSet& rs_;
};

} // namespace

// Only the All-Star Game branch can come back empty. AllStarRoster turns that into noSquad instead
// of building a statement; any other game type gets conference 1 or 2.
std::optional<int> SquadConference(const QString& gameType, std::int16_t teamId)
{
    if (gameType != AllStarGame)
        return teamId == 61 ? 1 : 2;
    switch (teamId) {
    case 33: return 1;
    case 34: return 2;
    case 133: return 3;
    case 134: return 4;
    default: return std::nullopt;
    }
}

// The order by CurrPos is part of the result: the reader makes row r of the answer slot r, and
// treats the first five as the starters.
QString SquadQuery(const QString& gameType, int seasonId, int conference)
{
    const QString where = QStringLiteral(" AND SeasonID=") + platform::numberText(seasonId) + QStringLiteral(" AND ConfID = ")
        + platform::numberText(conference) + QStringLiteral(" ORDER BY CurrPos");
    if (gameType == AllStarGame)
        return QStringLiteral("Select * from players, allstars where players.playerid=allstars.playerid") + where;
    return QStringLiteral("Select * from players, rookies where Players.PlayerID = rookies.playerid") + where;
}

QString OlympicQuery(const QString& gameType, std::int16_t teamId, std::int32_t gameId)
{
    const QString team = platform::numberText(teamId);
    // Outside a scrimmage the statement has no saved line-up to join, so OlympicRoster names plain
    // columns for it. The scrimmage statement gives the columns both tables share a p or s prefix.
    // Its game id stands in the join condition rather than in WHERE, so a player without a saved
    // row for this game still comes back, with NULL in the s columns.
    if (gameType != Scrimmage)
        return QStringLiteral("Select * from players, OlympicRoster where Players.PlayerID = OlympicRoster.playerid"
                              " AND OlympicRoster.TeamID = ")
            + team + QStringLiteral(" ORDER BY CurrPos");
    // The players with a saved position for this game first, in that order,
    // then the others by their own position. Written out rather than left to
    // where a server sorts NULLs, which differs between servers.
    return QStringLiteral("Select p.PlayerID, PlayerName, PlayerShotRating, Player3Rating, PlayerFTRating, PlayerDefensiveRating, "
                          "PlayerReboundRating, College, JerseyNumber, PlayerHeight, PlayerBallHandlingRating, "
                          "p.PlayerCurrPos as pCurrPos, s.PlayerCurrPos as sCurrPos, p.DefensiveMatchup as pDefMatch, "
                          "s.DefensiveMatchup as sDefMatch, p.MinToPlay as pMin, s.MinToPlay as sMin, PlayerShotAttempts, "
                          "ShotAttempts, p.Shot3Attempts as pShot3, s.Shot3Attempts as sShot3 "
                          "from players p left join scrimmagelineups s on (p.playerid=s.playerid AND s.teamid = p.teamid And GameID = ")
        + platform::numberText(gameId) + QStringLiteral(") WHERE p.teamid = ") + team
        + QStringLiteral(" ORDER BY CASE WHEN s.PlayerCurrPos IS NULL THEN 1 ELSE 0 END, s.PlayerCurrPos, p.PlayerCurrPos, p.PlayerID");
}

// Minutes, match-up and shot share keep empty sources here, because the reader uses fixed values
// for this family and never looks those sources up. A reader change that does so must fill them in
// first.
EventRoster AllStarRoster(int team, std::int16_t teamId, const QString& teamName)
{
    EventRoster roster;
    roster.family = EventRoster::Family::AllStar;
    roster.team = team;
    roster.teamName = teamName;
    roster.rows = 15;
    roster.position = {QStringLiteral("CurrPos"), {}};
    roster.shot3 = {QStringLiteral("Shot3Attempts"), {}};
    // Exactly one of statement and noSquad is set; LoadEventRoster tests noSquad before it opens
    // the statement.
    if (const auto conference = SquadConference(Module1.GameType, teamId))
        roster.statement = SquadQuery(Module1.GameType, Module1.SeasonID, *conference);
    else
        roster.noSquad = platform::RuntimeError(
            NoConferenceError, QStringLiteral("Team ") + platform::numberText(teamId)
                                   + QStringLiteral(" has no all-star conference (the All-Star Game teams are 33, 34, 133 and 134)."));
    return roster;
}

EventRoster OlympicRoster(int team, std::int16_t teamId, const QString& teamName)
{
    EventRoster roster;
    roster.family = EventRoster::Family::Olympic;
    roster.team = team;
    roster.teamName = teamName;
    roster.rows = 10;
    roster.statement = OlympicQuery(Module1.GameType, teamId, Module1.GameID);
    // The names in this branch must match the aliases in the scrimmage statement of OlympicQuery,
    // so change both together.
    if (Module1.GameType == Scrimmage) {
        roster.minutes = {QStringLiteral("pMin"), QStringLiteral("sMin")};
        roster.position = {QStringLiteral("pCurrPos"), QStringLiteral("sCurrPos")};
        roster.matchup = {QStringLiteral("pDefMatch"), QStringLiteral("sDefMatch")};
        roster.shotShare = {QStringLiteral("PlayerShotAttempts"), QStringLiteral("ShotAttempts")};
        roster.shot3 = {QStringLiteral("pShot3"), QStringLiteral("sShot3")};
    } else {
        roster.minutes = {QStringLiteral("MinToPlay"), {}};
        roster.position = {QStringLiteral("CurrPos"), {}};
        roster.matchup = {QStringLiteral("DefPos"), {}};
        roster.shotShare = {QStringLiteral("ShotAttempt"), {}};
        roster.shot3 = {QStringLiteral("Shot3Attempt"), {}};
    }
    return roster;
}

bool LoadEventRoster(const EventRoster& roster, ScreenVariables& vars, LineupGrid& grid)
{
    OpenDbConnection();
    // Done before the noSquad test, so a team without a squad has its slots cleared too.
    ClearTeamSlots(roster.team);
    if (roster.noSquad) {
        platform::MsgBox(RosterErrorText(roster.rows, roster.teamName, *roster.noSquad));
        return false;
    }
    platform::RecordSet rs;
    rs.open(roster.statement, DbConnection());

    EventRosterReader reader(roster, vars, grid, rs);
    try {
        reader.firstPass();
        reader.secondPass();
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(RosterErrorText(roster.rows, roster.teamName, e));
        return false;
    }
    // Reached only after both passes have succeeded; a failed load does not write the total into
    // the grid.
    grid.numMin = platform::numberText(vars.TotMin);
    return true;
}

} // namespace lineups
