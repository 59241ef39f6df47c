#include "FinishedGame.h"

#include "db/LeagueDump.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/Interaction.h"
#include "simulation/GameEnd.h"
#include "support/Backends.h"
#include "support/TestSupport.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace {

using testing_support::Backend;

// The write-back of a finished game of the demo league, on every backend:
// the box score of FinishedGame.h for the ten first players of both clubs.
class WriteBack : public testing_support::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip in the base set-up returns here like any other call, so this function has to stop
        // by itself before it asks for a database.
        if (IsSkipped())
            return;
        ResetModule1();
        db = freshLeague();
        platform::Connection probe;
        db->open(probe); // sets the ODBC driver the league needs
        // Has to come after the reset, and gives the code under test the route to the same fresh
        // league.
        Module1.ConnectionString = db->connectionString();
    }

    // Each case of a table on a league of its own, from a new game.
    void startAgain()
    {
        ReleaseDbConnection();
        db = freshLeague();
        ResetModule1();
        Module1.ConnectionString = db->connectionString();
        ui.messages.clear();
        s = GameState();
    }

    void TearDown() override
    {
        // The program's own connection is let go first, while the league database, a member of
        // this object, still exists.
        ReleaseDbConnection();
        ResetModule1();
    }

    // The game's teams and players as the line-up screens place them. A club:
    // slot order by roster position, labels PG..C and bPG..bC, reserves
    // "n/a". An "All-Star Game" or "Rookie" squad: fifteen men, slot = squad
    // position - 1, labels PG..C then "b" + position twice, and every man
    // plays 16 minutes.
    void load(int gameId)
    {
        static const char* const Labels[] = {"PG", "SG", "SF", "PF", "C", "bPG", "bSG", "bSF", "bPF", "bC"};
        auto& m = Module1;
        platform::Connection c;
        db->open(c);
        platform::RecordSet rs;
        rs.open(QStringLiteral("Select * from Schedule where GameID = ") + QString::number(gameId), &c);
        rs.moveFirst();
        m.GameID = gameId;
        m.LeagueID = rs[QStringLiteral("LeagueID")].toByte();
        m.SeasonID = rs[QStringLiteral("Season")].toByte();
        m.GameType = rs[QStringLiteral("GameType")].text();
        m.HomeTeamID = m.TeamIDB = rs[QStringLiteral("HomeTeamID")].toInt16();
        m.VisitingTeamID = m.TeamIDA = rs[QStringLiteral("VisitingTeamID")].toInt16();
        m.TeamNameA = QStringLiteral("Visitors");
        m.TeamNameB = QStringLiteral("Home");
        m.TempoSum = 4;
        const bool allStarGame = m.GameType == QStringLiteral("All-Star Game");
        const bool squads = allStarGame || m.GameType == QStringLiteral("Rookie");
        for (int t = 1; t <= 2; ++t) {
            const int team = t == 1 ? m.TeamIDA : m.TeamIDB;
            const int conference = allStarGame ? (team == 33 ? 1 : 2) : (team == 61 ? 1 : 2);
            const QString squad = allStarGame ? QStringLiteral("allstars") : QStringLiteral("rookies");
            rs.open(squads ? QStringLiteral("Select * from Players, %1 where Players.PlayerID = %1.playerid AND SeasonID = %2 "
                                            "AND ConfID = %3 ORDER BY CurrPos")
                                 .arg(squad)
                                 .arg(m.SeasonID)
                                 .arg(conference)
                           : QStringLiteral("Select * from Players where TeamID = %1 ORDER BY PlayerCurrPos, PlayerID").arg(team),
                    &c);
            int slot = 0;
            for (rs.moveFirst(); !rs.eof() && slot < 15; rs.moveNext(), ++slot) {
                if (squads) {
                    ASSERT_EQ(rs[QStringLiteral("CurrPos")].toInt16(), slot + 1);
                }
                m.PlayerID[t][slot] = rs[QStringLiteral("PlayerID")].toInt16();
                m.PlayerName[t][slot] = rs[QStringLiteral("PlayerName")].text();
                m.PlayerPos[t][slot] = slot < 10 ? QString::fromLatin1(Labels[slot])
                                                 : squads ? QString::fromLatin1(Labels[slot - 5]) : QStringLiteral("n/a");
                m.MatchupSlot[t][slot] = static_cast<std::uint8_t>(slot % 5);
                m.Health[t][slot] = rs[QStringLiteral("Health")].toDouble();
                m.Fatigue[t][slot] = rs[QStringLiteral("Fatigue")].toDouble();
            }
            if (squads)
                ASSERT_EQ(slot, 15) << "a squad has fifteen men";
            else
                ASSERT_GE(slot, 12) << "the club needs reserves for the test";
        }
        fillFinishedGame(s, m);
        if (squads)
            for (int t = 1; t <= 2; ++t)
                for (int slot = 0; slot < 15; ++slot)
                    s.SecondsPlayed[t][slot] = 16 * 60;
    }

    // The earliest unplayed game of the type in the first league.
    int gameOfType(const QString& type) const
    {
        const QStringList found = rows(QStringLiteral("Select GameID from Schedule where LeagueID = 1 AND HomeTeamScore = 0 "
                                                      "AND GameType = '")
                                       + type + QStringLiteral("' ORDER BY GameDate, GameID"));
        return found.isEmpty() ? 0 : found.front().section(QLatin1Char('='), 1).toInt();
    }

    // Opens a connection of its own, so it sees what the database holds and not work still pending
    // on the program's connection.
    QMap<QString, QStringList> dump() const
    {
        platform::Connection c;
        db->open(c);
        return testing_support::DumpLeague(c);
    }

    QStringList rows(const QString& select) const { return db->rows(select); }

    // Builds a row in the text form the queries return, such as teamid=4|points=115. The order of
    // the pairs must follow the selected columns.
    static QString row(std::initializer_list<std::pair<const char*, long long>> values)
    {
        QStringList out;
        for (const auto& [name, value] : values)
            out << QString::fromLatin1(name) + QLatin1Char('=') + QString::number(value);
        return out.join(QLatin1Char('|'));
    }

    // Reads the win and loss counters of a club and its owner as one text. Wins and losses
    // alternate in the column list, and the season test relies on that order when it adds to them.
    QString record(int teamId) const
    {
        return rows(QStringLiteral("Select TeamSeasonWins, TeamSeasonLosses, TeamCareerWins, TeamCareerLosses, "
                                   "OwnerCareerWins, OwnerCareerLosses from Teams, Owners where Owners.TeamID = Teams.TeamID "
                                   "AND Teams.TeamID = ")
                    + QString::number(teamId))
            .join(QLatin1Char('/'));
    }

    // Checks a failed save from three sides: the database is the same, the operator got exactly
    // one message with the reason, and the health in memory has not moved. The caller must clear
    // old messages and set healthBefore before the save.
    void expectNothingWritten(const QMap<QString, QStringList>& before, const QString& why)
    {
        EXPECT_EQ(dump(), before);
        // Stops here when the count is wrong, because the checks below read the first message.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("The results of this game were not saved and the game stays unplayed: ")))
            << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.messages[0].contains(why)) << ui.messages[0].toStdString();
        EXPECT_EQ(Module1.Health[1][0], healthBefore);
    }

    // Returns once another connection waits for a lock this transaction
    // holds, as far as the backend lets one see it. On PostgreSQL the waiting
    // statement is in pg_locks, ungranted; an SQLite writer retries in its
    // busy handler unseen, so it is given a moment to get there (should it
    // come later, it simply finds the committed row: the outcome is the same).
    void waitForABlockedWriter(platform::Connection& holder) const
    {
        if (GetParam() == Backend::SQLite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return;
        }
        for (int tries = 0; tries < 2000; ++tries) {
            platform::RecordSet rs;
            rs.open(QStringLiteral("Select count(*) AS n from pg_locks where NOT granted"), &holder);
            rs.moveFirst();
            if (rs[QStringLiteral("n")].toInt32() > 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // What the operator reads when another copy of the program wrote the game first.
    static QString alreadyPlayed(int gameId)
    {
        return QStringLiteral("The results of this game were not saved: the game was already played (its row in Schedule, "
                              "GameID %1, already holds a result).")
            .arg(gameId);
    }

    // The finished game went to one overtime: 8 and 6 more points.
    static void overtime(GameState& game)
    {
        game.InOvertime = true;
        game.Period = 1;
        game.Score[1] = static_cast<std::int16_t>(game.Score[1] + 6);
        game.Score[2] = static_cast<std::int16_t>(game.Score[2] + 8);
        game.PeriodPoints[1][5] = 6;
        game.PeriodPoints[2][5] = 8;
        game.SecondsPlayed[1][0] = static_cast<std::int16_t>(game.SecondsPlayed[1][0] + 300);
        game.SecondsPlayed[2][0] = static_cast<std::int16_t>(game.SecondsPlayed[2][0] + 300);
    }

    std::unique_ptr<testing_support::DemoLeagueDb> db;
    GameState s;
    platform::InteractionRecorder ui;
    double healthBefore = 0;
};

TEST_P(WriteBack, ASeasonGameWritesScoresBoxScoresConditionAndRecords)
{
    load(1006); // Harrowvale (5) at Duskwater (4)
    // The records and conditions are noted before the save, since afterwards the old values are
    // gone and could not serve as a base for the expected ones.
    const QString homeBefore = record(4);
    const QString visitorsBefore = record(5);
    const double health = Module1.Health[1][0];
    const double fatigue = Module1.Fatigue[1][0];
    const std::int16_t reserve = Module1.PlayerID[2][11];
    const double reserveHealth = Module1.Health[2][11];
    const double reserveFatigue = Module1.Fatigue[2][11];

    ASSERT_TRUE(game_end::WriteResultsToDatabase(s, Module1, false));
    EXPECT_TRUE(ui.messages.empty());

    // The quarters add up to the final scores: 28 + 28 + 28 + 31 = 115 for the home team and 28 +
    // 28 + 28 + 29 = 113 for the visitors.
    EXPECT_EQ(rows(QStringLiteral("Select HomeTeamScore, VisitingTeamScore, NumOT, Q1Score, Q2Score, Q3Score, Q4Score, "
                                  "OTScore, Q1VScore, Q2VScore, Q3VScore, Q4VScore, OTVScore from Schedule where GameID = 1006")),
              QStringList{row({{"hometeamscore", 115}, {"visitingteamscore", 113}, {"numot", 0}, {"q1score", 28},
                               {"q2score", 28}, {"q3score", 28}, {"q4score", 31}, {"otscore", 0}, {"q1vscore", 28},
                               {"q2vscore", 28}, {"q3vscore", 28}, {"q4vscore", 29}, {"otvscore", 0}})});

    // One row per player with seconds, the values in the table's column order.
    const QStringList box = rows(QStringLiteral("Select * from BoxScores where GameID = 1006 ORDER BY TeamID, Seconds DESC, PlayerID"));
    // Ten men of each club played. Reserves without seconds get no row, although their condition
    // is still updated below.
    ASSERT_EQ(box.size(), 20);
    EXPECT_EQ(rows(QStringLiteral("Select * from BoxScores where GameID = 1006 AND PlayerID = ")
                   + QString::number(Module1.PlayerID[1][5])),
              QStringList{QStringLiteral("gameid=1006|teamid=5|playerid=%1|seconds=840|position=bPG|fga=10|fgm=5|fg3a=3|"
                                         "fg3m=1|fta=3|ftm=2|reb=4|orebounds=1|to=1|assist=2|fouls=2|blocks=1|steals=1|"
                                         "gtype=S|seasonid=7|matchup=0|leagueid=1|deffga=10|deffgm=5|deffg3a=3|deffg3m=1|"
                                         "starter=0|plusminus=0")
                              .arg(Module1.PlayerID[1][5])});
    // FGM counts two-point baskets alone, so threes are added at full value. The seconds come to 5
    // * 2040 for the starters and 5 * 840 for the backups, 14400 in all, which is five men for 48
    // minutes.
    EXPECT_EQ(rows(QStringLiteral("Select TeamID, sum(2 * FGM + 3 * FG3m + FTM) AS points, sum(Starter) AS starters, "
                                  "sum(Seconds) AS seconds from BoxScores where GameID = 1006 GROUP BY TeamID ORDER BY TeamID")),
              (QStringList{row({{"teamid", 4}, {"points", 115}, {"starters", 5}, {"seconds", 14400}}),
                           row({{"teamid", 5}, {"points", 113}, {"starters", 5}, {"seconds", 14400}})}));

    // Everyone on the roster, reserves without minutes too, gets his new condition.
    const auto condition = [this](std::int16_t id) {
        return rows(QStringLiteral("Select Health, Fatigue from Players where PlayerID = ") + QString::number(id));
    };
    // Uses the program's own formula, so this checks that the right inputs reach it and that the
    // result is stored, not the formula itself.
    const auto expected = [](double h, double f, int seconds) {
        const game_end::Condition after = game_end::ConditionAfterGame(h, f, seconds, 4, QStringLiteral("Season"));
        return QStringList{QStringLiteral("health=") + platform::doubleText(after.Health) + QStringLiteral("|fatigue=")
                           + platform::doubleText(after.Fatigue)};
    };
    EXPECT_EQ(condition(Module1.PlayerID[1][0]), expected(health, fatigue, 2040));
    EXPECT_EQ(condition(reserve), expected(reserveHealth, reserveFatigue, 0));
    // Guards the line above: if playing time made no difference to this reserve, the check for 0
    // seconds would prove nothing.
    EXPECT_NE(expected(reserveHealth, reserveFatigue, 0), expected(reserveHealth, reserveFatigue, 2040));

    // The home team won: one more win for it and its owner, one more loss for the visitors.
    const auto plus = [](const QString& before, int seasonWins, int seasonLosses) {
        QStringList v = before.split(QLatin1Char('|'));
        const int add[6] = {seasonWins, seasonLosses, seasonWins, seasonLosses, seasonWins, seasonLosses};
        for (int i = 0; i < 6; ++i)
            v[i] = v[i].section(QLatin1Char('='), 0, 0) + QLatin1Char('=')
                + QString::number(v[i].section(QLatin1Char('='), 1).toInt() + add[i]);
        return v.join(QLatin1Char('|'));
    };
    EXPECT_EQ(record(4), plus(homeBefore, 1, 0));
    EXPECT_EQ(record(5), plus(visitorsBefore, 0, 1));
}

TEST_P(WriteBack, AnOvertimePlayoffGameWritesItsOvertimeButNoRecords)
{
    load(1026); // a "Playoffs" game
    // In overtime the period number counts the overtimes, so 2 must be stored as NumOT.
    s.InOvertime = true;
    s.Period = 2;
    // The overtime points go into both the total and period 5 so that they agree: 113 + 10 = 123
    // and 115 + 12 = 127.
    s.Score[1] = 113 + 10;
    s.Score[2] = 115 + 12;
    s.PeriodPoints[1][5] = 10;
    s.PeriodPoints[2][5] = 12;
    s.SecondsPlayed[1][0] = static_cast<std::int16_t>(s.SecondsPlayed[1][0] + 600);
    const QString homeBefore = record(Module1.HomeTeamID);
    const QString visitorsBefore = record(Module1.VisitingTeamID);

    ASSERT_TRUE(game_end::WriteResultsToDatabase(s, Module1, false));
    EXPECT_EQ(rows(QStringLiteral("Select HomeTeamScore, VisitingTeamScore, NumOT, OTScore, OTVScore from Schedule where GameID = 1026")),
              QStringList{row({{"hometeamscore", 127}, {"visitingteamscore", 123}, {"numot", 2}, {"otscore", 12}, {"otvscore", 10}})});
    EXPECT_EQ(rows(QStringLiteral("Select DISTINCT GType from BoxScores where GameID = 1026")), QStringList{QStringLiteral("gtype=P")});
    // Playoff games leave the win and loss counters of clubs and owners alone, although the scores
    // and box scores are written.
    EXPECT_EQ(record(Module1.HomeTeamID), homeBefore);
    EXPECT_EQ(record(Module1.VisitingTeamID), visitorsBefore);
    EXPECT_EQ(s.CurrentGameType, QStringLiteral("Playoffs"));
}

// What a game writes, by screen and game type. frmAllStar games have fifteen
// men a side, all of whom get a row, and write only the Schedule row and the
// box scores; Form1 writes no row for its reserves (slots 10-14) whatever
// their seconds, while their condition counts those minutes.
struct WriteCase {
    const char* name;
    const char* gameType;
    bool allStar;
    bool reservesPlay; // Form1: slots 10-14 have seconds
    int rows;
    const char* code;
    bool playersWritten;
    bool recordsCounted;
};

TEST_P(WriteBack, EachGameWritesItsRowsAndNothingElse)
{
    const WriteCase cases[] = {
        {"AllStarGame", "All-Star Game", true, false, 30, "O", false, false},
        {"RookieGame", "Rookie", true, false, 30, "R", false, false},
        {"SeasonGameWithReservesOnTheCourt", "Season", false, true, 20, "S", true, true},
        {"ExhibitionGame", "Exhibition", false, false, 20, "E", true, false},
        {"ScrimmageGame", "Scrimmage", false, false, 20, "O", false, false},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        const int gameId = gameOfType(QString::fromLatin1(c.gameType));
        ASSERT_GT(gameId, 0);
        load(gameId);
        if (c.reservesPlay)
            for (int t = 1; t <= 2; ++t)
                for (int slot = 10; slot < 15; ++slot)
                    s.SecondsPlayed[t][slot] = static_cast<std::int16_t>(60 * (slot - 8));
        QStringList ids;
        QStringList reserves;
        for (int t = 1; t <= 2; ++t)
            for (int slot = 0; slot < 15; ++slot)
                (slot < 10 || c.allStar ? ids : reserves) << QString::number(Module1.PlayerID[t][slot]);
        const Module1State before = Module1;
        const QMap<QString, QStringList> was = dump();

        ASSERT_TRUE(game_end::WriteResultsToDatabase(s, Module1, c.allStar));
        EXPECT_TRUE(ui.messages.empty());
        const QMap<QString, QStringList> is = dump();

        EXPECT_EQ(rows(QStringLiteral("Select HomeTeamScore, VisitingTeamScore from Schedule where GameID = ") + QString::number(gameId)),
                  QStringList{row({{"hometeamscore", s.Score[2]}, {"visitingteamscore", s.Score[1]}})});
        const QString game = QStringLiteral(" from BoxScores where GameID = ") + QString::number(gameId);
        EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n, count(DISTINCT PlayerID) AS players, sum(Starter) AS starters") + game),
                  QStringList{row({{"n", c.rows}, {"players", c.rows}, {"starters", 10}})});
        EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n") + game + QStringLiteral(" AND PlayerID IN (")
                       + ids.join(QLatin1Char(',')) + QLatin1Char(')')),
                  QStringList{row({{"n", c.rows}})});
        EXPECT_EQ(rows(QStringLiteral("Select DISTINCT GType") + game), QStringList{QStringLiteral("gtype=") + QLatin1String(c.code)});

        EXPECT_EQ(is[QStringLiteral("Players")] == was[QStringLiteral("Players")], !c.playersWritten);
        if (c.reservesPlay) {
            for (int slot = 10; slot < 15; ++slot) {
                if (Module1.PlayerID[2][slot] == 0)
                    continue;
                const game_end::Condition after = game_end::ConditionAfterGame(
                    before.Health[2][slot], before.Fatigue[2][slot], s.SecondsPlayed[2][slot], 4, QStringLiteral("Season"));
                EXPECT_EQ(rows(QStringLiteral("Select Health, Fatigue from Players where PlayerID = ")
                               + QString::number(Module1.PlayerID[2][slot])),
                          QStringList{QStringLiteral("health=") + platform::doubleText(after.Health)
                                      + QStringLiteral("|fatigue=") + platform::doubleText(after.Fatigue)});
            }
        }
        EXPECT_EQ(is[QStringLiteral("Teams")] == was[QStringLiteral("Teams")], !c.recordsCounted);
        EXPECT_EQ(is[QStringLiteral("Owners")] == was[QStringLiteral("Owners")], !c.recordsCounted);
        ReleaseDbConnection();
    }
}

