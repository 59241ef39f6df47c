#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// What a line-up screen shows, free of widgets: the loader and the checks
// work on this model, the window renders it into its controls and reads the
// operator's edits back into it.
namespace lineups {

struct GridRow {
    // The slot's role: these stay with the row.
    QString pos;              // PlrPos
    bool posRed = false;      // a label other than the row's own; stays red
    QString shots;            // NumShots
    QString minutes;          // cmbSub
    QString matchup;          // cmbDMatch (rows 0-4)
    // The player in the slot.
    QString name;             // PlayerA / PlayerB
    QString fatigue;          // lblFtg
    bool fatigueMarked = false; // bold red: a tired rotation player
    QString fgPct;            // FGPct
    QString fg3;              // FG3
    QString ft;               // FT
    QString def;              // cmbDef
    QString rebound;          // cmbRebound
    QString toPct;            // TOPct
};

struct LineupGrid {
    std::vector<GridRow> rows;
    QString teamName;          // txtTeamName
    QString numMin;            // lblNumMin
    QString sub1;              // lblSub1: the RosterUpdate flag
    QString sub2;              // lblSub2: the RosterUpdateValue
    bool subHighlighted = false; // lblSub1 and lblSub2 bold red
    bool nextEnabled = true;   // cmdNext
};

// The screen-level variables of a line-up screen (the All-Star and Olympic
// screens use TotMin and LineupOk only).
struct ScreenVariables {
    std::int16_t TotMin = 0;      // minutes of the rows loaded
    bool LineupOk = true;         // the loaded positions are in order
    std::int16_t SlotIndex = 0;   // after loading: the last roster slot filled
    std::int16_t SubIndex = 0;    // loop index of the replacement of tired players
    std::int16_t SubThreshold = 0; // the team's fatigue threshold
    QString TeamCityName;         // for the late-scratch news
};

// A fresh screen's grid: names "<prefix>Player 1" ..., shot shares "20%",
// minutes "20", match-ups "PG" to "C" in rows 0-4, everything else empty.
LineupGrid DesignGrid(int rows, QChar namePrefix, const QString& teamName);

// The player cells of two rows change places (a replacement moved the
// players between the slots); the rows' roles stay.
void SwapGridPlayers(LineupGrid& grid, int row, int otherRow);

// The change handling of a row's position label: a label on rows 0-9 other
// than the row's own turns red; "???" reports "Check Starting Lineups for
// This Team." and holds "Next -->" until no row reads "???" any more.
void PositionChanged(LineupGrid& grid, int row);

} // namespace lineups
