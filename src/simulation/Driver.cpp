#include "simulation/GameEngine.h"

#include "platform/Random.h"
#include "shared/Module1.h"

#include <utility>

void GameEngine::StartGame()
{
    // The rotation keeps what it knows for this game only, however it ends.
    struct GameInPlay {
        RotationMemo& memo;
        explicit GameInPlay(RotationMemo& m) : memo(m)
        {
            memo = RotationMemo{};
            memo.inGame = true;
        }
        ~GameInPlay() { memo = RotationMemo{}; }
    } inPlay(rotation_);

    // This game's results are not written yet, whatever a save gate run on
    // the screen after the last game's reset has locked.
    s_.ResultsLocked = false;
    for (int t = 1; t <= 2; ++t)
        for (int slot = 0; slot < variant_.lineupSlots; ++slot)
            s_.MayPlay[t][slot] = -1;

    platform::Randomize();
    const double r = platform::Rnd();
    s_.OpeningTipWinner = r < 0.5 ? 1 : 2;
    s_.Offense = s_.OpeningTipWinner;
    s_.Defense = static_cast<std::int16_t>(otherTeam(s_.Offense));
    WritePlayByPlay(teamName(s_.Offense), " wins the jump ball.");
    PlayGame();
}

void GameEngine::PlayGame()
{
    while (s_.ClockSeconds > 0) {
        SetPossessionLength();

        const bool shotClockRunsOut = s_.PossessionSeconds == 24 || (s_.PossessionSeconds == 14 && s_.ShotClockReset);
        if (shotClockRunsOut) {
            if (s_.ClockMinutes > 0 || s_.ClockSecondsPart >= 24 || (s_.ShotClockReset && s_.ClockSecondsPart >= 14)) {
                WritePlayByPlay(teamName(s_.Offense), " turned the ball over: Shot Clock Violation.");
                std::swap(s_.Offense, s_.Defense);
            } else {
                // Less time is left than the shot clock: the period ends below.
                WritePlayByPlay("End of quarter.");
            }
        } else {
            ChooseShooterAndCheckTurnover();
            if (s_.TurnoverRoll >= s_.TurnoverThreshold)
                ResolveShot();
        }

        // The whole possession is played, even when it is longer than the time left.
        s_.ClockSeconds = static_cast<std::int16_t>(s_.ClockSeconds - s_.PossessionSeconds);
        UpdateClock();
    }
    WriteBoxScore();
    FinishGame();
}

void GameEngine::FinishGame()
{
    if (!variant_.allStar && hooks_.choosePlayerOfTheGame)
        hooks_.choosePlayerOfTheGame();
    if (hooks_.saveGate)
        hooks_.saveGate();
    ResetGame();
}
