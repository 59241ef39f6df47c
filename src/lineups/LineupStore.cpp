/*
 * Copies a line-up from the grid into the per-player tables of Module1, indexed by team and slot.
 * Loaded line-ups go in directly, while an edited one first passes the checks on names and
 * minutes. Both whole-line-up paths convert the minutes up front and then share storeRows, so a
 * refusal or a failed conversion leaves the tables as they were. The rotation size is derived from
 * the stored minutes and has to be counted after them.
 */
#include "lineups/LineupStore.h"

#include "lineups/PositionLabels.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"

#include <cmath>
#include <optional>
#include <vector>

namespace lineups {

namespace {

const GridRow& rowAt(const LineupGrid& grid, int r) { return grid.rows.at(static_cast<std::size_t>(r)); }

// A player belongs to the rotation when his planned minutes are not zero; rows from playingRows on
// are not looked at.
void countRotation(int team, int playingRows)
{
    int size = 0;
    for (int r = 0; r < playingRows; ++r)
        if (Module1.MinToPlay[team][r] != 0)
            ++size;
    Module1.RotationSize[team] = static_cast<std::uint8_t>(size);
}

// Planned minutes are whole minutes of a 240-minute game, held in a byte.
std::optional<std::uint8_t> wholeMinutes(const QString& text)
{
    try {
        const double value = platform::toDouble(text);
        // The checks come before the conversion so that a fraction is refused and not turned into
        // a whole number: "20.5", "-1" and "256" all give no value, as does text that makes the
        // conversion throw.
        if (value != std::floor(value) || value < 0 || value > 255)
            return std::nullopt;
        return platform::toByte(value);
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

// The playing rows of the grid with the given minutes.
void storeRows(int team, const LineupGrid& grid, int playingRows, const std::vector<std::uint8_t>& minutes)
{
    auto& m = Module1;
    for (int r = 0; r < playingRows; ++r) {
        const GridRow& row = rowAt(grid, r);
        m.ShotShare[team][r] = row.shots;
        // Only rows 0-4 have a match-up, and each passes it on in steps of five. With 15 playing
        // rows, "PF" in row 2 writes 3 to slots 2, 7 and 12. Text that names no position leaves
        // the earlier values in place.
        if (r < 5) {
            if (const auto slot = MatchupSlotFromText(row.matchup))
                for (int s = r; s < playingRows; s += 5)
                    m.MatchupSlot[team][s] = static_cast<std::uint8_t>(*slot);
        }
        m.PlayerName[team][r] = row.name;
        m.PlayerPos[team][r] = row.pos;
        m.MinToPlay[team][r] = minutes[static_cast<std::size_t>(r)];
    }
    countRotation(team, playingRows);
}

} // namespace

// MinToPlay must already be filled when this runs, because the rotation is counted from the table
// and not from the grid.
void StoreLineup(int team, const LineupGrid& grid)
{
    for (int r = 0; r < RotationRows; ++r)
        Module1.PlayerPos[team][r] = rowAt(grid, r).pos;
    countRotation(team, RotationRows);
}

void StoreWholeLineup(int team, const LineupGrid& grid, int playingRows)
{
    // All minutes are converted before the first table write, so an exception here cannot leave
    // half a line-up behind.
    std::vector<std::uint8_t> minutes;
    for (int r = 0; r < playingRows; ++r)
        minutes.push_back(platform::toByte(rowAt(grid, r).minutes));
    storeRows(team, grid, playingRows, minutes);
}

NextCheck StoreEditedLineup(int team, const LineupGrid& grid, int playingRows)
{
    for (int r = 0; r < 5; ++r) {
        if (rowAt(grid, r).name.isEmpty()) {
            platform::MsgBox(QStringLiteral("You must enter all player names."));
            return {NextCheck::MissingName, r};
        }
    }
    std::vector<std::uint8_t> minutes;
    // The sum needs an int: two rows of 200 already exceed a byte.
    int total = 0;
    for (int r = 0; r < playingRows; ++r) {
        const GridRow& row = rowAt(grid, r);
        const auto m = wholeMinutes(row.minutes);
        if (!m) {
            platform::MsgBox(QStringLiteral("The minutes of ") + row.name + QStringLiteral(" (\"") + row.minutes
                             + QStringLiteral("\") must be a whole number from 0 to 255."));
            return {NextCheck::BadMinutes, r};
        }
        minutes.push_back(*m);
        total += *m;
    }
    // Ten rows of 24 minutes pass. No single row is at fault when the sum is off, so the result
    // carries row -1.
    if (total != 240) {
        platform::MsgBox(QStringLiteral("Number of Minutes Must Equal 240."));
        return {NextCheck::MinutesNot240, -1};
    }

    storeRows(team, grid, playingRows, minutes);
    // The reserves keep the shot share the loader stored and never play.
    auto& m = Module1;
    // With 10 playing rows in a grid of 15 this covers rows 10-14; when all the rows play, the
    // loop does nothing.
    for (int r = playingRows; r < static_cast<int>(grid.rows.size()); ++r) {
        m.PlayerName[team][r] = rowAt(grid, r).name;
        m.PlayerPos[team][r] = rowAt(grid, r).pos;
        m.MinToPlay[team][r] = 0;
    }

    // Each rank of backups (and on the All-Star screens the second backups)
    // fills in for the starters' shot shares when it plays: a warning only,
    // the line-up is handed over all the same.
    bool backupsOff = false;
    // Ten playing rows give one group, rows 5-9; fifteen add rows 10-14. Five shares of "20%" make
    // the 100 expected of each group. One flag gathers the results, so the message appears once
    // even if both groups are off.
    for (int first = 5; first + 5 <= playingRows; first += 5) {
        double shots = 0;
        for (int r = first; r < first + 5; ++r)
            shots += platform::leadingNumber(rowAt(grid, r).shots);
        backupsOff = backupsOff || shots != 100;
    }
    if (backupsOff)
        platform::MsgBox(QStringLiteral("Backup Shot Attempts must combine to equal 100%"));

    (team == 1 ? m.TeamNameA : m.TeamNameB) = grid.teamName;
    return {NextCheck::Stored, -1};
}

} // namespace lineups
