#pragma once

#include "EngineFixture.h"
#include "FinishedGame.h"

#include "Schema.h"
#include "db/LeagueDump.h"
#include "platform/Database.h"
#include "simulation/GameEnd.h"
#include "support/TestSupport.h"

#include <QStringList>

// The engine fixture's game at its end: the Visitors (TeamID 1, team 1) at
// the Homers (TeamID 2, team 2) in game 345 of league 1, season 12.
//
// finishGame() fills the finished box score of FinishedGame.h.
//
// makeLeague() writes an SQLite league file holding the two clubs (records
// 3-4 and 5-2, careers 30-40 and 50-20), their owners (100-90 and 120-80),
// the twenty players (health and fatigue 100) and the game's Schedule row,
// and points ConnectionString at it.
class GameEndFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Module1.LeagueID = 1;
        Module1.VisitingTeamID = Module1.TeamIDA = 1;
        Module1.HomeTeamID = Module1.TeamIDB = 2;
    }

    void finishGame() { fillFinishedGame(st(), Module1); }

    void makeLeague(const QString& path)
    {
        QStringList sql = {
            QStringLiteral("INSERT INTO Leagues VALUES (1, 'Fixture League')"),
            QStringLiteral("INSERT INTO Teams VALUES (1, 1, 'Visit', 'Visitors', 3, 4, 30, 40)"),
            QStringLiteral("INSERT INTO Teams VALUES (2, 1, 'Home', 'Homers', 5, 2, 50, 20)"),
            QStringLiteral("INSERT INTO Owners VALUES (11, 1, 'Vera Vance', 100, 90, 2, 10, 15, 4, 20, 'N', 70)"),
            QStringLiteral("INSERT INTO Owners VALUES (12, 2, 'Hal Hart', 120, 80, 2, 10, 15, 4, 20, 'N', 70)"),
            QStringLiteral("INSERT INTO Schedule (GameID, LeagueID, Season, GameDate, GameType, HomeTeamID, VisitingTeamID)"
                           " VALUES (345, 1, 12, '2026-01-10 19:00:00', '")
                + Module1.GameType + QStringLiteral("', 2, 1)"),
        };
        for (int t = 1; t <= 2; ++t)
            for (int slot = 0; slot < 15; ++slot)
                if (Module1.PlayerID[t][slot] > 0)
                    sql << QStringLiteral("INSERT INTO Players (PlayerID, TeamID, PlayerName, Fatigue, Health) VALUES (%1, %2, '%3', 100, 100)")
                               .arg(Module1.PlayerID[t][slot])
                               .arg(t)
                               .arg(Module1.PlayerName[t][slot]);
        testing_support::createEmptyFile(path);
        platform::Connection c;
        c.setConnectionString(testing_support::sqliteConnectionString(path));
        c.open();
        demo::CreateSchema(c);
        for (const QString& statement : sql) {
            platform::RecordSet rs;
            rs.open(statement, &c);
        }
        Module1.ConnectionString = testing_support::sqliteConnectionString(path);
    }

    // Statements on the league of ConnectionString: the rows of a select,
    // each as "column=value|...", and changes to it.
    static QStringList rows(const QString& select)
    {
        platform::Connection c;
        platform::RecordSet rs;
        runOn(c, rs, select);
        return testing_support::Rows(rs);
    }
    static void run(const QString& statement)
    {
        platform::Connection c;
        platform::RecordSet rs;
        runOn(c, rs, statement);
    }

private:
    static void runOn(platform::Connection& c, platform::RecordSet& rs, const QString& sql)
    {
        c.setConnectionString(Module1.ConnectionString);
        c.open();
        rs.open(sql, &c);
    }
};
