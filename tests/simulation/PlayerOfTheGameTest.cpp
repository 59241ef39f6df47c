#include "GameEndFixture.h"

#include "platform/Errors.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class PlayerOfTheGameTest : public GameEndFixture {
protected:
    void SetUp() override
    {
        GameEndFixture::SetUp();
        makeLeague(settings.dir() + QStringLiteral("/league.sqlite"));
    }

    // The worked line of the day: 20 points (7 twos, 1 three, 3 free
    // throws), 6 + 2 rebounds, 4 assists, a block, a steal, 3 turnovers.
    void workedLine(int t, int slot)
    {
        GameState& s = st();
        s.TwoPointMade[t][slot] = 7;
        s.ThreePointMade[t][slot] = 1;
        s.FreeThrowsMade[t][slot] = 3;
        s.DefensiveRebounds[t][slot] = 6;
        s.OffensiveRebounds[t][slot] = 2;
        s.Assists[t][slot] = 4;
        s.Blocks[t][slot] = 1;
        s.Steals[t][slot] = 1;
        s.Turnovers[t][slot] = 3;
    }

    // An earlier game's row of the player: FGM, FG3m, FTM, Reb, ORebounds, TO, Assist, Blocks, Steals.
    void earlierRow(int playerId, const char* code, const QString& line)
    {
        run(QStringLiteral("INSERT INTO BoxScores (GameID, PlayerID, GType, FGM, FG3m, FTM, Reb, ORebounds, \"TO\", Assist,"
                           " Blocks, Steals) VALUES (1, %1, '%2', %3)")
                .arg(playerId)
                .arg(QLatin1String(code), line));
    }

    game_end::PlayerOfTheGame choose()
    {
        platform::Connection c;
        c.setConnectionString(Module1.ConnectionString);
        c.open();
        return game_end::ChoosePlayer(st(), Module1, &c);
    }

    testing_support::TempSettings settings;
};

TEST_F(PlayerOfTheGameTest, TheLineOfTheDayIsJudgedAgainstTheRegularSeasonAndPlayoffAverage)
{
    workedLine(2, 3);
    EXPECT_EQ(game_end::DayLine(st(), 2, 3), 31);
    // Season line 21 and 16: 18.5 on average; other codes never count.
    earlierRow(204, "S", QStringLiteral("5, 1, 2, 4, 1, 2, 2, 0, 1"));
    earlierRow(204, "P", QStringLiteral("4, 0, 3, 3, 1, 1, 1, 1, 0"));
    for (const char* code : {"C", "E", "A", "O"})
        earlierRow(204, code, QStringLiteral("30, 9, 9, 9, 9, 0, 9, 9, 9"));
    const game_end::PlayerOfTheGame p = choose();
    EXPECT_TRUE(p.chosen);
    EXPECT_EQ(p.PlayerID, 204);
    EXPECT_EQ(p.name, QStringLiteral("H3"));
    EXPECT_EQ(p.team, QStringLiteral("Homers"));
    EXPECT_DOUBLE_EQ(p.difference, 12.5);
}

TEST_F(PlayerOfTheGameTest, ATieKeepsThePlayerMetFirstAndSlotZeroTakesPart)
{
    workedLine(2, 0);
    workedLine(1, 9);
    EXPECT_EQ(choose().PlayerID, 110); // team 1 before team 2

    workedLine(1, 0);
    EXPECT_EQ(choose().PlayerID, 101); // the lower slot first

    // A first game is judged by its line of the day alone; an earlier game
    // lowers the bar of the other.
    earlierRow(101, "S", QStringLiteral("1, 0, 0, 0, 0, 0, 0, 0, 0"));
    EXPECT_EQ(choose().PlayerID, 110);
}

TEST_F(PlayerOfTheGameTest, AnEmptySlotNeverWins)
{
    workedLine(1, 4);
    Module1.PlayerID[1][4] = 0;
    const game_end::PlayerOfTheGame p = choose();
    EXPECT_TRUE(p.chosen);
    EXPECT_NE(p.PlayerID, 0);
    EXPECT_EQ(p.difference, 0);
    EXPECT_EQ(p.PlayerID, 101); // every other line is 0: the first met
}

TEST_F(PlayerOfTheGameTest, TheSentenceAndPogIdAreWrittenAtOnce)
{
    workedLine(2, 6);
    game_end::ChoosePlayerOfTheGame(engine());
    EXPECT_EQ(takeLines(), std::vector<QString>{QStringLiteral("The Player of the Game is H6 of the Homers.")});
    EXPECT_EQ(rows(QStringLiteral("Select pogID from Schedule WHERE GameID = 345")), QStringList{QStringLiteral("pogid=207")});
    EXPECT_NE(DbConnection(), nullptr); // left open for the write-back
}

TEST_F(PlayerOfTheGameTest, WithoutBoxScoresEveryoneIsJudgedByTheDay)
{
    run(QStringLiteral("DROP TABLE BoxScores"));
    workedLine(1, 2);
    EXPECT_EQ(choose().PlayerID, 103);
}

TEST_F(PlayerOfTheGameTest, AGameWithoutPlayersWritesNoSentenceAndNoPogId)
{
    for (int t = 1; t <= 2; ++t)
        for (int slot = 0; slot < 16; ++slot)
            Module1.PlayerID[t][slot] = 0;
    EXPECT_FALSE(choose().chosen);
    game_end::ChoosePlayerOfTheGame(engine());
    EXPECT_TRUE(takeLines().empty());
    EXPECT_EQ(rows(QStringLiteral("Select pogID from Schedule")), QStringList{QStringLiteral("pogid=NULL")});
}

