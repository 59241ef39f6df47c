/*
 * Writes the line-up announcements into the play-by-play, one line per player. The bench of both
 * teams comes first and the starters second, with the visiting team ahead of the home team each
 * time. Names, heights, colleges and jersey numbers are read from Module1, while the variant sets
 * the size of the bench, the opening words and whether the sideline report follows.
 */
#include "simulation/GameEngine.h"

#include "shared/Module1.h"

namespace {

// Positions repeat every five slots, so slot 7 gives 7 % 5 = 2, SF, the backup to slot 2. The slot
// must not be negative.
QLatin1StringView slotLabel(int slot)
{
    static constexpr QLatin1StringView labels[] = {QLatin1StringView("PG"), QLatin1StringView("SG"), QLatin1StringView("SF"),
                                                   QLatin1StringView("PF"), QLatin1StringView("C")};
    return labels[slot % 5];
}

// floor(a / b) for b > 0, also for negative a.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && (a < 0)); }

} // namespace

void GameEngine::AnnounceLineups()
{
    const auto& m = Module1;
    // lineupSlots counts the starters too: a value of 12 would make the bench slots 5 to 11.
    const int lastBenchSlot = variant_.lineupSlots - 1;
    for (int pass = 0; pass < 2; ++pass) {
        const bool bench = pass == 0;
        if (bench)
            WritePlayByPlay(variant_.allStar ? QLatin1StringView("First, let's meet the non-starters for today's game.")
                                             : QLatin1StringView("Let's meet the non-starters for today's game."));
        else
            WritePlayByPlay("Now, let's meet our starting lineups.");

        for (int t = 1; t <= 2; ++t) {
            if (t == 1)
                WritePlayByPlay("First, for the visiting ", m.TeamNameA, ":");
            else
                WritePlayByPlay("And now, for your ", m.TeamNameB, "!");

            const int first = bench ? 5 : 0;
            const int last = bench ? lastBenchSlot : 4;
            for (int slot = first; slot <= last; ++slot) {
                // "Starting at SF: 6'7 from the <college>, #23 <name>"
                const int height = m.PlayerHeight[t][slot];
                // A height of 79 gives 6 feet and 79 - 72 = 7 inches, written 6'7. Rounding down
                // keeps the inches between 0 and 11 for a negative height too.
                const int feet = floorDiv(height, 12);
                // Without a college only the words " from the " drop out; the comma before the
                // jersey number stays.
                const bool hasCollege = !m.College[t][slot].isEmpty();
                WritePlayByPlay(bench ? QLatin1StringView("At backup ") : QLatin1StringView("Starting at "), slotLabel(slot),
                                ": ", feet, "'", height - 12 * feet,
                                hasCollege ? QLatin1StringView(" from the ") : QLatin1StringView(), m.College[t][slot], ", ",
                                linebuilder::JerseyPart{m.JerseyNumber[t][slot]}, m.PlayerName[t][slot]);
            }
        }
    }

    if (!variant_.allStar) {
        // The late-scratch news of the line-up screens, told once.
        WritePlayByPlay(Module1.SidelineReport);
        Module1.SidelineReport = QString();
    }
}
