/*
 * Decides whether the defender fouls, which kind of foul it is and what follows. CheckFoul draws
 * its rolls, settles the flags in the game state, counts and reports the foul, benches a man in
 * foul trouble, and then either sends the shooter to the line or leaves the ball with the offense.
 * ShootFreeThrows reads the same flags to choose the number of shots, so they must be final before
 * it is called.
 */
#include "simulation/GameEngine.h"

#include "shared/Module1.h"
#include "simulation/PlayRules.h"
#include "simulation/RatingText.h"
#include "simulation/Rolls.h"

namespace {

// How much a defender in foul trouble holds back: the better he defends, the
// more careful he plays once the fouls pile up.
double foulCaution(bool allStar, double rating, int fouls)
{
    if (!allStar) {
        if (fouls < 2)
            return 0;
        // With three fouls and a rating of 65 this takes (3 - 1.1) * 5 = 9.5 off the foul chance.
        return (fouls - 1.1) * (rating > 60 ? 5 : rating > 50 ? 3.5 : 2);
    }
    if (fouls < 4)
        return 0;
    return (fouls - 3) * (rating > 60 ? 6.5 : rating > 56 ? 5.75 : rating > 52 ? 5 : 4);
}

// Two fouls in the first quarter, three in the first half, five in the first
// three quarters or six at any time send a defender to the bench; in
// overtime only the sixth.
bool inFoulTrouble(const GameState& s, int fouls)
{
    if (fouls >= 6)
        return true;
    // Period restarts at 1 in overtime, so without this exit the quarter limits below would bench
    // a man with two fouls again.
    if (s.InOvertime)
        return false;
    return (s.Period < 2 && fouls >= 2) || (s.Period < 3 && fouls >= 3) || (s.Period < 4 && fouls >= 5);
}

} // namespace

