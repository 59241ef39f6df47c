#pragma once

#include "shared/Module1.h"
#include "simulation/GameEngine.h"

#include <QLatin1StringView>

// Small rules that several steps of a play share.
namespace play {

// The last minute of the fourth quarter or of an overtime period, when the
// coaches' late-game tactics take over.
inline bool lastMinute(const GameState& s) { return (s.Period == 4 || s.InOvertime) && s.ClockMinutes == 0; }

// Playoff and consolation games give the home team a bigger edge on Form1.
inline bool playoffGame(const QString& gameType)
{
    return gameType == QLatin1StringView("Playoffs") || gameType == QLatin1StringView("Consolation");
}

// The chance of an injury on one shot, in per cent.
inline double injuryChance(const QString& gameType)
{
    double chance = 0.12;
    if (gameType == QLatin1StringView("Exhibition"))
        chance = 0.06;
    if (playoffGame(gameType))
        chance = 0.12;
    if (gameType == QLatin1StringView("Season"))
        chance = 0.18;
    return chance;
}

// The special events and the friendly tournaments: nobody gets hurt in them,
// and they leave the players' condition in the database as it was.
inline bool sparesPlayers(const QString& gameType)
{
    for (const char* type : {"Tourney", "Portsmouth", "Phoenix", "Chicago", "All-Star", "Rookie", "Olympics", "Scrimmage"})
        if (gameType == QLatin1StringView(type))
            return true;
    return false;
}

// Two texts that are one and the same copy of a name: the same characters in
// the same place, so they are equal without a comparison.
inline bool sameCopy(const QString& a, const QString& b)
{
    return a.isSharedWith(b) && a.constData() == b.constData() && a.size() == b.size();
}

// The score box of the team that just scored.
inline void showScore(GameEngine& engine, int team)
{
    if (engine.hooks().setScore)
        engine.hooks().setScore(team, engine.state().Score[team]);
}

inline void writeScoreLine(GameEngine& engine)
{
    const GameState& s = engine.state();
    engine.WritePlayByPlay("Score - ", Module1.TeamNameA, ": ", s.Score[1], ", ", Module1.TeamNameB, ": ", s.Score[2], ".");
}

// A field goal of the offence's player in ShotSlot, guarded by the defender in
// DefenderSlot: the attempt for both, and for a basket the points, the
// plus-minus and the make for both.
void countFieldGoal(GameEngine& engine, bool three, bool made);

// Fatigue below 90 costs a shooter or rebounder: gently while he is fresh
// enough, steeply once he is worn out.
inline double fatiguePenalty(double fatigue, double steepBelow, double divisor)
{
    if (fatigue >= 90)
        return 0;
    return fatigue > steepBelow ? (90 - fatigue) / (fatigue - 50) : (90 - fatigue) / divisor;
}

} // namespace play
