#include "lineups/LineupStore.h"

#include "lineups/PositionLabels.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"

#include <cmath>
#include <optional>

namespace lineups {

namespace {

constexpr int RotationRows = 10;

const GridRow& rowAt(const LineupGrid& grid, int r) { return grid.rows.at(static_cast<std::size_t>(r)); }

void countRotation(int team)
{
    int size = 0;
    for (int r = 0; r < RotationRows; ++r)
        if (Module1.MinToPlay[team][r] != 0)
            ++size;
    Module1.RotationSize[team] = static_cast<std::uint8_t>(size);
}

// Planned minutes are whole minutes of a 240-minute game, held in a byte.
std::optional<std::uint8_t> wholeMinutes(const QString& text)
{
    try {
        const double value = platform::toDouble(text);
        if (value != std::floor(value) || value < 0 || value > 255)
            return std::nullopt;
        return platform::toByte(value);
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace

void StoreLineup(int team, const LineupGrid& grid)
{
    for (int r = 0; r < RotationRows; ++r)
        Module1.PlayerPos[team][r] = rowAt(grid, r).pos;
    countRotation(team);
}

NextCheck StoreEditedLineup(int team, const LineupGrid& grid)
{
    for (int r = 0; r < 5; ++r) {
        if (rowAt(grid, r).name.isEmpty()) {
            platform::MsgBox(QStringLiteral("You must enter all player names."));
            return {NextCheck::MissingName, r};
        }
    }
    std::uint8_t minutes[RotationRows] = {};
    int total = 0;
    for (int r = 0; r < RotationRows; ++r) {
        const GridRow& row = rowAt(grid, r);
        const auto m = wholeMinutes(row.minutes);
        if (!m) {
            platform::MsgBox(QStringLiteral("The minutes of ") + row.name + QStringLiteral(" (\"") + row.minutes
                             + QStringLiteral("\") must be a whole number from 0 to 255."));
            return {NextCheck::BadMinutes, r};
        }
        minutes[r] = *m;
        total += *m;
    }
    if (total != 240) {
        platform::MsgBox(QStringLiteral("Number of Minutes Must Equal 240."));
        return {NextCheck::MinutesNot240, -1};
    }

    auto& m = Module1;
    for (int r = 0; r < RotationRows; ++r) {
        const GridRow& row = rowAt(grid, r);
        m.ShotShare[team][r] = row.shots;
        if (r < 5) {
            if (const auto slot = MatchupSlotFromText(row.matchup)) {
                m.MatchupSlot[team][r] = static_cast<std::uint8_t>(*slot);
                m.MatchupSlot[team][r + 5] = static_cast<std::uint8_t>(*slot);
            }
        }
        m.PlayerName[team][r] = row.name;
        m.PlayerPos[team][r] = row.pos;
        m.MinToPlay[team][r] = minutes[r];
    }
    countRotation(team);
    // The reserves keep the shot share the loader stored and never play.
    for (int r = RotationRows; r < static_cast<int>(grid.rows.size()); ++r) {
        m.PlayerName[team][r] = rowAt(grid, r).name;
        m.PlayerPos[team][r] = rowAt(grid, r).pos;
        m.MinToPlay[team][r] = 0;
    }

    // The backups' shot shares fill in for the starters' when they play: a
    // warning only, the line-up is handed over all the same.
    double backupShots = 0;
    for (int r = 5; r < RotationRows; ++r)
        backupShots += platform::leadingNumber(rowAt(grid, r).shots);
    if (backupShots != 100)
        platform::MsgBox(QStringLiteral("Backup Shot Attempts must combine to equal 100%"));

    (team == 1 ? m.TeamNameA : m.TeamNameB) = grid.teamName;
    return {NextCheck::Stored, -1};
}

} // namespace lineups
