/*
 * Sets up a game, runs it from the introductions to the reset, and turns an error on the way into
 * a message for the screen. PlayWholeGame hands PlayLoadStep to RunGuarded, which catches the
 * error and clears the state for the next game.
 */
#include "simulation/GameEngine.h"

#include "platform/Errors.h"
#include "shared/Module1.h"
#include "simulation/PlayRules.h"

#include <exception>

GameEngine::GameEngine(Variant variant, Writer writer) : variant_(variant), writer_(std::move(writer))
{
    line_.reserve(256);
}

const QString& GameEngine::teamName(int team) { return team == 1 ? Module1.TeamNameA : Module1.TeamNameB; }

void GameEngine::ClearCarriedState()
{
    // A game must not start from what an earlier (possibly aborted) game left
    // in the flags of its last play or in the substitution times.
    s_.ShotClockReset = false;
    s_.AfterOffensiveRebound = 0;
    s_.InjuryThisPlay = false;
    s_.InOvertime = false;
    for (int t = 0; t < GameState::Teams; ++t)
        for (int slot = 0; slot < GameState::Slots; ++slot) {
            s_.LeftAtClock[t][slot] = 0;
            s_.LeftInPeriod[t][slot] = 0;
        }
}

void GameEngine::PlayLoadStep()
{
    if (variant_.allStar)
        s_.PbpFileOpened = false;
    ClearCarriedState();
    if (!variant_.allStar)
        s_.CrunchTimeDone = 0;
    s_.Period = 1;
    // Period and time must be set before UpdateClock, which would otherwise take an expired clock
    // for the end of a period.
    s_.ClockSeconds = 720;
    AnnounceLineups();
    UpdateClock();
    // Set before StartGame because the foul and free throw rules read the game type from the
    // state.
    s_.CurrentGameType = Module1.GameType;
    StartGame();
}

bool GameEngine::PlayWholeGame(QString& error) { return RunGuarded(&GameEngine::PlayLoadStep, error); }

bool GameEngine::RunGuarded(void (GameEngine::*step)(), QString& error)
{
    try {
        (this->*step)();
        return true;
    } catch (const platform::RuntimeError& e) {
        error = QStringLiteral("The game was stopped by an error and nothing was saved - ") + QString::number(e.number())
            + QLatin1Char(' ') + e.description();
    } catch (const std::exception& e) {
        error = QStringLiteral("The game was stopped by an error and nothing was saved - ") + QString::fromLocal8Bit(e.what());
    }
    ResetGame();
    ClearCarriedState();
    return false;
}

// The result is kept with the text it came from, so it must depend on gameType alone.
GameEngine::GameTypeRules GameEngine::classifyGameType(const QString& gameType)
{
    return GameTypeRules{play::playoffGame(gameType), play::sparesPlayers(gameType), play::injuryChance(gameType)};
}
