/*
 * Turns what the start screen shows into the values a game runs on: league names into ids, game
 * texts into numbers and back, game types into screen names. These conversions touch no shared
 * state. Reading the coaching settings does: it queries through DbConnection and fills one team's
 * entries in Module1. When the joined query finds no row, further queries on the same connection
 * work out which table lacks one, and the answer travels in the thrown RuntimeError.
 */
#include "selection/GameSelection.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "shared/Module1.h"
#include "shared/ScreenNames.h"

#include <QRegularExpression>

namespace selection {

std::uint8_t LeagueIdFromName(const QString& leagueName)
{
    if (leagueName == QLatin1String("Semi-Pro League"))
        return 2;
    if (leagueName == QLatin1String("Interleague"))
        return 9;
    // An empty name or one in different case, such as "interleague", also ends here.
    return 1;
}

QString GameItemText(long long season, long long gameId)
{
    // ParseGameItem searches for these same words, so a change of wording has to be made in both.
    return QStringLiteral("Season #") + platform::numberText(season) + QStringLiteral(" Game #") + platform::numberText(gameId);
}

bool ParseGameItem(const QString& text, std::uint8_t& seasonId, std::int32_t& gameId)
{
    // The season lies between "Season #" and the first "Game", less the blank
    // before it; the game id runs from "Game #" to the end.
    const qsizetype seasonMark = text.indexOf(QLatin1String("Season #"));
    const qsizetype gameWord = text.indexOf(QLatin1String("Game"));
    const qsizetype gameMark = text.indexOf(QLatin1String("Game #"));
    if (seasonMark < 0 || gameWord < 0 || gameMark < 0)
        return false;
    // "Season #" has 8 characters. In "Season #12 Game #345" the season starts at 8 and "Game" at
    // 11, so the length is 11 - 8 - 1 = 2, giving "12"; the game id starts at 11 + 6 = 17.
    const qsizetype s = seasonMark + 8;
    const qsizetype length = gameWord - s - 1;
    // "Season # Game #5" gives 9 - 8 - 1 = 0. Negative lengths must stop here too, because mid()
    // takes -1 as everything up to the end.
    if (length <= 0)
        return false;
    // Each piece is read as a whole number: blanks around its digits are
    // part of no number and go; anything else in it refuses the text.
    static const QRegularExpression digits(QStringLiteral("^ *\\d+ *$"));
    const QString seasonText = text.mid(s, length);
    const QString gameText = text.mid(gameMark + 6);
    if (!digits.match(seasonText).hasMatch() || !digits.match(gameText).hasMatch())
        return false;
    try {
        // The pattern sets no upper limit, so a conversion can still fail. Both results go into
        // locals first, so that a failing game id does not leave a new season behind in the
        // output.
        const std::uint8_t season = platform::toByte(seasonText);
        const std::int32_t game = platform::toInt32(gameText);
        seasonId = season;
        gameId = game;
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

QString VisitingLineupScreenFor(const QString& gameType)
{
    if (gameType == QLatin1String("All-Star Game") || gameType == QLatin1String("Rookie"))
        return ScreenName::frmAllStarTeamA;
    if (gameType == QLatin1String("Olympics") || gameType == QLatin1String("Scrimmage"))
        return ScreenName::frmOlympicTeamA;
    // Any other type, an empty one included, gets the ordinary team screen.
    return ScreenName::frmTeamA;
}

namespace {

// Why a team's settings row is missing, in words that tell the operator which
// row of the league database to mend.
platform::RuntimeError missingSettingsRow(int team, std::int16_t teamId, bool olympics)
{
    const QString id = platform::numberText(teamId);
    QString who = (team == 1 ? QStringLiteral("The visiting team") : QStringLiteral("The home team"));
    platform::RecordSet teams;
    // The joined query comes back empty whichever partner row is missing, so the tables are asked
    // one at a time, starting with the team itself.
    teams.open(QStringLiteral("Select * from Teams where TeamID = ") + id, DbConnection());
    if (teams.eof())
        return platform::RuntimeError(platform::err::NoCurrentRow,
                                      who + QStringLiteral(" (TeamID ") + id + QStringLiteral(") has no row in Teams"));
    // The name as far as the row has one: a NULL must not hide what is missing.
    for (const char* column : {"CityName", "TeamName"})
        if (!teams[QLatin1String(column)].isNull())
            who += QLatin1Char(' ') + teams[QLatin1String(column)].text().trimmed();
    who += QStringLiteral(" (TeamID ") + id + QLatin1Char(')');
    QString missing = QStringLiteral("has no owner's row in Owners (Owners.TeamID ") + id + QLatin1Char(')');
    if (olympics) {
        platform::RecordSet coaches;
        coaches.open(QStringLiteral("Select * from Coaches where TeamID = ") + id, DbConnection());
        if (coaches.eof()) {
            missing = QStringLiteral("has no coach's row in Coaches (Coaches.TeamID ") + id + QLatin1Char(')');
        } else {
            // The team and its coach both exist here, so the link that failed is CoachID=OwnerID;
            // the coach's id is therefore the OwnerID to look for.
            const QString coach = platform::numberText(coaches[QStringLiteral("CoachID")].toInt32());
            missing = QStringLiteral("has a coach without an owner's row in Owners (OwnerID ") + coach + QLatin1Char(')');
        }
    }
    return platform::RuntimeError(platform::err::NoCurrentRow,
                                  who + QLatin1Char(' ') + missing + QStringLiteral(", so its coaching settings cannot be read"));
}

} // namespace

// The team number indexes the Module1 tables directly, so it must be 1 or 2.
void ReadTeamSettings(int team, std::int16_t teamId, const QString& gameType)
{
    const QString id = platform::numberText(teamId);
    const bool olympics = gameType == QLatin1String("Olympics");
    const QString sql = olympics
        ? QStringLiteral("Select * from Coaches, Teams, Owners where CoachID=OwnerID AND Coaches.TeamID=Teams.TeamID AND Teams.TeamID=") + id
        : QStringLiteral("Select * from Teams, Owners where Owners.TeamID=Teams.TeamID AND Teams.TeamID=") + id;
    platform::RecordSet rs;
    rs.open(sql, DbConnection());
    if (rs.eof())
        throw missingSettingsRow(team, teamId, olympics);
    rs.moveFirst();
    std::uint8_t tempo = rs[QStringLiteral("Tempo")].toByte();
    // A stored tempo of 0 is replaced by 2, so this step never puts a 0 into Module1.Tempo.
    if (tempo == 0)
        tempo = 2;
    // For team 2 the settings go to CoachSettings[1] but to Tempo[2].
    const int c = team - 1;
    // Every column is read before the first write to Module1, so a value that fails to convert
    // leaves the team's earlier settings whole instead of half replaced.
    const std::int16_t ahead = rs[QStringLiteral("AheadPts")].toInt16();
    const std::int16_t decrease = rs[QStringLiteral("Decrease3")].toInt16();
    const std::int16_t behind = rs[QStringLiteral("BehindPts")].toInt16();
    const std::int16_t increase = rs[QStringLiteral("Increase3")].toInt16();
    const QString rosterUpdate = rs[QStringLiteral("RosterUpdate")].text();
    const std::uint8_t rosterUpdateValue = rs[QStringLiteral("RosterUpdateValue")].toByte();
    Module1.Tempo[team] = tempo;
    Module1.CoachSettings[c][0] = ahead;
    Module1.CoachSettings[c][1] = decrease;
    Module1.CoachSettings[c][2] = behind;
    Module1.CoachSettings[c][3] = increase;
    Module1.RosterUpdate[team] = rosterUpdate;
    Module1.RosterUpdateValue[team] = rosterUpdateValue;
    rs.close();
}

} // namespace selection
