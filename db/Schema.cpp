#include "Schema.h"

#include "platform/Errors.h"

namespace demo {

namespace {

using platform::Dialect;

// The only column types that differ between the backends.
QString dateTimeType(Dialect dialect)
{
    return dialect == Dialect::PostgreSQL ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME");
}

// Names and texts may carry any character on SQL Server too.
QString textType(Dialect dialect)
{
    return dialect == Dialect::SqlServer ? QStringLiteral("NVARCHAR") : QStringLiteral("VARCHAR");
}

// Unquoted names everywhere (PostgreSQL folds them to lower case; the record
// set finds columns whatever their case), except "TO", a reserved word on
// every backend.
const char* const Tables[] = {
    "CREATE TABLE Leagues (LeagueID SMALLINT NOT NULL PRIMARY KEY, LeagueName {TEXT}(40))",

    "CREATE TABLE Teams (TeamID INTEGER NOT NULL PRIMARY KEY, LeagueID SMALLINT, CityName {TEXT}(40), TeamName {TEXT}(40),"
    " TeamSeasonWins SMALLINT DEFAULT 0, TeamSeasonLosses SMALLINT DEFAULT 0,"
    " TeamCareerWins INTEGER DEFAULT 0, TeamCareerLosses INTEGER DEFAULT 0)",

    // The coaching settings belong to the owner; an Olympic squad takes those
    // of the owner who coaches it (Coaches.CoachID = Owners.OwnerID).
    "CREATE TABLE Owners (OwnerID INTEGER NOT NULL PRIMARY KEY, TeamID INTEGER, OwnerName {TEXT}(60),"
    " OwnerCareerWins INTEGER DEFAULT 0, OwnerCareerLosses INTEGER DEFAULT 0,"
    " Tempo SMALLINT, AheadPts SMALLINT, Decrease3 SMALLINT, BehindPts SMALLINT, Increase3 SMALLINT,"
    " RosterUpdate {TEXT}(1), RosterUpdateValue SMALLINT)",

    "CREATE TABLE Coaches (CoachID INTEGER NOT NULL, TeamID INTEGER NOT NULL PRIMARY KEY)",

    "CREATE TABLE Schedule (GameID INTEGER NOT NULL PRIMARY KEY, LeagueID SMALLINT, Season SMALLINT,"
    " GameDate {DATETIME}, GameType {TEXT}(20), HomeTeamID INTEGER, VisitingTeamID INTEGER,"
    " HomeTeamScore SMALLINT DEFAULT 0, VisitingTeamScore SMALLINT DEFAULT 0, NumOT SMALLINT DEFAULT 0,"
    " Q1Score SMALLINT DEFAULT 0, Q2Score SMALLINT DEFAULT 0, Q3Score SMALLINT DEFAULT 0, Q4Score SMALLINT DEFAULT 0,"
    " OTScore SMALLINT DEFAULT 0, Q1VScore SMALLINT DEFAULT 0, Q2VScore SMALLINT DEFAULT 0, Q3VScore SMALLINT DEFAULT 0,"
    " Q4VScore SMALLINT DEFAULT 0, OTVScore SMALLINT DEFAULT 0, pogID INTEGER)",

    // Ratings are percentages; health and fatigue keep the decimals that the
    // post-game update writes.
    "CREATE TABLE Players (PlayerID INTEGER NOT NULL PRIMARY KEY, TeamID INTEGER, PlayerName {TEXT}(40),"
    " PlayerCurrPos SMALLINT, DefensiveMatchup SMALLINT, MinToPlay SMALLINT, PlayerShotAttempts SMALLINT,"
    " Shot3Attempts SMALLINT, PlayerShotRating DOUBLE PRECISION, Player3Rating DOUBLE PRECISION,"
    " PlayerFTRating DOUBLE PRECISION, PlayerReboundRating DOUBLE PRECISION,"
    " PlayerBallHandlingRating DOUBLE PRECISION, PlayerDefensiveRating DOUBLE PRECISION,"
    " Fatigue DOUBLE PRECISION, Health DOUBLE PRECISION, PlayerHeight SMALLINT, JerseyNumber SMALLINT,"
    " College {TEXT}(60))",

    "CREATE TABLE allstars (playerid INTEGER NOT NULL, SeasonID SMALLINT NOT NULL, ConfID SMALLINT NOT NULL,"
    " CurrPos SMALLINT, PRIMARY KEY (SeasonID, ConfID, playerid))",

    "CREATE TABLE rookies (playerid INTEGER NOT NULL, SeasonID SMALLINT NOT NULL, ConfID SMALLINT NOT NULL,"
    " CurrPos SMALLINT, PRIMARY KEY (SeasonID, ConfID, playerid))",

    "CREATE TABLE OlympicRoster (playerid INTEGER NOT NULL, TeamID INTEGER NOT NULL, CurrPos SMALLINT,"
    " DefPos SMALLINT, ShotAttempt SMALLINT, Shot3Attempt SMALLINT, PRIMARY KEY (TeamID, playerid))",

    // Every saved value may be missing; the player's own value stands in.
    "CREATE TABLE scrimmagelineups (playerid INTEGER NOT NULL, teamid INTEGER NOT NULL, GameID INTEGER NOT NULL,"
    " PlayerCurrPos SMALLINT, DefensiveMatchup SMALLINT, MinToPlay SMALLINT, ShotAttempts SMALLINT,"
    " Shot3Attempts SMALLINT, PRIMARY KEY (GameID, teamid, playerid))",

    // The write-back inserts without naming columns: the order is the format.
    "CREATE TABLE BoxScores (GameID INTEGER, TeamID INTEGER, PlayerID INTEGER, Seconds SMALLINT, Position {TEXT}(50),"
    " FGA SMALLINT, FGM SMALLINT, FG3a SMALLINT, FG3m SMALLINT, FTA SMALLINT, FTM SMALLINT, Reb SMALLINT,"
    " ORebounds SMALLINT, \"TO\" SMALLINT, Assist SMALLINT, Fouls SMALLINT, Blocks SMALLINT, Steals SMALLINT,"
    " GType {TEXT}(4), SeasonID SMALLINT, Matchup SMALLINT, LeagueID SMALLINT, DefFGA SMALLINT, DefFGM SMALLINT,"
    " DefFG3a SMALLINT, DefFG3m SMALLINT, Starter SMALLINT, PlusMinus SMALLINT)",

    // The player of the game reads each player's season rows.
    "CREATE INDEX BoxScoresPlayer ON BoxScores (PlayerID, GType)",
};

} // namespace

QStringList SchemaStatements(Dialect dialect)
{
    QStringList out;
    for (const char* table : Tables) {
        QString sql = QString::fromLatin1(table);
        sql.replace(QStringLiteral("{DATETIME}"), dateTimeType(dialect));
        sql.replace(QStringLiteral("{TEXT}"), textType(dialect));
        out << sql;
    }
    return out;
}

void CreateSchema(platform::Connection& connection)
{
    for (const QString& sql : SchemaStatements(connection.dialect())) {
        platform::RecordSet rs;
        rs.open(sql, &connection);
    }
}

QString DateTimeLiteral(Dialect dialect, const QDateTime& when)
{
    // SQL Server reads "yyyy-MM-dd hh:mm:ss" by its DATEFORMAT setting; the
    // form with a "T" is read the same under every setting.
    const QString format = dialect == Dialect::SqlServer ? QStringLiteral("yyyy-MM-ddTHH:mm:ss")
                                                         : QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return QLatin1Char('\'') + when.toString(format) + QLatin1Char('\'');
}

Dialect DialectFromName(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("sqlite"))
        return Dialect::SQLite;
    if (n == QLatin1String("postgresql") || n == QLatin1String("postgres"))
        return Dialect::PostgreSQL;
    if (n == QLatin1String("sqlserver") || n == QLatin1String("mssql"))
        return Dialect::SqlServer;
    throw platform::RuntimeError(5, QStringLiteral("Unknown database kind: ") + name
                                        + QStringLiteral(" (use sqlite, postgresql or sqlserver)"));
}

} // namespace demo