// Health and freshness are stored as their figures of at most 15 significant
// digits, exactly: a raw sum a hair below 60 would make the next line-up
// find the player tired.
TEST_P(WriteBack, ThePlayersConditionIsStoredAsItsFifteenDigitFigure)
{
    struct Case {
        double health, fatigue;
        double storedHealth, storedFatigue; // the raw sums lie a hair off these
    };
    const Case cases[] = {{20, 64.1, 25.2, 60}, {47.1, 80, 50.62, 77.51}, {88.8, 70, 89.93, 69.48}, {75, 90, 76.13, 89.2}};
    load(1006);
    for (int slot = 0; slot < 4; ++slot) {
        Module1.Health[1][slot] = cases[slot].health;
        Module1.Fatigue[1][slot] = cases[slot].fatigue;
        s.SecondsPlayed[1][slot] = 2160;
    }
    ASSERT_TRUE(game_end::WriteResultsToDatabase(s, Module1, false));
    platform::Connection c;
    db->open(c);
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        platform::RecordSet rs;
        rs.open(QStringLiteral("Select Health, Fatigue from Players where PlayerID = ") + QString::number(Module1.PlayerID[1][slot]),
                &c);
        rs.moveFirst();
        EXPECT_EQ(rs[QStringLiteral("Health")].toDouble(), cases[slot].storedHealth);
        EXPECT_EQ(rs[QStringLiteral("Fatigue")].toDouble(), cases[slot].storedFatigue);
    }
}

