/*
 * Picks a substitute for a man on the court and carries out the change by exchanging what is
 * stored under two slot numbers, so that slots 0 to 4 go on meaning the five who play.
 * FindSubstitute only proposes a slot; SubstitutePlayer checks the incoming man itself and can
 * still refuse. After an accepted change the exchange comes first, because the availability, the
 * mark and the check-in line are then written for men in their new slots. The marks steer later
 * searches in rotations of eight or nine.
 */
#include "simulation/GameEngine.h"

#include "shared/Module1.h"

#include <utility>

namespace {

bool isMarked(int team, int slot)
{
    const QString& flag = Module1.SubbedFlag[team][slot];
    return flag.size() == 1 && flag.front() == u'Y';
}

// Share of his planned minutes that the player in the slot has used.
double usedShare(const GameState& s, int team, int slot)
{
    // 720 seconds of 24 planned minutes give 720 / 60.0 / 24 = 0.5. The planned minutes must not
    // be 0, which FindSubstitute ensures by testing valid() on both candidates before it compares
    // them.
    return s.SecondsPlayed[team][slot] / 60.0 / Module1.MinToPlay[team][slot];
}

template <typename Table>
void swapEntry(Table& table, int team, int a, int b)
{
    std::swap(table[team][a], table[team][b]);
}

} // namespace

// substituteSlot is written only when a slot is found; on false the caller's value stays as it
// was.
bool GameEngine::FindSubstitute(int team, int slot, int& substituteSlot)
{
    const auto& minutes = Module1.MinToPlay[team];
    const auto valid = [&](int k) { return k >= 0 && k < GameState::Slots && minutes[k] > 0; };
    const auto isFree = [&](int k) { return !isMarked(team, k); };
    const int size = Module1.RotationSize[team];
    int chosen = -1;

    if (size == 8 || size == 9) {
        // In short rotations a bench man covers neighbouring positions: slot 1 may draw on slots
        // 5, 6 and 7, slot 0 only on 5 and 6, and slot 4 only on 8 and 9.
        const bool validBelow = slot >= 1 && valid(slot + 4);
        const bool validAbove = slot <= 2 && valid(slot + 6);
        const bool validBackup = valid(slot + 5);
        // Of two candidates, the one who has used less of his minutes (ties to the lower slot).
        const auto better = [&](int a, int b) {
            if (isFree(a) && usedShare(s_, team, a) <= usedShare(s_, team, b))
                return a;
            return isFree(b) ? b : -1;
        };
        if (!variant_.allStar) {
            if (slot == 4 && validBelow && validBackup)
                chosen = better(slot + 4, slot + 5);
            else if (validBelow && validAbove)
                chosen = better(slot + 4, slot + 6);
            else if (validBelow && isFree(slot + 4))
                chosen = slot + 4;
            else if (validAbove && isFree(slot + 6))
                chosen = slot + 6;
            else if (validBackup && isFree(slot + 5))
                chosen = slot + 5;
        } else {
            if (validBackup)
                chosen = isFree(slot + 5) ? slot + 5 : -1;
            else if (validBelow && validAbove)
                chosen = better(slot + 4, slot + 6);
            else if (validBelow)
                chosen = isFree(slot + 4) ? slot + 4 : -1;
            else if (validAbove)
                chosen = isFree(slot + 6) ? slot + 6 : -1;
        }
    } else if (size == 10 || size == 0 || (variant_.allStar && size == 15)) {
        // Here the backup is proposed without a look at his minutes or his mark.
        chosen = slot + 5;
    }

    if (chosen < 0)
        return false;
    substituteSlot = chosen;
    return true;
}

void GameEngine::markSubbed(int team, int slot)
{
    Module1.SubbedFlag[team][slot] = QStringLiteral("Y");
    rotation_.marked[team] = static_cast<std::uint16_t>(rotation_.marked[team] | 1u << slot);
}

// ChooseShooterAndCheckTurnover reads the kept shot share and ball handling together with the
// rating text of the same slot, so ExchangeSlots has to move both.
void GameEngine::KeptRatings::exchange(int team, int a, int b)
{
    const auto exchangeIn = [&](auto& table) { table[team][a].swap(table[team][b]); };
    exchangeIn(shotShare);
    exchangeIn(ballHandling);
    exchangeIn(twoPoint);
    exchangeIn(threePoint);
    exchangeIn(twoPointFoul);
    exchangeIn(threePointFoul);
    exchangeIn(freeThrow);
    exchangeIn(rebound);
}

