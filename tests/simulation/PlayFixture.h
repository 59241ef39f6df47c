#pragma once

#include "EngineFixture.h"

// Scripted draws for the rolls of the play, written as the roll a test wants.
namespace draws {

// A roll that is rounded down to a whole number (0..99).
inline double whole(int roll) { return (roll + 0.5) / 100; }
// An unrounded roll on the 0-100 scale.
inline double percent(double roll) { return roll / 100; }
// The shot roll, which is 100 times the draw minus 0.2.
inline double shot(double roll) { return (roll + 0.2) / 100; }

// No foul on the shot: a high foul roll, then the two rolls that are drawn anyway.
inline constexpr double noFoul[] = {0.99, 0.5, 0.5};

// The injury roll that ends every Form1 shot, high enough that nobody is hurt.
inline constexpr double noInjury = 0.99;

} // namespace draws

// The engine in the middle of a play: a first-quarter possession of the
// visitors, whose player in the shooter's slot has the ball against the
// defender in the given slot.
class PlayFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        setUpPlay();
    }

    void setUpPlay(int offense = 1, int shooter = 0, int defender = 0)
    {
        st().Offense = static_cast<std::int16_t>(offense);
        st().Defense = static_cast<std::int16_t>(3 - offense);
        st().Period = 1;
        st().ClockMinutes = 8;
        st().CurrentGameType = Module1.GameType;
        st().ShooterSlot = static_cast<std::int16_t>(shooter);
        st().ShotSlot = static_cast<std::int16_t>(shooter);
        st().ShotTeam = static_cast<std::int16_t>(offense);
        st().ShooterName = Module1.PlayerName[offense][shooter];
        st().DefenderSlot = static_cast<std::int16_t>(defender);
        st().ThreePointTry = false;
    }

    // The other screen, in the same play.
    void switchToAllStar(int offense = 1, int shooter = 0, int defender = 0)
    {
        useAllStar();
        setUpPlay(offense, shooter, defender);
    }
};
