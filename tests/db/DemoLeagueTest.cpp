// The demo league on every backend: what the start screen, the line-up
// screens and the save gate need to find in it.

#include "LeagueDump.h"
#include "support/Backends.h"

#include "DemoLeague.h"
#include "platform/Conversions.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

using platform::RecordSet;
using testing_support::Backend;

// Each of these must have at least one unplayed game in Schedule, with settings for both of its
// teams.
const QStringList GameTypes = {"Season", "Playoffs", "Consolation", "Exhibition", "All-Star", "All-Star Game", "Rookie",
                               "Chicago", "Phoenix", "Portsmouth", "Tourney", "Olympics", "Scrimmage"};

// A name other than the two listed gives 1, so a league under a new name passes the id check only
// if its LeagueID is 1.
int leagueIdFor(const QString& name)
{
    return name == QLatin1String("Semi-Pro League") ? 2 : name == QLatin1String("Interleague") ? 9 : 1;
}

// Holds one connection and one record set for the whole test. Each query call reopens rs, so the
// rows of the one before are gone; a test that needs further queries for each row first copies
// what it needs into a list.
class DemoLeague : public testing_support::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before the league is opened.
        if (!IsSkipped())
            league().open(conn);
    }

    RecordSet& query(const QString& sql, const QVariantList& params = {})
    {
        rs.open(sql, &conn, params);
        return rs;
    }

    QString n(int value) const { return platform::numberText(value); }

    // Ids of the squads that the special events play (no club, no players).
    QSet<int> squadIds()
    {
        QSet<int> ids;
        // There is no condition on the score, so played games count too. Scrimmage is not listed,
        // so a team that plays only those is still checked as a club.
        query(QStringLiteral("Select * from Schedule where GameType IN ('All-Star Game', 'Rookie', 'Olympics')"));
        for (; !rs.eof(); rs.moveNext())
            ids << rs["HomeTeamID"].toInt32() << rs["VisitingTeamID"].toInt32();
        return ids;
    }

    platform::Connection conn;
    RecordSet rs;
};

TEST_P(DemoLeague, LeagueNamesGiveTheIdsOneTwoAndNineAndEachLeagueHasTeams)
{
    QStringList names;
    for (query(QStringLiteral("Select * from Leagues")); !rs.eof(); rs.moveNext()) {
        names << rs["LeagueName"].text();
        EXPECT_EQ(rs["LeagueID"].toInt32(), leagueIdFor(names.back()));
    }
    ASSERT_GE(names.size(), 3);
    QSet<int> ids;
    for (const QString& name : names) {
        ids << leagueIdFor(name);
        query(QStringLiteral("Select * from Teams where Teams.LeagueID = ") + n(leagueIdFor(name)) + QStringLiteral(" ORDER BY TeamName"));
        EXPECT_FALSE(rs.eof()) << name.toStdString();
    }
    // Two names may share an id, but 1, 2 and 9 must all occur and no other id may.
    EXPECT_EQ(ids, (QSet<int>{1, 2, 9}));
}

