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
// game decided in regulation leaves them as they were.
QString scheduleUpdate(const GameState& s, const Module1State& m)
{
    const auto& pp = s.PeriodPoints;
    const bool ot = s.InOvertime;
    QString sql = QStringLiteral("Update Schedule SET HomeTeamScore = ") + numberText(s.Score[2])
        + QStringLiteral(" , VisitingTeamScore = ") + numberText(s.Score[1]);
    if (ot)
        sql += QStringLiteral(" , NumOT = ") + numberText(s.Period);
    sql += QStringLiteral(", Q1Score=") + numberText(pp[2][1]) + QStringLiteral(", Q2Score=") + numberText(pp[2][2])
        + QStringLiteral(", Q3Score=") + numberText(pp[2][3]) + QStringLiteral(", Q4Score=") + numberText(pp[2][4]);
    if (ot)
        sql += QStringLiteral(", OTScore=") + numberText(pp[2][5]);
    sql += QStringLiteral(", Q1VScore=") + numberText(pp[1][1]) + QStringLiteral(", Q2VScore=") + numberText(pp[1][2])
        + QStringLiteral(", Q3VScore=") + numberText(pp[1][3]) + QStringLiteral(", Q4VScore=") + numberText(pp[1][4]);
    if (ot)
        sql += QStringLiteral(", OTVScore=") + numberText(pp[1][5]);
    return sql + QStringLiteral(" Where GameID = ") + numberText(m.GameID);
}

// One BoxScores row: 28 values in the table's column order, the position
// label and the game-type code as bound text.
void insertBoxScore(const GameState& s, const Module1State& m, int t, int slot, const QString& code,
                    platform::Connection& connection)
{
    const auto v = [&](const GameState::PlayerTable& table) { return numberText(table[t][slot]); };
    const QString& position = m.PlayerPos[t][slot];
    const bool starter = !position.contains(QLatin1Char('b'));
    const QStringList values = {
        numberText(m.GameID), numberText(t == 1 ? m.VisitingTeamID : m.HomeTeamID), numberText(m.PlayerID[t][slot]),
        v(s.SecondsPlayed), QStringLiteral("?"), v(s.TwoPointAttempts), v(s.TwoPointMade), v(s.ThreePointAttempts),
        v(s.ThreePointMade), v(s.FreeThrowAttempts), v(s.FreeThrowsMade), v(s.DefensiveRebounds), v(s.OffensiveRebounds),
        v(s.Turnovers), v(s.Assists), v(s.PersonalFouls), v(s.Blocks), v(s.Steals), QStringLiteral("?"),
        numberText(m.SeasonID), numberText(m.MatchupSlot[t][slot]), numberText(m.LeagueID), v(s.DefTwoPointAttempts),
        v(s.DefTwoPointMade), v(s.DefThreePointAttempts), v(s.DefThreePointMade), numberText(starter ? 1 : 0),
        v(s.PlusMinus)};
    platform::RecordSet rs;
    rs.open(QStringLiteral("INSERT INTO BoxScores VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')'),
            &connection, {position, code});
}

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
    rs.open(QStringLiteral("Select * from Teams, Owners where Owners.TeamID = Teams.TeamID AND Teams.TeamID = ") + id,
            &connection);
    if (rs.recordCount() == 0)
        missingOwner(teamId, connection);
    rs.moveFirst();
    const auto read = [&rs](const char* column) { return static_cast<long long>(rs[QLatin1String(column)].toInt32()); };
    long long seasonWins = read("TeamSeasonWins"), careerWins = read("TeamCareerWins"), ownerWins = read("OwnerCareerWins");
    long long seasonLosses = read("TeamSeasonLosses"), careerLosses = read("TeamCareerLosses"),
              ownerLosses = read("OwnerCareerLosses");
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
    rs.open(QStringLiteral("Update Teams set TeamSeasonWins = ") + numberText(seasonWins)
                + QStringLiteral(", TeamSeasonLosses = ") + numberText(seasonLosses) + QStringLiteral(", TeamCareerWins = ")
                + numberText(careerWins) + QStringLiteral(", TeamCareerLosses = ") + numberText(careerLosses)
                + QStringLiteral(" WHERE TeamID = ") + id,
            &connection);
    rs.open(QStringLiteral("Update Owners set OwnerCareerWins = ") + numberText(ownerWins)
                + QStringLiteral(", OwnerCareerLosses = ") + numberText(ownerLosses)
                + QStringLiteral(" WHERE Owners.TeamID = ") + id,
            &connection);
}

} // namespace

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

void WriteResults(GameState& s, Module1State& m, bool allStar, platform::Connection& connection)
{
    platform::RecordSet rs;
    rs.open(scheduleUpdate(s, m), &connection);
    if (rs.rowsAffected() == 0)
        throw platform::RuntimeError(platform::err::NoCurrentRow, QStringLiteral("The game's row in Schedule (GameID ")
                                                                      + numberText(m.GameID)
                                                                      + QStringLiteral(") no longer exists."));

    const QString reread = QStringLiteral("Select * from Schedule where GameID = ") + numberText(m.GameID);
    const int lastSlot = allStar ? 14 : 9;
    for (int t = 1; t <= 2; ++t) {
        for (int slot = 0; slot <= lastSlot; ++slot) {
            rs.open(reread, &connection);
            rs.moveFirst();
            s.CurrentGameType = rs[QStringLiteral("GameType")].text();
            if (s.SecondsPlayed[t][slot] > 0)
                insertBoxScore(s, m, t, slot, GameTypeCode(s.CurrentGameType, allStar), connection);
        }
        if (!allStar)
            UpdatePlayerCondition(t, s, m, connection);
    }

    if (allStar || s.CurrentGameType != QLatin1StringView("Season"))
        return;
    countRecord(m.HomeTeamID, s.Score[2] > s.Score[1], connection);
    countRecord(m.VisitingTeamID, s.Score[1] > s.Score[2], connection);
}

bool WriteResultsToDatabase(GameState& s, Module1State& m, bool allStar)
{
    double healthBefore[Module1State::Teams][Module1State::Slots];
    std::memcpy(healthBefore, m.Health, sizeof healthBefore);
    // Nothing of a failed write stays, in the database or in memory.
    const auto undo = [&] {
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