// A failure at some point of the write, and the reason the operator reads.
struct FailureCase {
    const char* name;
    std::function<void(testing_support::DemoLeagueDb&)> beforeGame;
    int nth;              // the statement that fails (0: none)
    const char* startingWith;
    platform::StatementFault::Kind kind;
    const char* why;      // empty: the game was already played
    bool overtime = false;
};

TEST_P(WriteBack, EveryFailureLeavesTheDatabaseAsItWasAndSaysWhy)
{
    using Kind = platform::StatementFault::Kind;
    // Another copy of the program wrote the game while this one played it.
    const auto playedMeanwhile = [](auto& d) {
        d.run({QStringLiteral("UPDATE Schedule SET HomeTeamScore = 101, VisitingTeamScore = 99, Q4Score = 30 WHERE GameID = 1006")});
    };
    const FailureCase cases[] = {
        {"ScheduleRowDeleted", [](auto& d) { d.run({QStringLiteral("DELETE FROM Schedule WHERE GameID = 1006")}); }, 0, "",
         Kind::Refused, "The game's row in Schedule (GameID 1006) no longer exists. (error 3021)"},
        {"ScheduleRowDeletedAfterOvertime", [](auto& d) { d.run({QStringLiteral("DELETE FROM Schedule WHERE GameID = 1006")}); },
         0, "", Kind::Refused, "The game's row in Schedule (GameID 1006) no longer exists. (error 3021)", true},
        {"AlreadyPlayed", playedMeanwhile, 0, "", Kind::Refused, ""},
        {"AlreadyPlayedAfterOvertime", playedMeanwhile, 0, "", Kind::Refused, "", true},
        {"VisitorsWithoutOwner", [](auto& d) { d.run({QStringLiteral("DELETE FROM Owners WHERE TeamID = 5")}); }, 0, "",
         Kind::Refused, "The team with TeamID 5 has no row in Owners, so its record cannot be counted."},
        {"BoxScoreRowRefusedHalfWay", [](auto&) {}, 7, "INSERT INTO BoxScores", Kind::Refused,
         "The statement was refused by the database: INSERT INTO BoxScores VALUES (?, ?, "},
        {"ConnectionLostAmongThePlayers", [](auto&) {}, 13, "Update Players", Kind::ConnectionLost,
         "Operation is not allowed when the object is closed. (error 3704)"},
        {"OwnersRowRefused", [](auto&) {}, 2, "Update Owners", Kind::Refused, "Update Owners set OwnerCareerWins = ?"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        load(1006);
        if (c.overtime)
            overtime(s);
        c.beforeGame(*db); // while the game is played
        healthBefore = Module1.Health[1][0];
        const QMap<QString, QStringList> before = dump();
        std::unique_ptr<platform::StatementFault> fault;
        if (c.nth > 0)
            fault = std::make_unique<platform::StatementFault>(c.nth, QString::fromLatin1(c.startingWith), c.kind);
        EXPECT_FALSE(game_end::WriteResultsToDatabase(s, Module1, false));
        if (fault) {
            EXPECT_TRUE(fault->struck());
        }
        fault.reset();
        if (*c.why != '\0') {
            expectNothingWritten(before, QString::fromUtf8(c.why));
            continue;
        }
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(ui.messages, std::vector<QString>{alreadyPlayed(1006)});
        EXPECT_EQ(Module1.Health[1][0], healthBefore);
    }
}

// Two copies of the program on one league write the same game, one after the
// other or at once: the second, kept waiting by the first one's lock until
// it commits, then finds the game played. Exactly one set of rows stays, and
// the records and the players' condition count the game once.
TEST_P(WriteBack, TwoCopiesWritingTheSameGameStoreItOnce)
{
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "at once" : "one after the other");
        startAgain();
        load(1006);
        const QString homeBefore = record(4);
        const QString visitorsBefore = record(5);
        const std::int16_t player = Module1.PlayerID[1][0];
        const double healthAtStart = Module1.Health[1][0];
        const game_end::Condition once = game_end::ConditionAfterGame(Module1.Health[1][0], Module1.Fatigue[1][0],
                                                                      s.SecondsPlayed[1][0], 4, QStringLiteral("Season"));
        // The second copy played the game too, to another end: the visitors win.
        GameState second = s;
        Module1State secondCopy = Module1;
        second.Score[1] = 125;
        second.PeriodPoints[1][4] = 41;

        if (!atOnce) {
            ASSERT_TRUE(game_end::WriteResultsToDatabase(s, Module1, false));
            ReleaseDbConnection();
            EXPECT_FALSE(game_end::WriteResultsToDatabase(second, secondCopy, false));
        } else {
            // The first copy writes on a thread of its own and holds its
            // transaction open until the second is waiting for its lock.
            std::promise<void> written;
            std::atomic<bool> secondStarted{false};
            std::string firstFailure;
            std::thread first([&] {
                bool told = false;
                try {
                    platform::Connection c;
                    db->open(c);
                    c.beginTransaction();
                    game_end::WriteResults(s, Module1, false, c);
                    told = true;
                    written.set_value();
                    while (!secondStarted)
                        std::this_thread::yield();
                    waitForABlockedWriter(c);
                    c.commitTransaction();
                } catch (const platform::RuntimeError& e) {
                    firstFailure = e.description().toStdString();
                    if (!told)
                        written.set_value();
                }
            });
            written.get_future().wait();
            secondStarted = true;
            const bool saved = game_end::WriteResultsToDatabase(second, secondCopy, false);
            first.join();
            ASSERT_EQ(firstFailure, "");
            EXPECT_FALSE(saved);
        }
        EXPECT_EQ(ui.messages, std::vector<QString>{alreadyPlayed(1006)});
        EXPECT_EQ(secondCopy.Health[1][0], healthAtStart); // as before its write

        EXPECT_EQ(rows(QStringLiteral("Select HomeTeamScore, VisitingTeamScore, Q4VScore from Schedule where GameID = 1006")),
                  QStringList{row({{"hometeamscore", 115}, {"visitingteamscore", 113}, {"q4vscore", 29}})});
        EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n, count(DISTINCT PlayerID) AS players, sum(2 * FGM + 3 * FG3m + FTM) "
                                      "AS points from BoxScores where GameID = 1006")),
                  QStringList{row({{"n", 20}, {"players", 20}, {"points", 228}})});
        // Once: the home team won, one more win for it and one more loss for the visitors.
        const auto plusOne = [](const QString& before, int column) {
            QStringList v = before.split(QLatin1Char('|'));
            for (int i = column; i < 6; i += 2)
                v[i] = v[i].section(QLatin1Char('='), 0, 0) + QLatin1Char('=')
                    + QString::number(v[i].section(QLatin1Char('='), 1).toInt() + 1);
            return v.join(QLatin1Char('|'));
        };
        EXPECT_EQ(record(4), plusOne(homeBefore, 0));
        EXPECT_EQ(record(5), plusOne(visitorsBefore, 1));
        EXPECT_EQ(rows(QStringLiteral("Select Health, Fatigue from Players where PlayerID = ") + QString::number(player)),
                  QStringList{QStringLiteral("health=") + platform::doubleText(once.Health) + QStringLiteral("|fatigue=")
                              + platform::doubleText(once.Fatigue)});
        ReleaseDbConnection();
    }
}

