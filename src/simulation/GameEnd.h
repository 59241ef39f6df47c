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
// first failure, also for a Schedule row that no longer exists and for a
// team without its Owners row.
void WriteResults(GameState& s, Module1State& m, bool allStar, platform::Connection& connection);

// WriteResultsToDatabase: opens DbConnection and writes the results as one
// transaction. On any failure nothing is kept, the players' health in memory
// is as before, the operator is told why in an OK box, and it returns false.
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
};
// The player whose line of the day beats his season average by the most; the
// first met wins a tie. A season query that fails counts as no earlier games.
PlayerOfTheGame ChoosePlayer(const GameState& s, const Module1State& m, platform::Connection* connection);

// ChoosePlayerOfTheGame: opens DbConnection, chooses, writes the sentence to
// the play-by-play and the choice to Schedule.pogID. Database errors are
// passed over.
void ChoosePlayerOfTheGame(GameEngine& engine);

} // namespace game_end
