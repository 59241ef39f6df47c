/*
 * Empties the score, fouls, clock and box score in the engine and the line-ups in Module1. It must
 * run after the player of the game is chosen and the players' condition is stored, since both read
 * what it clears. Period, Offense, Defense, ShotClockReset and AfterOffensiveRebound are not
 * touched here and keep their values.
 */
#include "simulation/GameEngine.h"

#include "shared/Module1.h"

#include <algorithm>

void GameEngine::ResetGame()
{
    ReleaseDbConnection();
    if (variant_.allStar)
        s_.PbpFileOpened = false; // the next line starts a new file

    auto& m = Module1;
    for (int team = 1; team <= 2; ++team) {
        s_.Score[team] = 0;
        s_.GameTeamFouls[team] = 0;
        s_.QuarterTeamFouls[team] = 0;
        // The all-star engine leaves LateTeamFouls, and RotationHoldCount below, as they were.
        if (!variant_.allStar)
            s_.LateTeamFouls[team] = 0;
        m.RotationSize[team] = 0;

        s_.ClockMinutes = 0;
        s_.ClockSecondsPart = 0;
        m.RandomRollSum = 0;
        m.RandomRollCount = 0;
        s_.ResultsLocked = false;
        s_.InOvertime = false;

        // Slot 15 and the ratings stay as they are.
        for (auto* table : {&s_.TwoPointAttempts, &s_.TwoPointMade, &s_.ThreePointAttempts, &s_.ThreePointMade,
                            &s_.FreeThrowAttempts, &s_.FreeThrowsMade, &s_.DefTwoPointAttempts, &s_.DefTwoPointMade,
                            &s_.DefThreePointAttempts, &s_.DefThreePointMade, &s_.DefensiveRebounds, &s_.OffensiveRebounds,
                            &s_.Turnovers, &s_.PersonalFouls, &s_.SecondsPlayed, &s_.Assists, &s_.Steals, &s_.Blocks,
                            &s_.PlusMinus})
            std::fill_n((*table)[team], 15, std::int16_t{0});
        for (int slot = 0; slot <= 14; ++slot) {
            if (!variant_.allStar)
                s_.RotationHoldCount[team][slot] = 0;

            m.PlayerPos[team][slot] = QString();
            m.PlayerName[team][slot] = QString();
            // 0 marks an empty slot, which ChoosePlayer and UpdatePlayerCondition skip.
            m.PlayerID[team][slot] = 0;
            m.RotationStage[team][slot] = 0;
            m.MinToPlay[team][slot] = 0;
            m.Fatigue[team][slot] = 0;
            m.Health[team][slot] = 0;
            // Held as text, so "0" still reads as a number where an empty string would not.
            m.ShotShare[team][slot] = QStringLiteral("0");
            // -1 because 0 is a number that a player can wear.
            m.JerseyNumber[team][slot] = -1;
            m.SubbedFlag[team][slot] = QStringLiteral("N");
        }
    }
}
