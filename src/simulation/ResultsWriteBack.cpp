/*
 * Saves a finished game to the database: the scores in Schedule, a BoxScores row for each player
 * who had playing time, and, for season games, the win-loss totals in Teams and Owners.
 * WriteResultsToDatabase is the outer layer, which owns the transaction, the copy of Health and
 * the messages; WriteResults does the writing inside it and reports trouble by throwing. The
 * Schedule update comes first because it also tests whether the game is still unplayed, so nothing
 * else is written when it matches no row. Team index 1 is the visiting side and 2 the home side
 * throughout.
 */
#include "simulation/GameEnd.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"

#include <QLatin1StringView>
#include <cstring>

namespace game_end {

namespace {

using platform::numberText;

// The Schedule row's scores; the overtime columns only after overtime, so a
// game decided in regulation leaves them as they were. The figures are bound,
// so each of the two forms stays prepared from game to game.
QString scheduleUpdate(const GameState& s, const Module1State& m, QVariantList& values)
{
    const auto& pp = s.PeriodPoints;
    const bool ot = s.InOvertime;
    // The values go in by position, so each piece of SQL added below must be matched by its values
    // in the same order.
    values = {int(s.Score[2]), int(s.Score[1])};
    QString sql = QStringLiteral("Update Schedule SET HomeTeamScore = ? , VisitingTeamScore = ?");
    if (ot) {
        sql += QStringLiteral(" , NumOT = ?");
        values << int(s.Period);
    }
    sql += QStringLiteral(", Q1Score=?, Q2Score=?, Q3Score=?, Q4Score=?");
    values << int(pp[2][1]) << int(pp[2][2]) << int(pp[2][3]) << int(pp[2][4]);
    if (ot) {
        sql += QStringLiteral(", OTScore=?");
        // Entry 5 of a team's period points is overtime, after the quarters in 1 to 4.
        values << int(pp[2][5]);
    }
    sql += QStringLiteral(", Q1VScore=?, Q2VScore=?, Q3VScore=?, Q4VScore=?");
    values << int(pp[1][1]) << int(pp[1][2]) << int(pp[1][3]) << int(pp[1][4]);
    if (ot) {
        sql += QStringLiteral(", OTVScore=?");
        values << int(pp[1][5]);
    }
    // GameID belongs to the last placeholder, the one in the WHERE clause, so it is appended after
    // every score.
    values << int(m.GameID);
    // Only while the game is unplayed: of two copies of the program that
    // write the same game, the second finds the first's result (a writer
    // kept waiting by the first one's lock reads the row as it was
    // committed) and writes nothing.
    return sql + QStringLiteral(" Where GameID = ? AND HomeTeamScore = 0");
}

// The game's result is in Schedule already: another copy of the program wrote it.
class AlreadyPlayed : public platform::RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// Called once the update has matched no row, and always throws. The two exception types let
// WriteResultsToDatabase tell a game saved earlier from a row that is gone.
[[noreturn]] void scheduleRowNotUpdated(const Module1State& m, platform::Connection& connection)
{
    const QString game = numberText(m.GameID);
    platform::RecordSet rs;
    // This asks without the score condition: a row found here must have failed on HomeTeamScore =
    // 0, while no row means the GameID itself is missing.
    rs.open(QStringLiteral("Select HomeTeamScore from Schedule where GameID = ?"), &connection, {int(m.GameID)});
    if (rs.recordCount() > 0)
        throw AlreadyPlayed(platform::err::NoCurrentRow, QStringLiteral("the game was already played (its row in Schedule, GameID ")
                                                             + game + QStringLiteral(", already holds a result)."));
    throw platform::RuntimeError(platform::err::NoCurrentRow,
                                 QStringLiteral("The game's row in Schedule (GameID ") + game + QStringLiteral(") no longer exists."));
}

// One BoxScores row: 28 values in the table's column order, all bound, so
// that one prepared statement writes every row of every game.
void insertBoxScore(const GameState& s, const Module1State& m, int t, int slot, const QString& code,
                    platform::Connection& connection)
{
    // Built once, on the first call: one placeholder here and 27 from the loop. The count must
    // equal the length of the values list below.
    static const QString Insert = [] {
        QString sql = QStringLiteral("INSERT INTO BoxScores VALUES (?");
        for (int i = 1; i < 28; ++i)
            sql += QStringLiteral(", ?");
        return sql + QLatin1Char(')');
    }();
    const auto v = [&](const GameState::PlayerTable& table) { return QVariant(int(table[t][slot])); };
    const QString& position = m.PlayerPos[t][slot];
    // A label with a "b" marks a backup: "bPG" stores 0 in the starter column, "PG" stores 1.
    const bool starter = !position.contains(QLatin1Char('b'));
    // The INSERT names no columns, so moving an entry here would put its figure in another column
    // without any complaint from the code.
    const QVariantList values = {
        QVariant(int(m.GameID)), QVariant(int(t == 1 ? m.VisitingTeamID : m.HomeTeamID)), QVariant(int(m.PlayerID[t][slot])),
        v(s.SecondsPlayed), position, v(s.TwoPointAttempts), v(s.TwoPointMade), v(s.ThreePointAttempts),
        v(s.ThreePointMade), v(s.FreeThrowAttempts), v(s.FreeThrowsMade), v(s.DefensiveRebounds), v(s.OffensiveRebounds),
        v(s.Turnovers), v(s.Assists), v(s.PersonalFouls), v(s.Blocks), v(s.Steals), code,
        QVariant(int(m.SeasonID)), QVariant(int(m.MatchupSlot[t][slot])), QVariant(int(m.LeagueID)), v(s.DefTwoPointAttempts),
        v(s.DefTwoPointMade), v(s.DefThreePointAttempts), v(s.DefThreePointMade), QVariant(starter ? 1 : 0),
        v(s.PlusMinus)};
    platform::RecordSet rs;
    rs.open(Insert, &connection, values);
}

// Finds out which half of the join in countRecord came up empty, so that the message names the
// table that lacks the row.
[[noreturn]] void missingOwner(std::int16_t teamId, platform::Connection& connection)
{
    platform::RecordSet rs;
    rs.open(QStringLiteral("Select * from Teams where TeamID = ") + numberText(teamId), &connection);
    const QString what = rs.recordCount() == 0 ? QStringLiteral(" has no row in Teams") : QStringLiteral(" has no row in Owners");
    throw platform::RuntimeError(platform::err::NoCurrentRow, QStringLiteral("The team with TeamID ") + numberText(teamId)
                                                                  + what + QStringLiteral(", so its record cannot be counted."));
}

// A "Season" game counts in the records of the team and its owner.
void countRecord(std::int16_t teamId, bool won, platform::Connection& connection)
{
    const QString id = numberText(teamId);
    platform::RecordSet rs;
    // The join yields a row only if the team is in both tables, so one empty result covers a
    // missing team and a missing owner.
    rs.open(QStringLiteral("Select * from Teams, Owners where Owners.TeamID = Teams.TeamID AND Teams.TeamID = ") + id,
            &connection);
    if (rs.recordCount() == 0)
        missingOwner(teamId, connection);
    rs.moveFirst();
    const auto read = [&rs](const char* column) { return static_cast<long long>(rs[QLatin1String(column)].toInt32()); };
    long long seasonWins = read("TeamSeasonWins"), careerWins = read("TeamCareerWins"), ownerWins = read("OwnerCareerWins");
    long long seasonLosses = read("TeamSeasonLosses"), careerLosses = read("TeamCareerLosses"),
              ownerLosses = read("OwnerCareerLosses");
    // All six totals are in local variables by now, so the record set can be reused for the two
    // updates.
    rs.close();
    if (won) {
        ++seasonWins;
        ++careerWins;
        ++ownerWins;
    } else {
        ++seasonLosses;
        ++careerLosses;
        ++ownerLosses;
    }
    rs.open(QStringLiteral("Update Teams set TeamSeasonWins = ?, TeamSeasonLosses = ?, TeamCareerWins = ?, "
                           "TeamCareerLosses = ? WHERE TeamID = ?"),
            &connection,
            {int(seasonWins), int(seasonLosses), int(careerWins), int(careerLosses), int(teamId)});
    rs.open(QStringLiteral("Update Owners set OwnerCareerWins = ?, OwnerCareerLosses = ? WHERE Owners.TeamID = ?"),
            &connection, {int(ownerWins), int(ownerLosses), int(teamId)});
}

} // namespace

// Turns a Schedule game type into the short code stored with each box score. The match is exact:
// "Playoffs" gives "P", while "Olympics" gives "OL" normally but falls through to "O" when allStar
// is set.
QString GameTypeCode(const QString& gameType, bool allStar)
{
    static const char* const Codes[][2] = {
        {"Season", "S"},     {"Playoffs", "P"}, {"Consolation", "C"}, {"Exhibition", "E"},  {"All-Star", "A"},
        {"Rookie", "R"},     {"Chicago", "CH"}, {"Phoenix", "PH"},    {"Portsmouth", "PM"}, {"Tourney", "T"},
        {"Olympics", "OL"},
    };
    for (const auto& [type, code] : Codes) {
        // Olympic games are never played on frmAllStar.
        if (allStar && std::strcmp(type, "Olympics") == 0)
            continue;
        if (gameType == QLatin1StringView(type))
            return QString::fromLatin1(code);
    }
    // "All-Star Game" is among them: its rows carry "O".
    return QStringLiteral("O");
}

// Expects a transaction already begun by the caller, since an exception midway leaves earlier rows
// written until they are rolled back.
void WriteResults(GameState& s, Module1State& m, bool allStar, platform::Connection& connection)
{
    platform::RecordSet rs;
    QVariantList scores;
    const QString update = scheduleUpdate(s, m, scores);
    rs.open(update, &connection, scores);
    // This call never returns, so a game that is already saved gets no second set of box scores
    // and is not counted twice in the records.
    if (rs.rowsAffected() == 0)
        scheduleRowNotUpdated(m, connection);

    const QString reread = QStringLiteral("Select * from Schedule where GameID = ?");
    // The last index, inclusive: 15 slots a team for an all-star game, otherwise 10.
    const int lastSlot = allStar ? 14 : 9;
    for (int t = 1; t <= 2; ++t) {
        for (int slot = 0; slot <= lastSlot; ++slot) {
            rs.open(reread, &connection, {int(m.GameID)});
            rs.moveFirst();
            // Kept in the game state because the test after the loops uses it to decide whether
            // the records count.
            s.CurrentGameType = rs[QStringLiteral("GameType")].text();
            if (s.SecondsPlayed[t][slot] > 0)
                insertBoxScore(s, m, t, slot, GameTypeCode(s.CurrentGameType, allStar), connection);
        }
        if (!allStar)
            UpdatePlayerCondition(t, s, m, connection);
    }

    if (allStar || s.CurrentGameType != QLatin1StringView("Season"))
        return;
    // Each side is judged from its own point of view: at home 101, visitors 99, the first call
    // adds a win and the second a loss.
    countRecord(m.HomeTeamID, s.Score[2] > s.Score[1], connection);
    countRecord(m.VisitingTeamID, s.Score[1] > s.Score[2], connection);
}

// Returns true only after the commit. Database failures are reported to the user and give false;
// any other exception is passed on after the undo.
bool WriteResultsToDatabase(GameState& s, Module1State& m, bool allStar)
{
    // A rollback reaches only the database, so Health is copied before the write begins and put
    // back by undo.
    double healthBefore[Module1State::Teams][Module1State::Slots];
    std::memcpy(healthBefore, m.Health, sizeof healthBefore);
    // Nothing of a failed write stays, in the database or in memory.
    const auto undo = [&] {
        // The connection can be null here if opening it was what failed.
        if (platform::Connection* connection = DbConnection())
            connection->rollbackTransaction();
        std::memcpy(m.Health, healthBefore, sizeof healthBefore);
    };
    try {
        OpenDbConnection();
        platform::Connection& connection = *DbConnection();
        connection.beginTransaction();
        WriteResults(s, m, allStar, connection);
        connection.commitTransaction();
        return true;
    } catch (const AlreadyPlayed& e) {
        // This handler must stand before the RuntimeError one: AlreadyPlayed derives from it, and
        // the first matching handler wins. The undo precedes the message, so the transaction is
        // not left open while the user reads it.
        undo();
        platform::MsgBox(QStringLiteral("The results of this game were not saved: ") + e.description());
        return false;
    } catch (const platform::RuntimeError& e) {
        undo();
        platform::MsgBox(QStringLiteral("The results of this game were not saved and the game stays unplayed: ")
                         + platform::failureText(e));
        return false;
    } catch (...) {
        undo();
        throw;
    }
}

} // namespace game_end