bool GameEngine::CheckFoul()
{
    auto& m = Module1;
    const bool allStar = variant_.allStar;

    platform::Randomize();
    s_.AndOne = false;
    s_.PenaltyFoul = false;
    s_.FoulCalled = false;
    s_.TwoPointShootingFoul = false;
    s_.ThreePointShootingFoul = false;
    s_.ShotClockReset = false;
    bool clockStopping = false;

    // All three rolls are drawn before any decision, so the number of draws here is the same
    // whether or not a foul follows.
    const float foulRoll = rolls::percentSingle();
    const float shootingRoll = rolls::percentSingle();
    const float andOneRoll = rolls::percentSingle();

    // Kept as locals because ShootFreeThrows can swap Offense and Defense before the foul hook at
    // the end needs the fouling team.
    const int offense = s_.Offense;
    const int defense = s_.Defense;
    const int defender = s_.DefenderSlot;
    const int shooter = s_.ShotSlot;

    // Late in a close game the trailing defence fouls to stop the clock.
    if (play::lastMinute(s_)) {
        const double left = s_.ClockSecondsPart;
        // The lead must lie between c and three times c: with 40 seconds left c is 5, so the
        // defence fouls when it trails by 5 to 15.
        const int c = left > 45 ? 7 : left > 35 ? 5 : left > 24 ? 3 : 1;
        const int lead = s_.Score[offense] - s_.Score[defense];
        clockStopping = lead >= c && lead <= 3 * c;
    }

    if (!clockStopping) {
        const double rating = m.DefensiveRating[defense][defender];
        // A better defender fouls less: outside the all-star game a rating of 61 gives 24.2 - (61
        // - 51) / 2 = 19.2, before the team 2 edge and the caution for earlier fouls come off.
        double chance = (allStar ? 16 : 24.2) - (rating - 51) / 2;
        if (!allStar && defense == 2)
            chance -= gameTypeRules().playoff ? 1 : 0.75;
        chance -= foulCaution(allStar, rating, s_.PersonalFouls[defense][defender]);
        if (foulRoll < chance)
            s_.FoulCalled = true;
    }
    if (!clockStopping && !s_.FoulCalled)
        return false;

    // Counted before the tests below, so the fifth team foul of a quarter already brings the
    // penalty and a sixth personal foul already benches the man.
    ++s_.GameTeamFouls[defense];
    ++s_.QuarterTeamFouls[defense];
    ++s_.PersonalFouls[defense][defender];

    // The kind of foul is its own draw; it does not follow the shot chosen.
    if (s_.FoulCalled && shootingRoll < 20) {
        if (shootingRoll < 5) {
            s_.ThreePointShootingFoul = true;
            // A quarter of the make percentage, so a 36 percent shooter completes the three on a
            // roll below 9; the two below uses a third.
            if (andOneRoll < kept_.threePointFoul[offense][shooter].get(m.ThreePointRating[offense][shooter], ratings::percentDecimal) / 4)
                s_.AndOne = true;
        } else if (andOneRoll < kept_.twoPointFoul[offense][shooter].get(m.ShotRating[offense][shooter], ratings::percentDecimal) / 3) {
            s_.AndOne = true;
        } else {
            s_.TwoPointShootingFoul = true;
        }
    }

    s_.PenaltyFoul = s_.QuarterTeamFouls[defense] >= 5 || (!allStar && s_.LateTeamFouls[defense] >= 2);

    const QString& defenderName = m.PlayerName[defense][defender];
    const QString& shooterName = s_.ShooterName;
    if (s_.AndOne && s_.ThreePointShootingFoul) {
        play::countFieldGoal(*this, true, true);
        WritePlayByPlay(shooterName, " made a 3 pointer and was fouled!");
    } else if (s_.ThreePointShootingFoul) {
        // ShootFreeThrows tests the penalty before it falls back to three shots, so a flag left
        // set would cost the shooter one.
        s_.PenaltyFoul = false;
        WritePlayByPlay(shooterName, " was fouled in the act of shooting a 3 pointer by ", defenderName, ". 3 free throws");
    } else if (s_.AndOne && s_.FoulCalled) {
        play::countFieldGoal(*this, false, true);
        WritePlayByPlay(shooterName, " made a basket and was fouled!");
    } else if (s_.PenaltyFoul) {
        WritePlayByPlay(shooterName, " was fouled by ", defenderName, ". 1 plus the penalty - 2 free throws");
    } else if (s_.TwoPointShootingFoul) {
        WritePlayByPlay(shooterName, " was fouled in the act of shooting by ", defenderName, ". 2 free throws");
    } else {
        if (clockStopping)
            WritePlayByPlay(shooterName, " was fouled to stop the clock.");
        else
            WritePlayByPlay(shooterName, " was fouled.  This is a non-shooting foul.");
        if (!allStar)
            s_.PenaltyFoul = CheckLastTwoMinuteBonus();
        WritePlayByPlay("This is team foul #", s_.QuarterTeamFouls[defense], " for ", teamName(defense));
    }

    // defenderName refers to the slot's entry, so the line is written before a substitution can
    // put another man there.
    WritePlayByPlay("That is foul #", s_.PersonalFouls[defense][defender], " for ", defenderName, ".");

    if (inFoulTrouble(s_, s_.PersonalFouls[defense][defender])) {
        int substitute = 0;
        if (FindSubstitute(defense, defender, substitute)) {
            s_.SubTarget = static_cast<std::int16_t>(substitute);
            SubstitutePlayer(defense, defender, s_.SubTarget, -1);
        }
    }

    if (s_.AndOne || s_.PenaltyFoul || s_.ThreePointShootingFoul || s_.TwoPointShootingFoul)
        ShootFreeThrows();
    else
        s_.ShotClockReset = true;

    if (hooks_.setFouls)
        hooks_.setFouls(defense, s_.GameTeamFouls[defense]);
    return true;
}

// Counts late fouls that are neither shooting nor already penalty fouls. The first returns false,
// the second true; from then on CheckFoul finds the penalty by itself.
bool GameEngine::CheckLastTwoMinuteBonus()
{
    if (s_.ClockMinutes >= 2)
        return false;
    const int defense = s_.Defense;
    ++s_.LateTeamFouls[defense];
    if (s_.LateTeamFouls[defense] < 2)
        return false;
    WritePlayByPlay("That is the second foul in the last two minutes - bonus situation");
    return true;
}
