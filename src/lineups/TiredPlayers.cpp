/*
 * Walks a team's slots in order, picks out the tired players below slot 10 and exchanges them
 * through Replacement, which moves the Module1 tables and the screen grid together. An exchange
 * can be refused, so the names before and after decide whether a sentence goes to the sideline
 * news. The tables and vars.SlotIndex must describe the loaded roster before ReplaceTiredPlayers
 * runs.
 */
#include "lineups/TiredPlayers.h"

#include "lineups/SwapPlayerSlots.h"
#include "shared/Module1.h"

#include <cstdlib>

namespace lineups {

bool IsTired(double fatigue, int threshold) { return fatigue < 60 || fatigue < threshold; }

bool MarkedTired(std::optional<double> positionCode, double fatigue, int threshold)
{
    return positionCode && *positionCode < 11 && IsTired(fatigue, threshold);
}

QString LateScratchSentence(const QString& playerName, const QString& cityName)
{
    return QStringLiteral("Our sideline reporter has an update... ") + playerName + QStringLiteral(" for ") + cityName
        + QStringLiteral(" is a late scratch for this game.");
}

void AppendLateScratch(const QString& sentence, bool endLine)
{
    QString& news = Module1.SidelineReport;
    if (!news.isEmpty())
        news += QStringLiteral("\r\n");
    news += sentence;
    if (endLine)
        news += QStringLiteral("\r\n");
}

namespace {

class Replacement {
public:
    Replacement(int team, const ScreenVariables& vars, LineupGrid& grid) : t_(team), vars_(vars), grid_(grid) {}

    // The spare for the player now in slot s: slot 10 for an 11-player
    // roster, else the spare closer in height (a tie goes to slot 10).
    int spareFor(int s) const
    {
        if (vars_.SlotIndex == 10)
            return 10;
        const auto& h = Module1.PlayerHeight[t_];
        // Height 78 against spares of 80 and 77 gives distances 2 and 1, so slot 11 is chosen.
        const int d10 = std::abs(h[s] - h[10]);
        const int d11 = std::abs(h[s] - h[11]);
        return d11 < d10 ? 11 : 10;
    }

    // A slot the roster did not fill holds nobody to exchange with.
    void exchange(int slot, int other)
    {
        // SwapPlayerSlots tests freshness again but reports nothing; without this test the grid
        // rows could move while the tables stay.
        if (other > vars_.SlotIndex || !IsFreshEnough(Module1.Fatigue[t_][other]))
            return;
        SwapPlayerSlots(t_, slot, other);
        const int rows = static_cast<int>(grid_.rows.size());
        if (slot < rows && other < rows)
            SwapGridPlayers(grid_, slot, other);
    }

    const QString& name(int slot) const { return Module1.PlayerName[t_][slot]; }

private:
    int t_;
    const ScreenVariables& vars_;
    LineupGrid& grid_;
};

} // namespace

void ReplaceTiredPlayers(int team, ScreenVariables& vars, LineupGrid& grid, bool starterSentenceEndsLine)
{
    Replacement replace(team, vars, grid);
    for (vars.SubIndex = 0; vars.SubIndex <= vars.SlotIndex; ++vars.SubIndex) {
        const int k = vars.SubIndex;
        if (k >= 10 || !IsTired(Module1.Fatigue[team][k], vars.SubThreshold))
            continue;
        // A copy, because name() refers into the table that the exchanges alter.
        const QString old = replace.name(k);
        if (k < 5) {
            replace.exchange(k, k + 5);
            // The spare is measured against whoever now sits in k + 5: the old starter, or the
            // backup if the first exchange was refused. A starter left there is not announced and
            // is tried again when the loop reaches that slot.
            replace.exchange(k + 5, replace.spareFor(k + 5));
            if (replace.name(k) != old && replace.name(k + 5) != old)
                AppendLateScratch(LateScratchSentence(old, vars.TeamCityName), starterSentenceEndsLine);
        } else {
            replace.exchange(k, replace.spareFor(k));
            if (replace.name(k) != old)
                AppendLateScratch(LateScratchSentence(old, vars.TeamCityName), false);
        }
    }
}

} // namespace lineups
