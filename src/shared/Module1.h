#pragma once

#include "platform/Database.h"

#include <QString>
#include <cstdint>

// The program-wide state through which the screens hand a game from one to the
// next: the selected game, both teams' coaching settings, and the per-player
// tables that the line-up screens fill and the game screens play from. It is
// plain data, so a game's inputs can be copied as a value; the connection is
// held apart (DbConnection()).
//
// Team index: 1 is the visiting team (A), 2 the home team (B); index 0 is never
// used. CoachSettings alone is indexed by team minus one. Slots 0-15: 0-4 on
// the court (PG, SG, SF, PF, C), s+5 the backup of s, 10-14 reserves (second
// backups on the All-Star screens), 15 spare.
struct Module1State {
    static constexpr int Teams = 3;
    static constexpr int Slots = 16;

    // Game selection record and game-wide values.
    std::uint8_t LeagueID = 0;
    std::uint8_t SeasonID = 0;
    std::int32_t GameID = 0;
    std::int16_t HomeTeamID = 0;
    std::int16_t VisitingTeamID = 0;
    std::int16_t TeamIDA = 0;
    std::int16_t TeamIDB = 0;
    QString TeamNameA;
    QString TeamNameB;
    QString GameType;
    std::uint8_t TempoSum = 0;
    QString SidelineReport;
    double RandomRollSum = 0;
    std::int16_t RandomRollCount = 0;
    bool PbpFileOpened = false;
    QString PbpFileName;
    QString ConnectionString;

    // Per-team tables.
    std::uint8_t Tempo[Teams] = {};
    QString RosterUpdate[Teams];
    std::uint8_t RosterUpdateValue[Teams] = {};
    std::uint8_t RotationSize[Teams] = {};
    std::int16_t CoachSettings[3][5] = {}; // [team - 1][AheadPts, Decrease3, BehindPts, Increase3, -]

    // Per-player tables [team][slot].
    std::int16_t PlayerID[Teams][Slots] = {};
    QString PlayerName[Teams][Slots];
    QString PlayerPos[Teams][Slots];
    std::uint8_t MinToPlay[Teams][Slots] = {};
    QString ShotShare[Teams][Slots];
    std::uint8_t Shot3Attempts[Teams][Slots] = {};
    QString ShotRating[Teams][Slots];
    QString ThreePointRating[Teams][Slots];
    QString FreeThrowRating[Teams][Slots];
    QString ReboundRating[Teams][Slots];
    QString BallHandlingRating[Teams][Slots];
    double DefensiveRating[Teams][Slots] = {};
    std::uint8_t MatchupSlot[Teams][Slots] = {};
    double Fatigue[Teams][Slots] = {};
    double Health[Teams][Slots] = {};
    std::int16_t PlayerHeight[Teams][Slots] = {};
    QString College[Teams][Slots];
    std::int16_t JerseyNumber[Teams][Slots] = {};
    std::uint8_t RotationStage[Teams][Slots] = {};
    QString SubbedFlag[Teams][Slots];
};

// The one instance, alive for the whole run.
extern Module1State Module1;

// Back to the state at program start (every number 0, every text empty, no
// connection). Tests use it between cases.
void ResetModule1();

// The program's one database connection, or nullptr while none is held. It is
// not owned by a static object: the program releases it while the application
// object still lives, so no driver state is torn down after Qt's own.
platform::Connection* DbConnection();

// The connection settings joined into one connection string, stored in
// Module1.ConnectionString.
void SetConnectionString();

// Opening DbConnection always takes the same steps: a new connection object
// replaces (and so closes) the one held before, client-side cursors, the
// connection string, open.
void OpenDbConnection();
// Close it, then hold no connection.
void CloseDbConnection();
// Hold no connection, without an explicit close.
void ReleaseDbConnection();