TEST_P(DemoLeague, EveryClubLoadsAValidLineupOfTwelveToFifteenPlayers)
{
    const QSet<int> squads = squadIds();
    QVector<int> clubs;
    for (query(QStringLiteral("Select * from Teams")); !rs.eof(); rs.moveNext())
        if (!squads.contains(rs["TeamID"].toInt32()))
            clubs << rs["TeamID"].toInt32();
    ASSERT_GE(clubs.size(), 12);

    static const QRegularExpression twoDigits(QStringLiteral("^[1-9][0-9]$"));
    int tired = 0;
    for (int club : clubs) {
        SCOPED_TRACE(club);
        // The join drops a club without an owner and repeats its players for a second owner row.
        // Both show in the row count: twelve players with two owner rows would give 24, above the
        // limit of 15.
        query(QStringLiteral("Select * from Players p, Teams t, Owners o where p.TeamID=t.TeamID and p.TeamID=o.TeamID and p.TeamID = ")
              + n(club) + QStringLiteral(" ORDER BY PlayerCurrPos, PlayerID"));
        const int rows = rs.recordCount();
        EXPECT_GE(rows, 12);
        EXPECT_LE(rows, 15);
        int totalMinutes = 0;
        for (int r = 0; !rs.eof(); ++r, rs.moveNext()) {
            // With the ORDER BY, rows 0 to 9 holding positions 1 to 10 means that none is missing
            // or taken twice: a second player at position 3 would sit in row 3, where 4 is
            // expected.
            if (r < 10) {
                EXPECT_EQ(rs["PlayerCurrPos"].toInt32(), r + 1) << "row " << r;
            }
            if (r < 15)
                totalMinutes += platform::toInt16(rs["MinToPlay"].text());
            if (r < 10 && rs["Fatigue"].toDouble() < 60)
                ++tired;
            if (r == 10 || r == 11) {
                EXPECT_GE(rs["Fatigue"].toDouble(), 60) << "the spares must be able to come in";
            }
            // The game reads these by their first two characters.
            for (const char* rating : {"Player3Rating", "PlayerFTRating", "PlayerReboundRating", "PlayerShotAttempts"})
                EXPECT_TRUE(twoDigits.match(rs[QLatin1String(rating)].text()).hasMatch()) << rating << " row " << r;
            // The limits are inclusive: 47 give or take 12 accepts 35 to 59. The checks below work
            // the same way, ball handling from 8.5 to 16.5.
            EXPECT_NEAR(rs["PlayerShotRating"].toDouble(), 47, 12);
            EXPECT_NEAR(rs["PlayerBallHandlingRating"].toDouble(), 12.5, 4);
            EXPECT_NEAR(rs["PlayerDefensiveRating"].toDouble(), 50, 8);
            EXPECT_NEAR(rs["PlayerHeight"].toDouble(), 79, 10);
            EXPECT_LE(rs["Health"].toDouble(), 100);
            EXPECT_LE(rs["Fatigue"].toDouble(), 100);
            if (r < 5) {
                EXPECT_EQ(rs["DefensiveMatchup"].toInt32(), r + 1);
            }
        }
        EXPECT_EQ(totalMinutes, 240);
    }
    EXPECT_GT(tired, 0) << "some rotation players should be tired enough to be replaced";
    // The count runs over all clubs together: with 12 clubs, at most 11 of their 120 rotation rows
    // may be below 60.
    EXPECT_LT(tired, clubs.size()) << "but most should be fresh";
}

TEST_P(DemoLeague, OffersAnUnplayedGameOfEveryTypeWithBothTeamsAndTheirSettings)
{
    for (const QString& type : GameTypes) {
        SCOPED_TRACE(type.toStdString());
        QVector<std::pair<int, int>> games;
        // A home score of 0 marks a game as unplayed. The pairs are copied first, because the loop
        // below reopens rs for each team.
        for (query(QStringLiteral("Select * from Schedule where HomeTeamScore = 0 AND GameType = ?"), {type}); !rs.eof(); rs.moveNext())
            games.push_back({rs["HomeTeamID"].toInt32(), rs["VisitingTeamID"].toInt32()});
        ASSERT_FALSE(games.isEmpty());
        for (const auto& [home, visitor] : games)
            for (int team : {home, visitor}) {
                query(QStringLiteral("Select * from Teams where TeamID = ") + n(team));
                EXPECT_FALSE(rs.eof()) << "team " << team;
                // Olympics teams reach their settings through a coach, by CoachID=OwnerID, the
                // others through an owner row with their own TeamID.
                query(type == QLatin1String("Olympics")
                          ? QStringLiteral("Select * from Coaches, Teams, Owners where CoachID=OwnerID AND Coaches.TeamID=Teams.TeamID AND Teams.TeamID=") + n(team)
                          : QStringLiteral("Select * from Teams, Owners where Owners.TeamID=Teams.TeamID AND Teams.TeamID=") + n(team));
                ASSERT_FALSE(rs.eof()) << "settings of team " << team;
                EXPECT_LE(rs["Tempo"].toInt32(), 3);
                EXPECT_TRUE(rs["RosterUpdate"].text() == QLatin1String("Y") || rs["RosterUpdate"].text() == QLatin1String("N"));
                EXPECT_GE(rs["RosterUpdateValue"].toInt32(), 60);
            }
    }
}

