/*
 * Turns the seconds left into the clock text and, once they run out, closes the period: quarter
 * team fouls are cleared, the period's points are booked, and the next quarter, an overtime or the
 * end of the game follows. For a new period UpdateClock sets the time and then calls itself to
 * announce it, so the time must be positive before that call. A finished game leaves ClockSeconds
 * at or below zero, which ends the loop in PlayGame.
 */
#include "simulation/GameEngine.h"

#include "platform/Random.h"
#include "shared/Module1.h"


namespace {

// PlayLoadStep sets the first quarter's 720 seconds as its own number, so a change here has to be
// made there as well.
constexpr std::int16_t QuarterSeconds = 720;
constexpr std::int16_t OvertimeSeconds = 300;

// "st", "nd", "rd", "th"; from the fifth overtime on the count goes on (5th, 11th, 21st ...).
QLatin1StringView ordinalSuffix(int n)
{
    // The four quarters and the first overtimes, asked for after every possession.
    static constexpr QLatin1StringView First[] = {QLatin1StringView("th"), QLatin1StringView("st"), QLatin1StringView("nd"),
                                                  QLatin1StringView("rd"), QLatin1StringView("th")};
    if (n >= 0 && n <= 4)
        return First[n];
    // The last two digits are tested before the last one, so 111 gives "th" by its 11 while 21
    // goes on to "st".
    const int lastTwo = n % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return QLatin1StringView("th");
    switch (n % 10) {
    case 1: return QLatin1StringView("st");
    case 2: return QLatin1StringView("nd");
    case 3: return QLatin1StringView("rd");
    default: return QLatin1StringView("th");
    }
}

} // namespace

void GameEngine::UpdateClock()
{
    // Whole minutes rounded down and the seconds past them, as the clock's
    // floor(seconds / 60) and the rounded remainder give them: for a whole
    // number of seconds both are exact in integers, also below zero.
    const int seconds = s_.ClockSeconds;
    // Integer division rounds toward zero, so a negative remainder takes off one more minute: 125
    // gives 2 and 5, while -5 gives 0 - 1 = -1 and 55.
    const int minutes = seconds / 60 - (seconds % 60 < 0 ? 1 : 0);
    s_.ClockMinutes = minutes;
    s_.ClockSecondsPart = seconds - 60 * minutes;

    if (!variant_.allStar && s_.CrunchTimeDone == 0 && s_.ClockMinutes < 4 && s_.Period == 4 && !s_.InOvertime) {
        // The mark lets the starters return once, at the first update of the fourth quarter that
        // finds less than four minutes.
        s_.CrunchTimeDone = -1;
        ReturnStartersForCrunchTime();
    }

    const int secondsPart = static_cast<int>(s_.ClockSecondsPart);
    assignLine(s_.ClockText, static_cast<int>(s_.ClockMinutes), secondsPart < 10 ? QLatin1StringView(":0") : QLatin1StringView(":"),
               secondsPart);

    const QLatin1StringView suffix = ordinalSuffix(s_.Period);
    if (hooks_.setPeriod)
        hooks_.setPeriod(s_.InOvertime ? QStringLiteral("OT") : QString::number(s_.Period));
    if (hooks_.setClock)
        hooks_.setClock(s_.ClockText);

    if (s_.ClockSeconds > 0) {
        WritePlayByPlay(s_.ClockText, " Remaining in the ", s_.Period, suffix,
                        s_.InOvertime ? QLatin1StringView(" overtime.") : QLatin1StringView(" quarter."));
        ManageRotation();
        return;
    }

    // The period has ended.
    for (int t = 1; t <= 2; ++t) {
        s_.QuarterTeamFouls[t] = 0;
        if (!variant_.allStar)
            s_.LateTeamFouls[t] = 0;
    }

    if (s_.InOvertime || s_.Period == 4) {
        if (s_.Score[1] == s_.Score[2]) {
            // Taken before InOvertime is set, since it tells a tie after four quarters from a tie
            // after an overtime: only the former books the fourth quarter and restarts Period at
            // 1.
            const bool regulationEnded = !s_.InOvertime;
            s_.InOvertime = true;
            QString line;
            if (regulationEnded) {
                line = QStringLiteral("End of regulation.  We're going to Overtime!");
                for (int t = 1; t <= 2; ++t)
                    s_.PeriodPoints[t][4] = static_cast<std::int16_t>(s_.Score[t] - s_.PeriodPoints[t][3] - s_.PeriodPoints[t][2]
                                                                      - s_.PeriodPoints[t][1]);
            } else {
                assignLine(line, "End of the ", s_.Period, suffix, " overtime.");
            }
            ++s_.Period;
            if (!variant_.allStar)
                ReturnStartersForCrunchTime();
            // Overtime periods are counted 1, 2, 3, ...
            if (regulationEnded)
                s_.Period = 1;
            // Without fresh time the UpdateClock call below would find the clock expired and end
            // the period again.
            s_.ClockSeconds = OvertimeSeconds;
            WritePlayByPlay(line);
            UpdateClock();
            OvertimeJumpBall();
        } else {
            if (hooks_.setClock)
                hooks_.setClock(QStringLiteral("0:00"));
            WritePlayByPlay("Game Over!\r\nFinal Score - ", Module1.TeamNameA, " ", s_.Score[1], " ", Module1.TeamNameB, " ",
                            s_.Score[2]);
            // All overtimes share column 5, which gets the final score less the four quarters.
            // Without overtime, column 4 gets the score less the first three.
            const int last = s_.InOvertime ? 5 : 4;
            for (int t = 1; t <= 2; ++t) {
                int points = s_.Score[t];
                for (int q = 1; q < last; ++q)
                    points -= s_.PeriodPoints[t][q];
                s_.PeriodPoints[t][last] = static_cast<std::int16_t>(points);
            }
            if (hooks_.setPrintEnabled)
                hooks_.setPrintEnabled(true);
        }
    } else {
        QString line;
        assignLine(line, "End of the ", s_.Period, suffix, " quarter.");
        ManageRotation();
        ++s_.Period;
        s_.ClockSeconds = QuarterSeconds;
        WritePlayByPlay(line);

        // Period has already moved on, so the quarter just played is one less. A side with 50
        // points after the second quarter and 28 from the first is booked 50 - 28 = 22.
        const int ended = s_.Period - 1;
        for (int t = 1; t <= 2; ++t) {
            int points = s_.Score[t];
            for (int q = 1; q < ended; ++q)
                points -= s_.PeriodPoints[t][q];
            s_.PeriodPoints[t][ended] = static_cast<std::int16_t>(points);
        }

        // The loser of the opening tip starts the 2nd and 3rd quarters, the winner the 4th.
        const int team = s_.Period == 4 ? s_.OpeningTipWinner : otherTeam(s_.OpeningTipWinner);
        s_.Offense = static_cast<std::int16_t>(team);
        s_.Defense = static_cast<std::int16_t>(otherTeam(team));
        WritePlayByPlay("Ball goes to ", teamName(team), " to start the ", s_.Period, ordinalSuffix(s_.Period), " quarter.");
        UpdateClock();
    }
    ManageRotation();
}

// Draws the ball afresh at even odds for each overtime; OpeningTipWinner plays no part here.
void GameEngine::OvertimeJumpBall()
{
    platform::Randomize();
    const double r = platform::Rnd();
    s_.Offense = r < 0.5 ? 1 : 2;
    s_.Defense = static_cast<std::int16_t>(otherTeam(s_.Offense));
    WritePlayByPlay(teamName(s_.Offense), " wins the jump ball.");
}
