/*
 * Builds and changes the widget-free model of a line-up screen. A grid starts from design texts, a
 * replacement exchanges the player cells of two rows, and a changed position label updates the red
 * mark and the state of the Next button. Row access goes through at(), so a row outside the grid
 * throws instead of touching other memory.
 */
#include "lineups/LineupGrid.h"

#include "lineups/PositionLabels.h"
#include "platform/Interaction.h"

#include <algorithm>
#include <utility>

namespace lineups {

LineupGrid DesignGrid(int rows, QChar namePrefix, const QString& teamName)
{
    LineupGrid grid;
    grid.teamName = teamName;
    grid.rows.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        GridRow& row = grid.rows[static_cast<std::size_t>(r)];
        // With prefix A, row 0 reads "APlayer 1".
        row.name = namePrefix + QStringLiteral("Player ") + QString::number(r + 1);
        row.shots = QStringLiteral("20%");
        row.minutes = QStringLiteral("20");
        if (r < 5)
            row.matchup = RowOwnLabel(r);
    }
    return grid;
}

void SwapGridPlayers(LineupGrid& grid, int row, int otherRow)
{
    GridRow& a = grid.rows.at(static_cast<std::size_t>(row));
    GridRow& b = grid.rows.at(static_cast<std::size_t>(otherRow));
    std::swap(a.name, b.name);
    std::swap(a.fatigue, b.fatigue);
    std::swap(a.fatigueMarked, b.fatigueMarked);
    std::swap(a.fgPct, b.fgPct);
    std::swap(a.fg3, b.fg3);
    std::swap(a.ft, b.ft);
    std::swap(a.def, b.def);
    std::swap(a.rebound, b.rebound);
    std::swap(a.toPct, b.toPct);
}

void PositionChanged(LineupGrid& grid, int row)
{
    GridRow& r = grid.rows.at(static_cast<std::size_t>(row));
    if (row < 10 && r.pos != RowOwnLabel(row))
        r.posRed = true;
    if (r.pos == Unknown)
        platform::MsgBox(QStringLiteral("Check Starting Lineups for This Team."));
    // Recomputed over the whole grid, reserve rows included, so correcting one label does not
    // release the button while another row is still unknown.
    grid.nextEnabled = std::none_of(grid.rows.begin(), grid.rows.end(), [](const GridRow& g) { return g.pos == Unknown; });
}

} // namespace lineups
