/*
 * Fills the shared Module1 with two clubs' line-ups from a temporary SQLite league, so that a game
 * can be played from them without the screens. MakeDemoLeague comes first, because LeagueTeamIds
 * and LoadMatchup take the connection string from the object it returns and put it in Module1
 * before they connect. LoadMatchup resets the shared tables, reads names and settings, then loads
 * team 1 before team 2. MakeAllStarLineups rewrites rows that are already loaded, so it has to
 * follow LoadMatchup. SavedLineups copies the whole of Module1 and can put back the result of
 * either step.
 */
#include "DemoLineups.h"

#include "DemoLeague.h"
#include "lineups/LeagueRoster.h"
#include "lineups/LineupGrid.h"
#include "lineups/LineupStore.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "selection/GameSelection.h"
#include "simulation/GameEngine.h"

#include <cstdio>

namespace bench {

namespace {

// The display name the start screen's team boxes show.
QString clubName(const platform::RecordSet& rs)
{
    // Only the city is trimmed; the team name is joined on as it is stored.
    return rs[QStringLiteral("CityName")].text().trimmed() + QLatin1Char(' ') + rs[QStringLiteral("TeamName")].text();
}

// Runs on the connection its caller has opened, so LoadMatchup calls it before CloseDbConnection.
QString readClubName(std::int16_t teamId)
{
    platform::RecordSet rs;
    rs.open(QStringLiteral("Select * from Teams where TeamID = ") + platform::numberText(teamId), DbConnection());
    rs.moveFirst();
    return clubName(rs);
}

bool loadLineup(int team, QString& error)
{
    const bool visiting = team == 1;
    const lineups::LeagueRoster roster{team, visiting ? Module1.TeamIDA : Module1.TeamIDB,
                                       visiting ? Module1.TeamNameA : Module1.TeamNameB, !visiting};
    lineups::ScreenVariables vars;
    lineups::LineupGrid grid = lineups::DesignGrid(15, visiting ? QLatin1Char('A') : QLatin1Char('B'), roster.teamName);
    const bool loaded = lineups::LoadLeagueRoster(roster, vars, grid);
    // Closed before the result is tested, so that the early returns below pass through it too.
    CloseDbConnection();
    if (!loaded) {
        error = QStringLiteral("the roster of ") + roster.teamName + QStringLiteral(" could not be read");
        return false;
    }
    if (vars.TotMin != 240 || !vars.LineupOk) {
        error = QStringLiteral("the line-up of ") + roster.teamName + QStringLiteral(" would stop for editing (")
            + platform::numberText(vars.TotMin) + QStringLiteral(" minutes)");
        return false;
    }
    // Only an accepted line-up gets here. If team 2 is refused, team 1 is already stored, so
    // Module1 must not be played from after a false return.
    lineups::StoreLineup(team, grid);
    return true;
}

} // namespace

DemoLeagueFile::DemoLeagueFile()
{
    // QTemporaryDir reports failure through isValid and does not throw, so it is turned into the
    // error type that MakeDemoLeague catches.
    if (!dir_.isValid())
        throw platform::RuntimeError(platform::err::FileError, QStringLiteral("No temporary folder for the demo league"));
    const QString path = dir_.filePath(QStringLiteral("demo.sqlite"));
    demo::MakeDemoDatabaseFile(path);
    connectionString_ = demo::SqliteConnectionString(path);
}

std::unique_ptr<DemoLeagueFile> MakeDemoLeague(const char* program)
{
    // The handler stays installed after the return and holds only the pointer, so the text behind
    // program must outlive it, as a string literal does.
    platform::setMessageHandler([program](const QString& text) {
        if (text != QLatin1StringView("AutoSub Routine"))
            std::fprintf(stderr, "%s: %s\n", program, qPrintable(text));
    });
    try {
        return std::make_unique<DemoLeagueFile>();
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(e.description()));
        return nullptr;
    }
}

std::vector<std::int16_t> LeagueTeamIds(const DemoLeagueFile& league, int leagueId)
{
    Module1.ConnectionString = league.connectionString();
    OpenDbConnection();
    platform::RecordSet rs;
    // Sorting by TeamID keeps the order of the clubs, and so of the pairs AllMatchups builds from
    // them, the same from run to run.
    rs.open(QStringLiteral("Select TeamID from Teams where LeagueID = ") + platform::numberText(leagueId)
                + QStringLiteral(" and TeamID in (Select TeamID from Players) ORDER BY TeamID"),
            DbConnection());
    std::vector<std::int16_t> ids;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ids.push_back(rs[QStringLiteral("TeamID")].toInt16());
    CloseDbConnection();
    return ids;
}