// A per-player table left out here would leave a man's figures with whoever takes his slot.
// SubbedFlag and MatchupSlot are not exchanged: marks and defensive assignments stay with the
// slot, not the man.
void GameEngine::ExchangeSlots(int team, int a, int b)
{
    auto& m = Module1;
    ++rotation_.exchanges;
    swapEntry(m.PlayerID, team, a, b);
    swapEntry(m.PlayerName, team, a, b);
    swapEntry(m.PlayerPos, team, a, b);
    swapEntry(m.JerseyNumber, team, a, b);
    swapEntry(m.PlayerHeight, team, a, b);
    swapEntry(m.MinToPlay, team, a, b);
    swapEntry(m.ShotShare, team, a, b);
    swapEntry(m.Shot3Attempts, team, a, b);
    swapEntry(m.ShotRating, team, a, b);
    swapEntry(m.ThreePointRating, team, a, b);
    swapEntry(m.FreeThrowRating, team, a, b);
    swapEntry(m.ReboundRating, team, a, b);
    swapEntry(m.DefensiveRating, team, a, b);
    swapEntry(m.BallHandlingRating, team, a, b);
    swapEntry(m.Fatigue, team, a, b);
    swapEntry(m.Health, team, a, b);
    swapEntry(m.RotationStage, team, a, b);
    kept_.exchange(team, a, b);

    swapEntry(s_.TwoPointAttempts, team, a, b);
    swapEntry(s_.TwoPointMade, team, a, b);
    swapEntry(s_.ThreePointAttempts, team, a, b);
    swapEntry(s_.ThreePointMade, team, a, b);
    swapEntry(s_.FreeThrowAttempts, team, a, b);
    swapEntry(s_.FreeThrowsMade, team, a, b);
    swapEntry(s_.DefTwoPointAttempts, team, a, b);
    swapEntry(s_.DefTwoPointMade, team, a, b);
    swapEntry(s_.DefThreePointAttempts, team, a, b);
    swapEntry(s_.DefThreePointMade, team, a, b);
    swapEntry(s_.DefensiveRebounds, team, a, b);
    swapEntry(s_.OffensiveRebounds, team, a, b);
    swapEntry(s_.Turnovers, team, a, b);
    swapEntry(s_.PersonalFouls, team, a, b);
    swapEntry(s_.SecondsPlayed, team, a, b);
    swapEntry(s_.Assists, team, a, b);
    swapEntry(s_.Steals, team, a, b);
    swapEntry(s_.Blocks, team, a, b);
    swapEntry(s_.PlusMinus, team, a, b);
    swapEntry(s_.MayPlay, team, a, b);
    // SubstitutePlayer uses these three only outside all-star games.
    if (!variant_.allStar) {
        swapEntry(s_.LeftAtClock, team, a, b);
        swapEntry(s_.LeftInPeriod, team, a, b);
        swapEntry(s_.RotationHoldCount, team, a, b);
    }
}

void GameEngine::RotatePosition(int team, int slot)
{
    // slot gets the first backup, the first backup the second, the second the man who left.
    ExchangeSlots(team, slot, slot + 5);
    // With A, B, C in slots 2, 7, 12 the first exchange gives B, A, C and this one B, C, A; the
    // other order would bring C onto the court.
    ExchangeSlots(team, slot + 5, slot + 10);
}

void GameEngine::WriteCheckIn(int team, int inSlot, int outSlot)
{
    // "#23 <in> checks into the game for #5 <out>"; a jersey number below 0 is left out.
    const auto& m = Module1;
    WritePlayByPlay(linebuilder::JerseyPart{m.JerseyNumber[team][inSlot]}, m.PlayerName[team][inSlot],
                    " checks into the game for ", linebuilder::JerseyPart{m.JerseyNumber[team][outSlot]},
                    m.PlayerName[team][outSlot]);
}

void GameEngine::SubstitutePlayer(int team, int slot, int substituteSlot, int mayPlayFlag)
{
    const int p = slot;
    const int r = substituteSlot;
    const bool mayPlay = mayPlayFlag != 0;
    if (!variant_.allStar)
        s_.SubMade = false;

    const int fouls = s_.PersonalFouls[team][r];
    if (fouls >= 6 || Module1.Fatigue[team][r] < 60 || s_.MayPlay[team][r] == 0)
        return;
    // Foul trouble keeps him out while time is left in the early periods.
    const bool timeLeft = variant_.allStar ? s_.ClockMinutes > 0 : (s_.ClockMinutes > 0 || s_.ClockSecondsPart > 0);
    // With 3 fouls he stays out in period 2 but may enter in period 3; with 5 he waits for period
    // 4. All-star games look at the minutes alone, so there the limits lift in a period's last
    // minute.
    if (!s_.InOvertime && timeLeft
        && ((fouls >= 5 && s_.Period <= 3) || (fouls >= 3 && s_.Period <= 2) || (fouls >= 2 && s_.Period <= 1)))
        return;

    if (variant_.allStar) {
        RotatePosition(team, p);
        // The rotation has put the man who left in p + 10, so his availability and mark go there.
        // A 0 bars him from returning through the MayPlay test above.
        s_.MayPlay[team][p + 10] = mayPlay ? -1 : 0;
        markSubbed(team, p + 10);
        WriteCheckIn(team, p, p + 10);
        return;
    }

    // Nobody comes back within 50 seconds of game time of leaving in the same period.
    if (!s_.InjuryThisPlay && mayPlay && s_.PersonalFouls[team][p] < 6 && s_.LeftInPeriod[team][r] == s_.Period
        && s_.LeftAtClock[team][r] < s_.ClockSeconds + 50)
        return;

    ExchangeSlots(team, p, r);
    s_.MayPlay[team][r] = mayPlay ? -1 : 0;
    // ClockSeconds runs down: a man who left at 400 is refused at 360, since 400 < 410, and
    // accepted from 350 on, since 400 < 400 fails.
    s_.LeftAtClock[team][r] = s_.ClockSeconds;
    s_.LeftInPeriod[team][r] = s_.Period;
    s_.RotationHoldCount[team][r] = 0;
    markSubbed(team, r);
    // Two men who are both in slots 0 to 4 only trade places on the court, so nothing is announced
    // and SubMade stays false.
    if (r >= 5 || p >= 5) {
        WriteCheckIn(team, p, r);
        s_.SubMade = true;
    }
}
