/*
 * Writes the final statistics to the play-by-play, team 1 first and then team 2. Each team's
 * player lines come before its totals, because the totals are summed in the same loop that writes
 * the players.
 */
#include "simulation/GameEngine.h"

#include "platform/Conversions.h"
#include "shared/Module1.h"

void GameEngine::WriteBoxScore()
{
    QString stats;
    for (int t = 1; t <= 2; ++t) {
        int made = 0;
        int attempted = 0;
        int rebounds = 0;
        for (int slot = 0; slot < variant_.lineupSlots; ++slot) {
            // Two-point and three-point baskets are counted apart, so 5 twos, 2 threes and 4 free
            // throws give 10 + 6 + 4 = 20 points.
            const int points = 2 * s_.TwoPointMade[t][slot] + 3 * s_.ThreePointMade[t][slot] + s_.FreeThrowsMade[t][slot];
            const int dreb = s_.DefensiveRebounds[t][slot];
            const int oreb = s_.OffensiveRebounds[t][slot];
            const auto& name = Module1.PlayerName[t][slot];
            // Rebounds read defensive/offensive/total, for example 7/2/9. The same text serves
            // both kinds of player line below.
            assignLine(stats, s_.Turnovers[t][slot], " turnovers,2PtFG: ", s_.TwoPointMade[t][slot], "/",
                       s_.TwoPointAttempts[t][slot], " 3PtFG: ", s_.ThreePointMade[t][slot], "/",
                       s_.ThreePointAttempts[t][slot], " Pts:", points, ",Blk:", s_.Blocks[t][slot], ",Reb:", dreb, "/",
                       oreb, "/", dreb + oreb);
            // All-Star lines leave out the position and the minutes.
            if (variant_.allStar) {
                WritePlayByPlay(name, "-", stats);
            } else {
                // Minutes as m:ss.
                const int seconds = s_.SecondsPlayed[t][slot];
                const int minutes = static_cast<int>(platform::integerPart(seconds / 60.0));
                // 125 seconds give 2 minutes and a rest of 5, which needs the ":0" separator to
                // read 2:05.
                const int rest = seconds - 60 * minutes;
                WritePlayByPlay(name, "(", Module1.PlayerPos[t][slot], ") -", minutes,
                                rest < 10 ? QLatin1StringView(":0") : QLatin1StringView(":"), rest, "min ", stats);
            }

            made += s_.TwoPointMade[t][slot] + s_.ThreePointMade[t][slot];
            attempted += s_.TwoPointAttempts[t][slot] + s_.ThreePointAttempts[t][slot];
            rebounds += dreb + oreb;
        }
        WritePlayByPlay(teamName(t), ":");
        // A team without a field-goal attempt shows 0.0 rather than a division by zero.
        const double percentage = attempted > 0 ? 100.0 * made / attempted : 0.0;
        WritePlayByPlay(made, "/", attempted, "  ", platform::fixedText(percentage, 1), "% (includes 3-point shots)");
        WritePlayByPlay(rebounds, " Rebounds");
    }
}