// The home club changes slowest: ids 4, 5, 7 give 5 at 4, 7 at 4, 4 at 5, 7 at 5, 4 at 7, 5 at 7.
// So n different clubs give n * (n - 1) pairs, and fewer than two give none.
std::vector<Matchup> AllMatchups(const std::vector<std::int16_t>& teamIds)
{
    std::vector<Matchup> pairs;
    for (const std::int16_t home : teamIds)
        for (const std::int16_t visitor : teamIds)
            if (home != visitor)
                pairs.push_back(Matchup{visitor, home});
    return pairs;
}

bool LoadMatchup(const DemoLeagueFile& league, int leagueId, const Matchup& matchup, QString& error)
{
    // The shared tables as the reset after an earlier game leaves them, so
    // that no slot a shorter roster does not reach keeps another club's player.
    GameEngine(GameEngine::form1Variant(), GameEngine::Writer()).ResetGame();
    auto& m = Module1;
    m.ConnectionString = league.connectionString();
    m.LeagueID = static_cast<std::uint8_t>(leagueId);
    m.SeasonID = 1;
    // Season and game are fixed at 1 here; a caller that needs a particular scheduled game sets
    // its own numbers after this call.
    m.GameID = 1;
    m.VisitingTeamID = matchup.visitingTeamId;
    m.HomeTeamID = matchup.homeTeamId;
    m.TeamIDA = m.VisitingTeamID;
    m.TeamIDB = m.HomeTeamID;
    m.GameType = QStringLiteral("Season");
    m.SidelineReport.clear();
    m.PbpFileOpened = false;
    try {
        OpenDbConnection();
        // The names have to be in Module1 before loadLineup runs, which takes them for the roster
        // and for its error texts.
        m.TeamNameA = readClubName(m.TeamIDA);
        m.TeamNameB = readClubName(m.TeamIDB);
        selection::ReadTeamSettings(1, m.TeamIDA, m.GameType);
        selection::ReadTeamSettings(2, m.TeamIDB, m.GameType);
        m.TempoSum = static_cast<std::uint8_t>(m.Tempo[1] + m.Tempo[2]);
        CloseDbConnection();
        // The home club is not loaded once the visitors fail, so error keeps the first reason.
        return loadLineup(1, error) && loadLineup(2, error);
    } catch (const platform::RuntimeError& e) {
        CloseDbConnection();
        error = QStringLiteral("the demo league could not be read: ") + e.description();
        return false;
    }
}

// Rows are checked and changed in the same pass, so a false return can leave earlier rows, or the
// whole of team 1, already rewritten.
bool MakeAllStarLineups(QString& error)
{
    static const char* const Positions[] = {"PG", "SG", "SF", "PF", "C"};
    auto& m = Module1;
    for (int team = 1; team <= 2; ++team) {
        for (int slot = 0; slot < 15; ++slot) {
            if (m.PlayerName[team][slot].isEmpty()) {
                error = QStringLiteral("the roster of ") + (team == 1 ? m.TeamNameA : m.TeamNameB)
                    + QStringLiteral(" has fewer than fifteen players");
                return false;
            }
            // Fifteen rows of 16 minutes make 240, the same total loadLineup demands.
            m.MinToPlay[team][slot] = 16;
            // The position repeats every five rows: slot 2 becomes "SF" and slot 7 becomes "bSF".
            m.PlayerPos[team][slot] = (slot < 5 ? QString() : QStringLiteral("b")) + QString::fromLatin1(Positions[slot % 5]);
            m.RotationStage[team][slot] = 0;
            m.SubbedFlag[team][slot] = QStringLiteral("N");
        }
        m.RotationSize[team] = 15;
    }
    m.GameType = QStringLiteral("All-Star Game");
    m.SidelineReport.clear();
    return true;
}

void SavedLineups::capture() { saved_ = Module1; }

// Needs a capture first, or Module1 is overwritten with a default state. The copy is left
// unchanged, so it can be restored before each of many games.
void SavedLineups::restore() const { Module1 = saved_; }

} // namespace bench
