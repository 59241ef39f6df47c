/*
 * Builds the players and the SQLite league file that the line-up tests load from. Roster makes one
 * club with valid values, BothRosters joins the two clubs, and tests alter single fields before
 * WriteLeague turns each player into an INSERT. WriteLeague replaces the whole file on each call,
 * so nothing of an earlier league survives, and it creates the tables and rows in one transaction.
 */
#include "LineupFixture.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QStringList>

namespace lineup_fixture {

std::vector<Player> Roster(int team, int count)
{
    std::vector<Player> players;
    for (int s = 0; s < count; ++s) {
        Player p;
        p.team = team;
        p.id = team * 100 + s + 1;
        p.name = (team == VisitingTeam ? QStringLiteral("Owl ") : QStringLiteral("Bear ")) + QString::number(s + 1);
        p.code = QString::number(s + 1);
        // Starters and backups share match-ups: slot 2 and slot 7 both give 3.
        p.matchup = QString::number(s % 5 + 1);
        p.minutes = s < 5 ? QStringLiteral("32") : s < 10 ? QStringLiteral("16") : QStringLiteral("0");
        p.height = QString::number(70 + s);
        p.jersey = QString::number(s + 1);
        players.push_back(p);
    }
    return players;
}

// Visiting players come first, so the home player of slot n sits at index 12 + n; tests rely on
// this to pick the one to alter.
std::vector<Player> BothRosters()
{
    std::vector<Player> players = Roster(VisitingTeam);
    for (const Player& p : Roster(HomeTeam))
        players.push_back(p);
    return players;
}

void WriteLeague(const QString& path, const std::vector<Player>& players, int visitingThreshold, const QString& visitingFlag,
                 const QStringList& more)
{
    QFile::remove(path);
    QStringList statements = {
        // A throwaway file: no need to wait for the disk.
        QStringLiteral("PRAGMA synchronous = OFF"),
        QStringLiteral("PRAGMA journal_mode = MEMORY"),
        QStringLiteral("BEGIN"),
        QStringLiteral("CREATE TABLE Leagues (LeagueID INTEGER, LeagueName VARCHAR(40))"),
        QStringLiteral("CREATE TABLE Teams (TeamID INTEGER, LeagueID INTEGER, CityName VARCHAR(30), TeamName VARCHAR(30))"),
        QStringLiteral("CREATE TABLE Owners (OwnerID INTEGER, TeamID INTEGER, Tempo INTEGER, AheadPts INTEGER, Decrease3 INTEGER,"
                       " BehindPts INTEGER, Increase3 INTEGER, RosterUpdate VARCHAR(1), RosterUpdateValue INTEGER)"),
        QStringLiteral("CREATE TABLE Schedule (Season INTEGER, GameID INTEGER, LeagueID INTEGER, HomeTeamID INTEGER,"
                       " VisitingTeamID INTEGER, GameDate DATETIME, GameType VARCHAR(20), HomeTeamScore INTEGER)"),
        QStringLiteral("CREATE TABLE Players (PlayerID INTEGER, TeamID INTEGER, PlayerName VARCHAR(40), PlayerCurrPos INTEGER,"
                       " DefensiveMatchup INTEGER, MinToPlay INTEGER, PlayerShotAttempts VARCHAR(8), Shot3Attempts INTEGER,"
                       " PlayerShotRating REAL, Player3Rating REAL, PlayerFTRating REAL, PlayerReboundRating REAL,"
                       " PlayerBallHandlingRating REAL, PlayerDefensiveRating REAL, Fatigue REAL, Health REAL,"
                       " PlayerHeight INTEGER, JerseyNumber INTEGER, College VARCHAR(60))"),
        QStringLiteral("CREATE TABLE allstars (playerid INTEGER, SeasonID INTEGER, ConfID INTEGER, CurrPos INTEGER)"),
        QStringLiteral("CREATE TABLE rookies (playerid INTEGER, SeasonID INTEGER, ConfID INTEGER, CurrPos INTEGER)"),
        QStringLiteral("CREATE TABLE OlympicRoster (playerid INTEGER, TeamID INTEGER, CurrPos INTEGER, DefPos INTEGER,"
                       " ShotAttempt INTEGER, Shot3Attempt INTEGER)"),
        QStringLiteral("CREATE TABLE scrimmagelineups (playerid INTEGER, teamid INTEGER, GameID INTEGER, PlayerCurrPos INTEGER,"
                       " DefensiveMatchup INTEGER, MinToPlay INTEGER, ShotAttempts INTEGER, Shot3Attempts INTEGER)"),
        QStringLiteral("INSERT INTO Leagues VALUES (1, 'Continental League')"),
        QStringLiteral("INSERT INTO Teams VALUES (1, 1, ' Riverton ', 'Owls'), (2, 1, 'Ashford', 'Bears')"),
        QStringLiteral("INSERT INTO Owners VALUES (101, 1, 2, 10, 5, 8, 6, '") + visitingFlag + QStringLiteral("', ")
            + QString::number(visitingThreshold) + QStringLiteral("), (102, 2, 2, 10, 5, 8, 6, 'N', 0)"),
        QStringLiteral("INSERT INTO Schedule VALUES (3, 11, 1, 2, 1, '2026-03-02 00:00:00', 'Season', 0)"),
    };
    for (const Player& p : players) {
        // The name gets its quotes here, so it must not contain an apostrophe; other text values
        // bring their own quotes, which lets NULL stand unquoted. Each arg call fills the lowest
        // placeholders still left, so the calls have to follow the column order: the ids in %1 and
        // %2, then %3 to %9, %10 to %18, and the college last.
        statements << QStringLiteral("INSERT INTO Players VALUES (%1, %2, '%3', %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, "
                                     "%14, %15, %16, %17, %18, %19)")
                          .arg(p.id)
                          .arg(p.team)
                          .arg(p.name, p.code, p.matchup, p.minutes, p.shots, p.shot3, p.shotRating)
                          .arg(p.threeRating, p.ftRating, p.reboundRating, p.ballHandling, p.defensive, p.fatigue, p.health,
                               p.height, p.jersey)
                          .arg(p.college);
    }
    // The further statements run inside the same transaction and after the players, so they can
    // refer to or change rows already inserted.
    statements << more << QStringLiteral("COMMIT");
    testing_support::runStatements(path, statements);
}

} // namespace lineup_fixture
