#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

// The demo league as plain rows, one struct per table, before anything is
// written. Building it is deterministic: the same plan on every run.
namespace demo {

struct LeagueRow {
    int LeagueID;
    QString LeagueName;
};

struct TeamRow {
    int TeamID;
    int LeagueID;
    QString CityName;
    QString TeamName;
    int TeamSeasonWins = 0;
    int TeamSeasonLosses = 0;
    int TeamCareerWins = 0;
    int TeamCareerLosses = 0;
};

struct OwnerRow {
    int OwnerID;
    int TeamID;
    QString OwnerName;
    int OwnerCareerWins = 0;
    int OwnerCareerLosses = 0;
    int Tempo = 2;
    int AheadPts = 10;
    int Decrease3 = 10;
    int BehindPts = 4;
    int Increase3 = 15;
    QString RosterUpdate = QStringLiteral("N");
    int RosterUpdateValue = 60;
};

struct CoachRow {
    int CoachID;
    int TeamID;
};

struct PlayerRow {
    int PlayerID;
    int TeamID;
    QString PlayerName;
    int PlayerCurrPos;      // 1-10 the rotation in order, 11.. reserves, 99 injured list
    int DefensiveMatchup;   // 1-5
    int MinToPlay;
    int PlayerShotAttempts;
    int Shot3Attempts;
    double PlayerShotRating;
    double Player3Rating;
    double PlayerFTRating;
    double PlayerReboundRating;
    double PlayerBallHandlingRating;
    double PlayerDefensiveRating;
    double Fatigue;
    double Health;
    int PlayerHeight;
    std::optional<int> JerseyNumber;
    std::optional<QString> College;

    int position = 0;  // 0-4, PG to C: where he plays; not a column
};

struct GameRow {
    int GameID;
    int LeagueID;
    int Season;
    QDateTime GameDate;
    QString GameType;
    int HomeTeamID;
    int VisitingTeamID;
    int HomeTeamScore = 0;  // 0: not played yet
    int VisitingTeamScore = 0;
    std::array<int, 4> HomeQuarters{};
    std::array<int, 4> VisitingQuarters{};
    std::optional<int> pogID;
};

// A row of allstars or rookies.
struct SquadRow {
    int playerid;
    int SeasonID;
    int ConfID;
    int CurrPos;
};

struct OlympicRow {
    int playerid;
    int TeamID;
    int CurrPos;
    int DefPos;
    int ShotAttempt;
    int Shot3Attempt;
};

struct ScrimmageRow {
    int playerid;
    int teamid;
    int GameID;
    std::optional<int> PlayerCurrPos;
    std::optional<int> DefensiveMatchup;
    std::optional<int> MinToPlay;
    std::optional<int> ShotAttempts;
    std::optional<int> Shot3Attempts;
};

// One BoxScores row, its 28 values in the table's order.
struct BoxScoreRow {
    int GameID, TeamID, PlayerID, Seconds;
    QString Position;
    int FGA, FGM, FG3a, FG3m, FTA, FTM, Reb, ORebounds, TO, Assist, Fouls, Blocks, Steals;
    QString GType;
    int SeasonID, Matchup, LeagueID, DefFGA, DefFGM, DefFG3a, DefFG3m, Starter, PlusMinus;
};

struct DemoPlan {
    QVector<LeagueRow> leagues;
    QVector<TeamRow> teams;
    QVector<OwnerRow> owners;
    QVector<CoachRow> coaches;
    QVector<PlayerRow> players;
    QVector<GameRow> games;
    QVector<SquadRow> allstars;
    QVector<SquadRow> rookies;
    QVector<OlympicRow> olympicRoster;
    QVector<ScrimmageRow> scrimmageLineups;
    QVector<BoxScoreRow> boxScores;

    TeamRow& team(int teamId);
    QVector<const PlayerRow*> roster(int teamId) const;  // in PlayerCurrPos order
};

DemoPlan BuildDemoPlan();

// The game part of the plan: the schedule, the played games with their box
// scores and records, and the saved scrimmage line-ups (DemoPlanGames.cpp).
class DemoRandom;
void AddGames(DemoPlan& plan, DemoRandom& random);

} // namespace demo
