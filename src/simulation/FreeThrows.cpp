#include "simulation/GameEngine.h"

#include "shared/Module1.h"
#include "simulation/PlayRules.h"
#include "simulation/RatingText.h"
#include "simulation/Rolls.h"

#include <utility>

void GameEngine::ShootFreeThrows()
{
    s_.LastFreeThrowMade = false;
    const int shots = s_.AndOne ? 1 : (s_.PenaltyFoul || s_.TwoPointShootingFoul) ? 2 : 3;
    for (int i = 0; i < shots; ++i) {
        ++s_.FreeThrowAttempts[s_.Offense][s_.ShotSlot];
        AttemptFreeThrow();
    }
    // Only the last free throw decides: a miss is rebounded, a make gives the
    // other side the ball.
    if (!s_.LastFreeThrowMade) {
        // The basket of a basket and foul reaches the board with its free
        // throw; when that misses, the basket's points still have to show.
        if (s_.AndOne)
            play::showScore(*this, s_.Offense);
        ResolveMissAndRebound();
    } else {
        std::swap(s_.Offense, s_.Defense);
    }
}

void GameEngine::AttemptFreeThrow()
{
    const int offense = s_.Offense;
    const int shooter = s_.ShotSlot;

    platform::Randomize();
    const int roll = rolls::whole();
    int rating = kept_.freeThrow[offense][shooter].get(Module1.FreeThrowRating[offense][shooter], ratings::leadingWhole);
    // The edge works both ways: in a playoff a rating of 75 becomes 77 for team 2 and 73 for team
    // 1.
    const int homeEdge = !variant_.allStar && gameTypeRules().playoff ? 2 : 1;
    rating += offense == 2 ? homeEdge : -homeEdge;

    if (roll <= rating) {
        s_.LastFreeThrowMade = true;
        WritePlayByPlay(s_.ShooterName, " made the free throw attempt.");
        ++s_.FreeThrowsMade[offense][shooter];
        s_.Score[offense] += 1;
        UpdatePlusMinus(offense, 1);
        play::showScore(*this, offense);
        play::writeScoreLine(*this);
    } else {
        WritePlayByPlay(s_.ShooterName, " missed the free throw attempt.");
        s_.LastFreeThrowMade = false;
    }
}