TEST_P(DemoLeague, FirstLeagueOpensOnALeagueGameAfterTheGamesAlreadyPlayed)
{
    query(QStringLiteral("Select * from Leagues"));
    const QString first = rs["LeagueName"].text();
    query(QStringLiteral("Select * from Teams where Teams.LeagueID = ") + n(leagueIdFor(first)) + QStringLiteral(" ORDER BY TeamName"));
    ASSERT_FALSE(rs.eof());
    const QString leagueId = rs["LeagueID"].text();
    query(QStringLiteral("Select * from Schedule where LeagueID = ") + leagueId + QStringLiteral(" AND HomeTeamScore = 0 ORDER BY GameDate, GameID"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["GameType"].text(), QStringLiteral("Season"));
    // Copied before the next query replaces the rows.
    const QString earliestId = rs["GameID"].text();
    // Played games come earlier and are not offered; a lower game id
    // moved to a later date is not the first either.
    query(QStringLiteral("Select * from Schedule where LeagueID = ") + leagueId + QStringLiteral(" AND HomeTeamScore <> 0"));
    EXPECT_FALSE(rs.eof());
    query(QStringLiteral("Select * from Schedule where LeagueID = ") + leagueId + QStringLiteral(" AND HomeTeamScore = 0 ORDER BY GameID"));
    // If the lowest id also had the earliest date, ordering by id alone would pick the same game
    // and a wrong order would go unseen.
    EXPECT_NE(rs["GameID"].text(), earliestId);
}

// Reads a squad as its line-up screen does and checks the rows it uses:
// positions 1..rows in order and the planned minutes they carry.
struct SquadCheck {
    // Number of leading rows to check; the squad may have more, but not fewer.
    int rows;
    const char* position;        // column of the position code
    const char* savedPosition;   // used where not NULL (scrimmage), else ""
    // An empty name means that no minutes are added up or compared for this squad.
    const char* minutes;
    const char* savedMinutes;
};

// Reads on from the record set's current row, so it has to follow its query directly. A failed
// ASSERT leaves only this helper, and the caller goes on to the next squad.
void checkSquad(RecordSet& rs, const SquadCheck& c, int expectedMinutes)
{
    ASSERT_GE(rs.recordCount(), c.rows);
    int minutes = 0;
    for (int r = 0; r < c.rows; ++r, rs.moveNext()) {
        // Takes the saved column only when one is named and it is not NULL, else the player's own.
        // A scrimmage row with sCurrPos NULL and pCurrPos 7 counts as position 7.
        const auto value = [&](const char* saved, const char* own) {
            return *saved && !rs[QLatin1String(saved)].isNull() ? rs[QLatin1String(saved)].toInt32() : rs[QLatin1String(own)].toInt32();
        };
        EXPECT_EQ(value(c.savedPosition, c.position), r + 1) << "row " << r;
        if (*c.minutes)
            minutes += value(c.savedMinutes, c.minutes);
    }
    if (*c.minutes) {
        EXPECT_EQ(minutes, expectedMinutes);
    }
}

TEST_P(DemoLeague, EventSquadsHaveTheRowsTheirScreensRead)
{
    struct Game {
        QString type;
        int season, home, visitor, id;
    };
    QVector<Game> games;
    for (query(QStringLiteral("Select * from Schedule where HomeTeamScore = 0 AND GameType IN ('All-Star Game', 'Rookie', 'Olympics', 'Scrimmage')"));
         !rs.eof(); rs.moveNext())
        games.push_back({rs["GameType"].text(), rs["Season"].toInt32(), rs["HomeTeamID"].toInt32(),
                         rs["VisitingTeamID"].toInt32(), rs["GameID"].toInt32()});
    ASSERT_GE(games.size(), 4);
    for (const Game& g : games)
        for (int team : {g.visitor, g.home}) {
            SCOPED_TRACE((g.type + QStringLiteral(" team ") + n(team)).toStdString());
            if (g.type == QLatin1String("All-Star Game")) {
                // Teams 33, 34, 133 and 134 map to ConfID 1 to 4; another team gives 0, which
                // stops the test.
                const int conf = team == 33 ? 1 : team == 34 ? 2 : team == 133 ? 3 : team == 134 ? 4 : 0;
                ASSERT_NE(conf, 0);
                query(QStringLiteral("Select * from players, allstars where players.playerid=allstars.playerid AND SeasonID=") + n(g.season)
                      + QStringLiteral(" AND ConfID = ") + n(conf) + QStringLiteral(" ORDER BY CurrPos"));
                // Fifteen rows, positions only: with no minutes column named, the 0 is not used.
                checkSquad(rs, {15, "CurrPos", "", "", ""}, 0);
            } else if (g.type == QLatin1String("Rookie")) {
                query(QStringLiteral("Select * from players, rookies where Players.PlayerID = rookies.playerid AND SeasonID=") + n(g.season)
                      + QStringLiteral(" AND ConfID = ") + n(team == 61 ? 1 : 2) + QStringLiteral(" ORDER BY CurrPos"));
                checkSquad(rs, {15, "CurrPos", "", "", ""}, 0);
            } else if (g.type == QLatin1String("Olympics")) {
                query(QStringLiteral("Select * from players, OlympicRoster where Players.PlayerID = OlympicRoster.playerid")
                      + QStringLiteral(" AND OlympicRoster.TeamID = ") + n(team) + QStringLiteral(" ORDER BY CurrPos"));
                checkSquad(rs, {10, "CurrPos", "", "MinToPlay", ""}, 240);
            } else {
                // The left join keeps players with no saved line-up for this game, with NULL in
                // the s columns. The game id has to stay in the ON clause: in WHERE it would drop
                // those players. The CASE puts saved positions first, because databases differ in
                // where they sort NULL.
                query(QStringLiteral("Select p.PlayerID, PlayerName, PlayerShotRating, Player3Rating, PlayerFTRating, PlayerDefensiveRating, PlayerReboundRating, "
                                     "College, JerseyNumber, PlayerHeight, PlayerBallHandlingRating, p.PlayerCurrPos as pCurrPos, s.PlayerCurrPos as sCurrPos, "
                                     "p.DefensiveMatchup as pDefMatch, s.DefensiveMatchup as sDefMatch, p.MinToPlay as pMin, "
                                     "s.MinToPlay as sMin, PlayerShotAttempts, ShotAttempts, p.Shot3Attempts as pShot3, "
                                     "s.Shot3Attempts as sShot3 from players p left join scrimmagelineups s on (p.playerid=s.playerid"
                                     " AND s.teamid = p.teamid And GameID = ")
                      + n(g.id) + QStringLiteral(")") + QStringLiteral(" WHERE p.teamid = ") + n(team)
                      + QStringLiteral(" ORDER BY CASE WHEN s.PlayerCurrPos IS NULL THEN 1 ELSE 0 END, s.PlayerCurrPos, p.PlayerCurrPos"));
                // Saved and unsaved rows may be mixed; the first ten must still be numbered 1 to
                // 10 and add up to 240 minutes.
                checkSquad(rs, {10, "pCurrPos", "sCurrPos", "pMin", "sMin"}, 240);
            }
        }
}

TEST_P(DemoLeague, IsTheSameLeagueEveryTime)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/again.sqlite");
    // This second league is an SQLite file whatever the backend under test, so on a server the
    // comparison also shows that both kinds hold the same rows.
    demo::MakeDemoDatabaseFile(path);
    platform::Connection again;
    again.setConnectionString(demo::SqliteConnectionString(path));
    again.open();

    const QMap<QString, QStringList> expected = testing_support::DumpLeague(again);
    const QMap<QString, QStringList> actual = testing_support::DumpLeague(conn);
    // QMap keeps its keys sorted, so the order in which a database lists its tables does not
    // matter.
    ASSERT_EQ(actual.keys(), expected.keys());
    for (const QString& table : expected.keys()) {
        // Two empty tables would compare equal, so each one must have rows as well.
        EXPECT_FALSE(expected[table].isEmpty()) << table.toStdString();
        EXPECT_EQ(actual[table], expected[table]) << table.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoLeague, ::testing::ValuesIn(testing_support::AllBackends()), testing_support::BackendName);

} // namespace
