#pragma once

#include "shared/Module1.h"
#include "simulation/GameState.h"

#include <QString>
#include <cstdint>

class GameEngine;

namespace platform {
class Connection;
}

// The end of a game on either game screen, free of widgets: the player of the
// game, the save gate with its checks of the box score, and the write-back of
// the results with the players' condition after the game. Each piece takes
// the game's state (the screen's GameState and the program-wide Module1State)
// and, where it needs one, a connection; the screens reach it through the
// engine's hooks (ConnectEndOfGame), from FinishGame, cmdPrint and the Save
// item alike. `allStar` is frmAllStar: no player of the game, no condition
// update, no records, its own bounds.
namespace game_end {

// The screens' FinishGame steps and cmdPrint: the engine's two hooks.
void ConnectEndOfGame(GameEngine& engine);

// --- The save gate --------------------------------------------------------

// The average of the game's shot rolls, 0 when there were none.
double RollAverage(double rollSum, int rollCount);
// Whether the average looks like that of a fair generator.
bool RollAverageAccepted(double average, bool allStar);

// The first check of the box score that fails, in the words the operator
// reads; empty when every check passes. Fills PlusMinusCheck when it gets
// that far.
QString BoxScoreFault(GameState& s, const Module1State& m, bool allStar);
// Shows the first fault in an OK box and locks the results; true when the
// box score passed.
bool ValidateBoxScore(GameState& s, const Module1State& m, bool allStar);

// The Click of cmdPrint: the average test, the once-only test, the box score,
// then the write. The results are locked after a write and after a refusal,
// so one game is written at most once.
void SaveGate(GameEngine& engine);

// --- The write-back -------------------------------------------------------

// The code a BoxScores row carries for its game type ("S", "P", ... "O").
QString GameTypeCode(const QString& gameType, bool allStar);

// A player's health and freshness after a game (the freshness capped at 100,
// the health held between 10 and 100).
struct Condition {
    double Health = 0;
    double Fatigue = 0;
};
Condition ConditionAfterGame(double health, double fatigue, int secondsPlayed, int tempoSum, const QString& gameType);
// Whether a game of the type stores the players' condition in the database.
bool StoresCondition(const QString& gameType);

// Form1: the new Health of team t's players in memory and, where the game
// type stores it, their Players rows.
void UpdatePlayerCondition(int team, GameState& s, Module1State& m, platform::Connection& connection);

// Every statement of the write-back, in its order, on an open connection
// (the caller holds the transaction). Throws platform::RuntimeError at the
// first failure, also for a Schedule row that no longer exists or already
// holds a result (the game was played meanwhile), before any other row is
// written, and for a team without its Owners row.
void WriteResults(GameState& s, Module1State& m, bool allStar, platform::Connection& connection);

// WriteResultsToDatabase: opens DbConnection and writes the results as one
// transaction. On any failure nothing is kept, the players' health in memory
// is as before, the operator is told why in an OK box (that the game was
// already played, or that it stays unplayed and the reason), and it returns
// false.
bool WriteResultsToDatabase(GameState& s, Module1State& m, bool allStar);

// --- The player of the game (Form1) ---------------------------------------

// The line of the day of team t's player in the slot.
double DayLine(const GameState& s, int team, int slot);

struct PlayerOfTheGame {
    bool chosen = false; // false when no slot holds a player
    std::int16_t PlayerID = 0;
    QString name;
    QString team;
    double difference = -999;
    // A season query found the database locked by another program; the
    // players after it were judged without asking it again.
    bool databaseBusy = false;
};
// The player whose line of the day beats his season average by the most; the
// first met wins a tie, and is the choice when no difference beats the
// starting -999. A season query that fails counts as no earlier games; once
// one fails because the database is locked, no further one is run.
PlayerOfTheGame ChoosePlayer(const GameState& s, const Module1State& m, platform::Connection* connection);

// ChoosePlayerOfTheGame: opens DbConnection, chooses, writes the sentence to
// the play-by-play and the choice to Schedule.pogID while the game is
// unplayed. Database and play-by-play errors are passed over; after a locked
// season query pogID is left alone, so the end of the game waits for the
// lock once more only in the write-back.
void ChoosePlayerOfTheGame(GameEngine& engine);

} // namespace game_end