TEST_F(PlayerOfTheGameTest, WhenNoDifferenceBeatsTheStartingMarkThePlayerMetFirstIsChosen)
{
    for (int t = 1; t <= 2; ++t)
        for (int slot = 0; slot < 16; ++slot)
            if (!(t == 2 && (slot == 3 || slot == 5)))
                Module1.PlayerID[t][slot] = 0;
    // Season lines of 1200 and 1400 against a quiet day: -1200 and -1400.
    earlierRow(204, "S", QStringLiteral("600, 0, 0, 0, 0, 0, 0, 0, 0"));
    earlierRow(206, "S", QStringLiteral("700, 0, 0, 0, 0, 0, 0, 0, 0"));
    const game_end::PlayerOfTheGame p = choose();
    EXPECT_TRUE(p.chosen);
    EXPECT_EQ(p.PlayerID, 204);
    EXPECT_EQ(p.difference, -1200);

    game_end::ChoosePlayerOfTheGame(engine());
    EXPECT_EQ(takeLines(), std::vector<QString>{QStringLiteral("The Player of the Game is H3 of the Homers.")});
    EXPECT_EQ(rows(QStringLiteral("Select pogID from Schedule WHERE GameID = 345")), QStringList{QStringLiteral("pogid=204")});
}

TEST_F(PlayerOfTheGameTest, AGameAnotherCopyHasWrittenKeepsItsPlayerOfTheGame)
{
    run(QStringLiteral("UPDATE Schedule SET HomeTeamScore = 101, VisitingTeamScore = 99, pogID = 110 WHERE GameID = 345"));
    workedLine(2, 6);
    game_end::ChoosePlayerOfTheGame(engine());
    EXPECT_EQ(takeLines(), std::vector<QString>{QStringLiteral("The Player of the Game is H6 of the Homers.")});
    EXPECT_EQ(rows(QStringLiteral("Select pogID from Schedule WHERE GameID = 345")), QStringList{QStringLiteral("pogid=110")});
}

// The end of the game goes on to pogID, the save gate and the write when the
// play-by-play file refuses the sentence.
TEST_F(PlayerOfTheGameTest, APlayByPlayFileThatCannotBeWrittenStopsNothing)
{
    finishGame();
    game_end::ConnectEndOfGame(engine());
    const std::int16_t chosen = choose().PlayerID;
    ASSERT_NE(chosen, 0);
    int refused = 0;
    engine().setWriter([&refused](const QString&) {
        ++refused;
        throw platform::RuntimeError(platform::err::FileError,
                                     QStringLiteral("Path/File access error: the play-by-play file pbp/Season12Game345.txt cannot be written"));
    });
    EXPECT_NO_THROW(engine().FinishGame());
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();
    EXPECT_EQ(rows(QStringLiteral("Select pogID, HomeTeamScore, VisitingTeamScore from Schedule WHERE GameID = 345")),
              QStringList{QStringLiteral("pogid=%1|hometeamscore=115|visitingteamscore=113").arg(chosen)});
    EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n from BoxScores WHERE GameID = 345")), QStringList{QStringLiteral("n=20")});
}

// Another program holds the league file under an exclusive lock from the game
// screen on. The first season query waits out the busy time and fails; the
// other players are judged by their line of the day without asking again,
// pogID is left alone, and the write waits once and says why. Nothing reaches
// the file.
TEST_F(PlayerOfTheGameTest, ALockedLeagueCostsOneWaitNotOnePerPlayer)
{
    finishGame();
    game_end::ConnectEndOfGame(engine());
    workedLine(2, 4);
    const QString path = settings.dir() + QStringLiteral("/league.sqlite");
    const auto fileBytes = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();
    ASSERT_FALSE(before.isEmpty());
    {
        QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        locker.setDatabaseName(path);
        ASSERT_TRUE(locker.open());
        QSqlQuery lock(locker);
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE"))) << lock.lastError().text().toStdString();

        // Counts every statement: a third one would be refused, and strike.
        const platform::StatementFault third(3);
        engine().FinishGame();
        EXPECT_FALSE(third.struck()) << "more than one season query and the write reached the locked file";

        ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
        lock = QSqlQuery();
        locker.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    EXPECT_EQ(takeLines(), std::vector<QString>{QStringLiteral("The Player of the Game is H4 of the Homers.")});
    ASSERT_EQ(interactions.messages.size(), 1u);
    EXPECT_TRUE(interactions.messages[0].startsWith(
        QStringLiteral("The results of this game were not saved and the game stays unplayed: ")))
        << interactions.messages[0].toStdString();
    EXPECT_TRUE(interactions.messages[0].contains(QStringLiteral("locked"))) << interactions.messages[0].toStdString();
    ReleaseDbConnection();
    platform::Connection::emptyPool();
    EXPECT_TRUE(fileBytes() == before);
}

TEST_F(PlayerOfTheGameTest, AnUnreachableLeagueStillNamesThePlayer)
{
    Module1.ConnectionString = testing_support::sqliteConnectionString(QStringLiteral("/nonexistent/folder/league.sqlite"));
    workedLine(2, 1);
    game_end::ChoosePlayerOfTheGame(engine());
    EXPECT_EQ(takeLines(), std::vector<QString>{QStringLiteral("The Player of the Game is H1 of the Homers.")});
    EXPECT_TRUE(interactions.messages.empty());
}

} // namespace
