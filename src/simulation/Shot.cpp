#include "simulation/GameEngine.h"

#include "platform/Conversions.h"
#include "shared/Module1.h"
#include "simulation/PlayRules.h"
#include "simulation/RatingText.h"
#include "simulation/Rolls.h"

#include <utility>

namespace {

// Where the first "%" of a rating stands, -1 for none; ratings are a few
// characters, too short to pay for a library search.
qsizetype percentSign(const QString& rating)
{
    for (qsizetype i = 0; i < rating.size(); ++i)
        if (rating[i] == u'%')
            return i;
    return -1;
}

// The make percentage the shooter's rating gives. A three reads a rating with
// "%" by its leading whole number; a two reads the number before the "%" and
// rounds it; a rating without "%" is rounded for a three and taken as it is
// for a two.
double basePercentage(const QString& rating, bool three)
{
    const qsizetype percent = percentSign(rating);
    if (three)
        return percent >= 0 ? ratings::leadingWhole(rating) : platform::toInt16(ratings::decimal(rating));
    if (percent >= 0)
        return platform::toInt16(ratings::decimal(QStringView(rating).left(percent)));
    return ratings::decimal(rating);
}

} // namespace

void play::countFieldGoal(GameEngine& engine, bool three, bool made)
{
    GameState& s = engine.state();
    const int offense = s.Offense;
    const int defense = s.Defense;
    auto& attempts = three ? s.ThreePointAttempts : s.TwoPointAttempts;
    auto& defendedAttempts = three ? s.DefThreePointAttempts : s.DefTwoPointAttempts;
    ++attempts[offense][s.ShotSlot];
    ++defendedAttempts[defense][s.DefenderSlot];
    if (!made)
        return;
    const int points = three ? 3 : 2;
    s.Score[offense] += points;
    engine.UpdatePlusMinus(offense, points);
    ++(three ? s.ThreePointMade : s.TwoPointMade)[offense][s.ShotSlot];
    ++(three ? s.DefThreePointMade : s.DefTwoPointMade)[defense][s.DefenderSlot];
}

void GameEngine::DecideThreePointAttempt(int slot)
{
    const auto& m = Module1;
    platform::Randomize();
    const int roll = rolls::whole();
    int tendency = m.Shot3Attempts[s_.Offense][slot];

    if (play::lastMinute(s_)) {
        const std::int16_t* coach = m.CoachSettings[s_.Offense - 1];
        const int aheadPts = coach[0], decrease3 = coach[1], behindPts = coach[2], increase3 = coach[3];
        const int own = s_.Score[s_.Offense];
        const int theirs = s_.Score[s_.Defense];
        if (own - aheadPts >= theirs)
            tendency -= decrease3;
        else if (own + behindPts <= theirs && theirs <= own + 2 * behindPts)
            tendency += increase3;
    }
    s_.ThreePointTry = variant_.allStar ? roll < tendency : roll <= tendency;
}

void GameEngine::ResolveShot()
{
    auto& m = Module1;
    const bool allStar = variant_.allStar;

    platform::Randomize();
    const double shotRoll = rolls::percent() - 0.2;
    m.RandomRollSum += shotRoll;
    ++m.RandomRollCount;
    s_.ShotTeam = s_.Offense;

    if (!allStar) {
        s_.ShotSlot = s_.ShooterSlot;
    } else {
        // The first man on the court with the shooter's name. When the name
        // is still the one taken from the ball handler's slot, that slot holds
        // it, so only the slots before it need a look.
        const auto& names = m.PlayerName[s_.Offense];
        const int handler = s_.HandlerSlot;
        const bool fromHandler = handler >= 0 && handler < 5 && play::sameCopy(names[handler], s_.ShooterName);
        const int last = fromHandler ? handler : 4;
        for (int p = 0; p <= last; ++p) {
            if ((fromHandler && p == handler) || names[p] == s_.ShooterName) {
                s_.ShotSlot = static_cast<std::int16_t>(p);
                break;
            }
        }
    }

    if (CheckFoul()) {
        if (!allStar)
            CheckInjury();
        return;
    }

    const int offense = s_.Offense;
    const int defense = s_.Defense;
    const int shooter = s_.ShotSlot;
    const int defender = s_.DefenderSlot;

    // Trailing by one to three possessions with the shot clock's worth of
    // time left, the team goes for three.
    const int deficit = s_.Score[defense] - s_.Score[offense];
    if (play::lastMinute(s_) && s_.ClockSecondsPart <= 24 && deficit >= 3 && deficit <= 8)
        s_.ThreePointTry = true;
    const bool three = s_.ThreePointTry;

    double p = three ? kept_.threePoint[offense][shooter].get(m.ThreePointRating[offense][shooter],
                                                               [](const QString& rating) { return basePercentage(rating, true); })
                     : kept_.twoPoint[offense][shooter].get(m.ShotRating[offense][shooter],
                                                            [](const QString& rating) { return basePercentage(rating, false); });

    const bool bigGame = !allStar && gameTypeRules().playoff;
    if (offense == 2)
        p += bigGame ? 1.25 : 1.05;
    else
        p += bigGame ? 0.05 : 0.15;

    p = p - (2 * m.TempoSum - 3.5) / 100 - (6 * m.Tempo[offense] - 7) / 100.0;
    p -= play::fatiguePenalty(m.Fatigue[offense][shooter], 55, 6);
    const int seconds = s_.SecondsPlayed[offense][shooter];
    if (seconds > 2160)
        p -= (seconds - 2160) / 200.0;

    if (!allStar) {
        double guard = m.DefensiveRating[defense][defender] - play::fatiguePenalty(m.Fatigue[defense][defender], 60, 6);
        const int fouls = s_.PersonalFouls[defense][defender];
        if (fouls > 3)
            guard -= 2 * fouls - 6;
        p -= (guard - 50) / (three ? 3 : 2);
    }

    if (shotRoll < p) {
        play::countFieldGoal(*this, three, true);
        if (three)
            WritePlayByPlay(s_.ShooterName, " made a 3 pointer!");
        else
            WritePlayByPlay(s_.ShooterName, " made a basket!");
        CheckAssist(offense, shooter);
        play::writeScoreLine(*this);
        play::showScore(*this, offense);
        std::swap(s_.Offense, s_.Defense);
    } else {
        play::countFieldGoal(*this, three, false);
        ResolveMissAndRebound();
    }

    if (!allStar)
        CheckInjury();
}
