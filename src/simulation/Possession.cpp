#include "simulation/GameEngine.h"

#include "platform/Random.h"
#include "shared/Module1.h"

namespace {

constexpr int Thresholds = 7;
constexpr double Form1Thresholds[Thresholds] = {0.16, 0.29, 0.43, 0.59, 0.75, 0.88, 0.978};
constexpr double AllStarThresholds[Thresholds] = {0.18, 0.30, 0.44, 0.62, 0.77, 0.90, 0.97};
constexpr std::int16_t Lengths[Thresholds + 1] = {5, 8, 11, 13, 15, 18, 21, 24};

// Shift of every threshold by the sum of both teams' tempo; lower means longer possessions.
double tempoShift(int tempoSum, bool allStar)
{
    switch (tempoSum) {
    case 2: return allStar ? -0.05 : -0.0225;
    case 3: return allStar ? -0.025 : -0.0125;
    case 5: return allStar ? 0.025 : 0.0125;
    case 6: return allStar ? 0.05 : 0.0225;
    default: return 0.0;
    }
}

} // namespace

void GameEngine::SetPossessionLength()
{
    platform::Randomize();
    const float r = static_cast<float>(platform::Rnd());

    // Each threshold takes the tempo shift and then the rebound shift, one
    // after the other, so that it holds exactly the double those steps give.
    // The roll is single precision, so each threshold is compared at that
    // precision too: a roll equal to a threshold falls to the next row.
    PossessionThresholds& p = possession_;
    if (p.tempoSum != Module1.TempoSum) {
        p.tempoSum = Module1.TempoSum;
        const double tempo = tempoShift(Module1.TempoSum, variant_.allStar);
        for (int k = 0; k < Thresholds; ++k) {
            const double t = (variant_.allStar ? AllStarThresholds : Form1Thresholds)[k] + tempo;
            p.plain[k] = static_cast<float>(t);
            p.afterRebound[k] = static_cast<float>(t + 0.02);
        }
    }
    const bool afterRebound = !variant_.allStar && s_.AfterOffensiveRebound == -1;
    if (!variant_.allStar)
        s_.AfterOffensiveRebound = 0;
    const float* t = afterRebound ? p.afterRebound : p.plain;

    int k = 0;
    while (k < Thresholds && !(r < t[k]))
        ++k;
    int length = Lengths[k];

    if (s_.ShotClockReset) {
        length -= length > 20 ? 10 : 7;
        if (length < 3)
            length = 3;
    }

    // Last minute of the fourth quarter or of an overtime period.
    if ((s_.Period == 4 || s_.InOvertime) && s_.ClockMinutes == 0) {
        const double sp = s_.ClockSecondsPart;
        const int c = sp > 40 ? 7 : sp > 30 ? 6 : sp > 24 ? 5 : 3;
        const int lead = s_.Score[s_.Offense] - s_.Score[otherTeam(s_.Offense)];
        if (lead >= c && lead <= 2 * c)
            length = 3; // the leader runs the clock down
        if (-lead >= c && -lead <= 2 * c) {
            length -= 10; // the trailing team hurries
            if (length < 4)
                length = 4;
            if (length > 9)
                length = 9;
        }
    }
    s_.PossessionSeconds = static_cast<std::int16_t>(length);

    // A possession that uses up the period credits only the seconds that were left.
    const bool usesUpPeriod = s_.ClockMinutes <= 0 && s_.PossessionSeconds >= s_.ClockSecondsPart;
    const auto credit = static_cast<std::int16_t>(usesUpPeriod ? static_cast<int>(s_.ClockSecondsPart) : length);
    for (int team = 1; team <= 2; ++team) {
        std::int16_t* seconds = s_.SecondsPlayed[team];
        // Five men, written out: a loop of five is not unrolled on its own.
        seconds[0] = static_cast<std::int16_t>(seconds[0] + credit);
        seconds[1] = static_cast<std::int16_t>(seconds[1] + credit);
        seconds[2] = static_cast<std::int16_t>(seconds[2] + credit);
        seconds[3] = static_cast<std::int16_t>(seconds[3] + credit);
        seconds[4] = static_cast<std::int16_t>(seconds[4] + credit);
    }
}
