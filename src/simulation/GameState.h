#pragma once

#include <QString>
#include <cstdint>

// One game's state on a game screen: statistics, score, fouls, clock, period,
// possession and the flags of the play being resolved. It belongs to the
// screen object and outlives the window, so a game starts from what the reset
// left at the end of the previous game on the same screen.
//
// Team index 1 visiting, 2 home, 0 unused; slots 0-15 as in Module1.
struct GameState {
    static constexpr int Teams = 3;
    static constexpr int Slots = 16;
    using PlayerTable = std::int16_t[Teams][Slots];

    // Per-player statistics.
    PlayerTable TwoPointAttempts = {};
    PlayerTable TwoPointMade = {};
    PlayerTable ThreePointAttempts = {};
    PlayerTable ThreePointMade = {};
    PlayerTable FreeThrowAttempts = {};
    PlayerTable FreeThrowsMade = {};
    PlayerTable DefTwoPointAttempts = {};
    PlayerTable DefTwoPointMade = {};
    PlayerTable DefThreePointAttempts = {};
    PlayerTable DefThreePointMade = {};
    PlayerTable Turnovers = {};
    PlayerTable Steals = {};
    PlayerTable Assists = {};
    PlayerTable Blocks = {};
    PlayerTable PersonalFouls = {};
    PlayerTable SecondsPlayed = {};
    PlayerTable PlusMinus = {};
    PlayerTable DefensiveRebounds = {};
    PlayerTable OffensiveRebounds = {};

    // Other per-player tables.
    PlayerTable MayPlay = {};
    PlayerTable LeftAtClock = {};           // Form1 only
    PlayerTable LeftInPeriod = {};          // Form1 only
    std::uint8_t RotationHoldCount[Teams][Slots] = {}; // Form1 only

    // Per-team tables.
    std::int16_t Score[Teams] = {};
    std::int16_t QuarterTeamFouls[Teams] = {};
    std::int16_t LateTeamFouls[Teams] = {};  // Form1 only
    std::int16_t GameTeamFouls[Teams] = {};
    std::int16_t PeriodPoints[Teams][6] = {}; // periods 1-4, index 5 all overtimes
    std::int16_t PlusMinusCheck[Teams] = {};

    // Clock and period.
    std::int16_t Period = 0;
    std::int16_t ClockSeconds = 0;
    double ClockMinutes = 0;
    double ClockSecondsPart = 0;
    QString ClockText;
    bool InOvertime = false;
    std::int16_t OpeningTipWinner = 0;
    std::int16_t CrunchTimeDone = 0; // Form1 only

    // Possession and the current play.
    std::int16_t Offense = 0;
    std::int16_t Defense = 0;
    std::int16_t PossessionSeconds = 0;
    std::int16_t ShooterSlot = 0; // Form1 only
    QString ShooterName;
    std::int16_t HandlerSlot = -1; // the slot ShooterName was last taken from
    std::int16_t ShotSlot = 0;
    // The team of ShotSlot: the offence when the shot began, which the ball
    // may have left by the end of the shot (a basket, a defensive rebound).
    std::int16_t ShotTeam = 0;
    std::int16_t DefenderSlot = 0;
    double TurnoverThreshold = 0;
    double TurnoverRoll = 0;
    std::int16_t OnCourtShares[Slots] = {};
    std::int16_t SubTarget = 0;
    bool ThreePointTry = false;
    bool FoulCalled = false;
    bool PenaltyFoul = false;
    bool TwoPointShootingFoul = false;
    bool ThreePointShootingFoul = false;
    bool AndOne = false;
    bool LastFreeThrowMade = false;
    bool ShotClockReset = false;
    std::int16_t AfterOffensiveRebound = 0; // Form1 only
    bool InjuryThisPlay = false;            // Form1 only
    bool SubMade = false;                   // Form1 only

    // Game record.
    QString CurrentGameType;
    bool ResultsLocked = false;

    // frmAllStar's own play-by-play writer state (Form1 uses Module1's pair).
    bool PbpFileOpened = false;
    QString PbpFileName;
};
