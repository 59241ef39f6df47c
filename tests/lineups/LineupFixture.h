#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A small league for the line-up tests: two clubs, Riverton Owls (team 1,
// the visiting side) and Ashford Bears (team 2, at home), one unplayed
// "Season" game between them, and the players each test gives them.
namespace lineup_fixture {

inline constexpr int VisitingTeam = 1;
inline constexpr int HomeTeam = 2;

// One Players row; every value is written into the statement as it stands,
// so a test can put NULL or a bad text anywhere.
struct Player {
    int team = VisitingTeam;
    int id = 0;
    QString name;
    QString code;        // PlayerCurrPos
    QString matchup;     // DefensiveMatchup
    QString minutes;     // MinToPlay
    QString shots = QStringLiteral("'20%'");
    QString shot3 = QStringLiteral("10");
    QString shotRating = QStringLiteral("48");
    QString threeRating = QStringLiteral("35");
    QString ftRating = QStringLiteral("75");
    QString reboundRating = QStringLiteral("50");
    QString ballHandling = QStringLiteral("8");
    QString defensive = QStringLiteral("50.5");
    QString fatigue = QStringLiteral("90");
    QString health = QStringLiteral("95");
    QString height = QStringLiteral("78");
    QString jersey;
    QString college = QStringLiteral("'State'");
};

// A valid roster: codes 1-10 for slots 0-9 (then 11, 12, ...), 32 minutes
// for each starter and 16 for each backup (240), none for the reserves,
// each starter guarding his own position. Ids are team * 100 + slot + 1;
// names "Owl 1", "Bear 1", ... in slot order; heights 70 + slot.
std::vector<Player> Roster(int team, int count = 12);

// Both clubs with 12-player rosters.
std::vector<Player> BothRosters();

// Writes the league with the given players to a new SQLite file. The
// visiting club's fatigue threshold (RosterUpdateValue) and flag are given;
// the home club has "N" and 0. The special events' tables (allstars,
// rookies, OlympicRoster, scrimmagelineups) are there, filled by the further
// statements, which run after the players are in.
void WriteLeague(const QString& path, const std::vector<Player>& players, int visitingThreshold = 0,
                 const QString& visitingFlag = QStringLiteral("N"), const QStringList& more = {});

} // namespace lineup_fixture