// The database file itself refuses: made read-only (immutable, so that even
// the superuser cannot write it), or locked by another writer.
TEST_P(WriteBack, AReadOnlyOrBusySqliteFileLeavesEverythingAsItWas)
{
    if (GetParam() != Backend::SQLite)
        GTEST_SKIP() << "an SQLite file only";
    load(1006);
    healthBefore = Module1.Health[1][0];
    const QMap<QString, QStringList> before = dump();
    // The protection works on the file itself, so its path is taken out of the connection string.
    const QString path = platform::parseConnectionString(db->connectionString()).database;

    {
        const testing_support::ReadOnlyFile readOnly(path);
        EXPECT_FALSE(game_end::WriteResultsToDatabase(s, Module1, false));
        // Drops the connection made while the file was read-only, so the second attempt below does
        // not reuse it. Leaving the block then ends the protection.
        ReleaseDbConnection();
    }
    expectNothingWritten(before, QStringLiteral("readonly"));

    // The shared check expects exactly one message, so the one from the first attempt has to go.
    ui.messages.clear();
    platform::Connection other;
    db->open(other);
    other.beginTransaction();
    platform::RecordSet lock;
    // The update changes no value, but SQLite still takes the write lock for it and holds it until
    // the open transaction ends.
    lock.open(QStringLiteral("UPDATE Leagues SET LeagueName = LeagueName"), &other);
    EXPECT_FALSE(game_end::WriteResultsToDatabase(s, Module1, false));
    ReleaseDbConnection();
    // Frees the lock before the comparison, and takes back an update that altered nothing.
    other.rollbackTransaction();
    expectNothingWritten(before, QStringLiteral("locked"));
}

