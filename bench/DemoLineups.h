#pragma once

#include "shared/Module1.h"

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

// The demo league's line-ups for the benchmark and the statistics tool: the
// demo league in a temporary SQLite file, and two clubs' line-ups loaded into
// Module1 the way the start screen's hand-off and the league line-up screens
// place them (settings, roster loading with the replacement of tired players,
// the stored grid).
namespace bench {

// The demo league, made once in a temporary folder that goes with the object.
// Throws platform::RuntimeError when it cannot be made.
class DemoLeagueFile {
public:
    DemoLeagueFile();
    const QString& connectionString() const { return connectionString_; }

private:
    QTemporaryDir dir_;
    QString connectionString_;
};

// For the tools' main: the loader's "AutoSub Routine" notes are dropped, any
// other message goes to stderr; then the demo league is made. Returns null,
// with the reason on stderr, when it cannot be made.
std::unique_ptr<DemoLeagueFile> MakeDemoLeague(const char* program);

struct Matchup {
    std::int16_t visitingTeamId = 0; // team 1
    std::int16_t homeTeamId = 0;     // team 2
};

// The clubs of a league, by TeamID: the teams with players of their own
// (the league's all-star and rookie squads have none).
std::vector<std::int16_t> LeagueTeamIds(const DemoLeagueFile& league, int leagueId);

// Every ordered pair of the clubs: each club visits each other club once.
std::vector<Matchup> AllMatchups(const std::vector<std::int16_t>& teamIds);

// Fills Module1 for a "Season" game of the league between the two clubs,
// starting from the state the reset after a game leaves.
// Returns false with the reason when a line-up could not be loaded or is not
// one the line-up screen would pass on without the operator.
bool LoadMatchup(const DemoLeagueFile& league, int leagueId, const Matchup& matchup, QString& error);

// Turns the two line-ups in Module1 into fifteen-man All-Star line-ups the
// way frmAllStar plays them: all fifteen rows of each roster play 16 minutes
// (RotationSize 15), every row from the sixth on labelled as a backup ("b" and
// the position of its court slot), game type "All-Star Game". Returns false
// with the reason when a roster has fewer than fifteen players.
bool MakeAllStarLineups(QString& error);

// Everything of Module1 that a game reads and that the game or its reset
// changes, so the same line-ups can be played again after a game.
class SavedLineups {
public:
    void capture();
    void restore() const;

private:
    Module1State saved_;
};

} // namespace bench
