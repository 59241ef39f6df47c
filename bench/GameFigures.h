#pragma once

#include "simulation/GameState.h"

#include <QString>
#include <cstdio>

// The figures of played games as the statistics tool reports them: one game
// read from the engine's state before the reset clears it, and their sums.
namespace bench {

// The score bounds of the save gate on Form1: in leagues 1 and 2 each team
// scores at least 70 and both together at least 150; at most 138 per team and
// 260 together, 12 and 22 more for each overtime period. Other leagues have
// no bounds.
bool InsideScoreBounds(const GameState& s, int leagueId);

// Counts possessions from the play-by-play: a possession begins whenever a
// line is written with the other team on offence than at the line before,
// from the opening jump ball on. An offensive rebound keeps the possession; a
// team that has the ball at the end of one quarter and at the start of the
// next is counted once. Shot clock violations are counted by their line (they
// are no player's turnover in the box score).
class PossessionCounter {
public:
    void startGame();
    void line(const QString& text, int offense);

    int possessions[GameState::Teams] = {};
    int shotClockViolations[GameState::Teams] = {};

private:
    bool started_ = false;
    int offense_ = 0;
};

// Sums over games, each team counted separately.
class GameTotals {
public:
    // A game that ended normally, read before the reset; the roll average is
    // Module1's, which the reset also clears.
    void add(const GameState& s, const PossessionCounter& counter, double rollSum, int rollCount, int leagueId);
    void addAborted() { ++aborted_; }
    void print(std::FILE* out) const;

private:
    // The box-score columns that are summed, in the order of BoxColumns.
    enum Box { TwoA, TwoM, ThreeA, ThreeM, FtA, FtM, OffReb, DefReb, Ast, Tov, Stl, Blk, Pf, BoxCount };
    static const GameState::PlayerTable GameState::* const BoxColumns[BoxCount];

    double box_[BoxCount] = {};
    double points_ = 0;
    double possessions_ = 0;
    double shotClockViolations_ = 0;
    int games_ = 0;
    int aborted_ = 0;
    int pointsFaults_ = 0;
    int overSixFouls_ = 0;
    int overtimes_ = 0;
    int insideBounds_ = 0;
    int belowBounds_ = 0;
    int rollGatePassed_ = 0;
    double rollMeanSum_ = 0;
    int homeWins_ = 0;
    double homePoints_ = 0;
};

} // namespace bench