// The season query of the player of the game reads "TO", a reserved word.
TEST_P(WriteBack, ThePlayerOfTheGameReadsTheSeasonAveragesOnEveryBackend)
{
    load(1006);
    // Only the players who have played before; nobody did anything today, so
    // the lowest season line wins.
    for (int t = 1; t <= 2; ++t)
        for (int slot = 10; slot < 15; ++slot)
            Module1.PlayerID[t][slot] = 0;
    GameState quiet;
    platform::Connection c;
    db->open(c);
    const game_end::PlayerOfTheGame p = game_end::ChoosePlayer(quiet, Module1, &c);
    ASSERT_TRUE(p.chosen);

    // Works out the expected winner independently, one player at a time, with plain queries in
    // place of the season query under test.
    double lowest = 1e9;
    std::int16_t expected = 0;
    for (int t = 1; t <= 2; ++t)
        for (int slot = 0; slot < 15; ++slot) {
            if (Module1.PlayerID[t][slot] == 0)
                continue;
            platform::RecordSet rs;
            rs.open(QStringLiteral("Select * from BoxScores where GType IN ('S', 'P') AND PlayerID = ")
                        + QString::number(Module1.PlayerID[t][slot]),
                    &c);
            double sum = 0;
            int n = 0;
            // Repeated column names act as weights: FGM twice and FG3m three times give the
            // points, and the other columns count once.
            for (; !rs.eof(); rs.moveNext(), ++n)
                for (const char* column : {"FGM", "FGM", "FG3m", "FG3m", "FG3m", "FTM", "ORebounds", "Reb", "Assist", "Blocks", "Steals"})
                    sum += rs[QLatin1String(column)].toDouble();
            // Turnovers are subtracted in a second pass over the same rows, so the set has to be
            // moved back to its start.
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                sum -= rs[QStringLiteral("TO")].toDouble();
            // A man without rows gets 0 instead of a division by zero. The check after the loops
            // would expose him, since it demands that the lowest line is above 0.
            const double line = n > 0 ? sum / n : 0;
            // The strict comparison keeps the first man on a tie, in order of team and slot.
            if (line < lowest) {
                lowest = line;
                expected = Module1.PlayerID[t][slot];
            }
        }
    EXPECT_GT(lowest, 0); // the clubs have played before
    EXPECT_EQ(p.PlayerID, expected);
    // Today's 0 minus the season line: a lowest average of 12 would give -12, and the lowest line
    // gives the largest difference.
    EXPECT_NEAR(p.difference, -lowest, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Backends, WriteBack, ::testing::ValuesIn(testing_support::AllBackends()),
                         testing_support::BackendName);

} // namespace
