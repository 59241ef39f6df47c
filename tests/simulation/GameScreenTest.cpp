#include "simulation/GameForms.h"
#include "simulation/GameScreen.h"

#include "GameEndFixture.h"
#include "PlayFixture.h"
#include "shared/ScreenNames.h"
#include "support/SequenceRandom.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <map>

namespace {

// The game screens driven as the home line-up screen drives them: the shared
// tables are filled, the screen is shown, and its load step plays the game,
// whose end goes to a league file of the fixture's own. The draws follow a
// fixed sequence, one whose games the save gate accepts.
class GameScreenTest : public GameEndFixture {
protected:
    void SetUp() override
    {
        GameEndFixture::SetUp();
        Module1.LeagueID = 9; // no score bounds: the fixture's players are no league's
        RegisterGameForms();
        platform::setRandomSource(&draws);
    }

    void openLeague(const char* file = "league.sqlite") { makeLeague(settings.dir() + QLatin1Char('/') + QLatin1String(file)); }

    void TearDown() override
    {
        Forms::releaseAll();
        EngineFixture::TearDown();
    }

    static QStringList fileLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString all = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(all.endsWith(QStringLiteral("\r\n")));
        QStringList lines = all.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    static QString finalScoreLine(const QStringList& lines)
    {
        for (const QString& l : lines)
            if (l.startsWith(QStringLiteral("Final Score - ")))
                return l;
        return {};
    }

    static QAction* menuItem(GameScreen& screen, const char* name)
    {
        return screen.window()->findChild<QAction*>(QString::fromLatin1(name));
    }

    testing_support::TempSettings settings;
    testing_support::SequenceRandom draws{5};
};

// What the score board showed each time it was painted: the visiting team's
// name and score.
class BoardPaints : public QObject {
public:
    BoardPaints() { QCoreApplication::instance()->installEventFilter(this); }
    ~BoardPaints() override { QCoreApplication::instance()->removeEventFilter(this); }

    QStringList names;
    QStringList scores;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto* label = qobject_cast<QLabel*>(watched); label && label->objectName() == QLatin1String("lblTeamAScore"))
                names << label->text();
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->objectName() == QLatin1String("txtAScore"))
                scores << box->text();
        }
        return false;
    }
};

} // namespace

TEST_F(GameScreenTest, TheBoardIsPaintedWhenShownBeforeThePauseAndTheGame)
{
    for (const bool allStar : {false, true}) {
        SCOPED_TRACE(allStar ? "frmAllStar" : "Form1");
        if (allStar)
            useAllStar();
        openLeague(allStar ? "allstar.sqlite" : "league.sqlite");
        BoardPaints paints;
        qsizetype paintedAtPause = -1;
        platform::setPauseHandler([&paints, &paintedAtPause](int) { paintedAtPause = paints.scores.size(); });
        auto& screen = Forms::as<GameScreen>(allStar ? ScreenName::frmAllStar : ScreenName::Form1);
        screen.Show();
        ASSERT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();
        // Painted once, with the teams and a score of 0, and never during the game.
        EXPECT_EQ(paints.names, QStringList{QStringLiteral("Visitors")});
        EXPECT_EQ(paints.scores, QStringList{QStringLiteral("0")});
        EXPECT_NE(screen.txtAScore->text(), QStringLiteral("0"));
        EXPECT_EQ(paintedAtPause, allStar ? -1 : 1);
        platform::setPauseHandler(nullptr);
        Forms::releaseAll();
    }
}

TEST_F(GameScreenTest, Form1PlaysTheWholeGameInItsLoadStepAndClearsItAfterwards)
{
    openLeague();
    auto& screen = Forms::as<GameScreen>(ScreenName::Form1);
    screen.Show();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(interactions.pauses, std::vector<int>{1500});
    EXPECT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();
    EXPECT_FALSE(screen.cmdStart->isEnabled());
    EXPECT_FALSE(screen.cmdPrint->isEnabled()); // enabled at the final horn, disabled by the write

    const QStringList file = fileLines(settings.pbpFolder() + QStringLiteral("Season12Game345.txt"));
    ASSERT_FALSE(file.isEmpty());
    const QString final = finalScoreLine(file);
    // "Final Score - Visitors <a> Homers <b>"
    EXPECT_EQ(final, QStringLiteral("Final Score - Visitors ") + screen.txtAScore->text() + QStringLiteral(" Homers ")
                         + screen.txtBScore->text());
    EXPECT_NE(screen.txtAScore->text(), screen.txtBScore->text());
    // The box score, then the player of the game.
    const QString rebounds = file[file.size() - 2];
    EXPECT_EQ(rebounds, QString::number(rebounds.section(QLatin1Char(' '), 0, 0).toInt()) + QStringLiteral(" Rebounds"));
    EXPECT_TRUE(file.last().startsWith(QStringLiteral("The Player of the Game is "))) << file.last().toStdString();

    // The results are in the league's database.
    EXPECT_EQ(rows(QStringLiteral("Select HomeTeamScore, VisitingTeamScore from Schedule")),
              QStringList{QStringLiteral("hometeamscore=") + screen.txtBScore->text() + QStringLiteral("|visitingteamscore=")
                          + screen.txtAScore->text()});
    const QStringList pog = rows(QStringLiteral("Select PlayerName from Players, Schedule where PlayerID = pogID"));
    ASSERT_EQ(pog.size(), 1);
    EXPECT_TRUE(file.last().contains(pog[0].section(QLatin1Char('='), 1) + QStringLiteral(" of the "))) << pog[0].toStdString();
    EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n, min(GType) AS code from BoxScores")),
              QStringList{QStringLiteral("n=20|code=S")});
    EXPECT_EQ(rows(QStringLiteral("Select TeamSeasonWins + TeamSeasonLosses AS games from Teams")),
              (QStringList{QStringLiteral("games=8"), QStringLiteral("games=8")}));

    // The reset ran after the game.
    EXPECT_EQ(Module1.PlayerID[1][0], 0);
    EXPECT_EQ(Module1.JerseyNumber[2][9], -1);
    EXPECT_EQ(screen.engine().state().Score[1], 0);
    EXPECT_EQ(DbConnection(), nullptr);
}

TEST_F(GameScreenTest, FrmAllStarUsesItsOwnFolderAndFifteenManBoxScoreWithoutPause)
{
    useAllStar();
    openLeague();
    auto& screen = Forms::as<GameScreen>(ScreenName::frmAllStar);
    screen.Show();
    EXPECT_TRUE(interactions.pauses.empty());
    EXPECT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();
    EXPECT_FALSE(QFile::exists(settings.pbpFolder() + QStringLiteral("Season12Game345.txt")));
    const QStringList file = fileLines(settings.allStarPbpFolder() + QStringLiteral("Season12Game345.txt"));
    ASSERT_FALSE(file.isEmpty());
    int boxLines = 0;
    for (const QString& l : file)
        if (l.contains(QStringLiteral(" turnovers,2PtFG: ")))
            ++boxLines;
    EXPECT_EQ(boxLines, 30);
    EXPECT_FALSE(finalScoreLine(file).isEmpty());
    EXPECT_TRUE(file.last().endsWith(QStringLiteral(" Rebounds"))); // no player of the game

    // Scores and box scores only, fifteen men a side may have a row; no
    // condition, no records, no player of the game.
    EXPECT_EQ(rows(QStringLiteral("Select min(GType) AS low, max(GType) AS high from BoxScores")),
              QStringList{QStringLiteral("low=O|high=O")});
    EXPECT_NE(rows(QStringLiteral("Select count(*) AS n from BoxScores where PlayerID IN (111, 112, 113, 114, 115)")),
              QStringList{QStringLiteral("n=0")});
    EXPECT_EQ(rows(QStringLiteral("Select pogID, HomeTeamScore from Schedule")),
              QStringList{QStringLiteral("pogid=NULL|hometeamscore=") + screen.txtBScore->text()});
    EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n from Players where Health = 100 AND Fatigue = 100")),
              QStringList{QStringLiteral("n=30")});
    EXPECT_EQ(rows(QStringLiteral("Select TeamSeasonWins + TeamSeasonLosses AS games from Teams")),
              (QStringList{QStringLiteral("games=7"), QStringLiteral("games=7")}));
}

TEST_F(GameScreenTest, TheSaveItemAfterTheGameLocksNothingForTheNextGame)
{
    openLeague();
    auto& screen = Forms::as<GameScreen>(ScreenName::Form1);
    screen.Show();
    ASSERT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();

    // The game was reset: the gate finds no rolls and writes nothing.
    menuItem(screen, "Save")->trigger();
    EXPECT_EQ(interactions.messages, std::vector<QString>{QStringLiteral("Random Number Average was: 0")});
    EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n from BoxScores")), QStringList{QStringLiteral("n=20")});

    // The next game on the same screen is written all the same.
    run(QStringLiteral("INSERT INTO Schedule (GameID, LeagueID, Season, GameDate, GameType, HomeTeamID, VisitingTeamID)"
                       " VALUES (346, 1, 12, '2026-01-12 19:00:00', 'Season', 2, 1)"));
    Module1.GameID = 346;
    interactions.messages.clear();
    screen.Unload();
    fillTeam(1, 10);
    fillTeam(2, 10);
    screen.Show();
    EXPECT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();
    EXPECT_EQ(rows(QStringLiteral("Select GameID, count(*) AS n from BoxScores GROUP BY GameID ORDER BY GameID")),
              (QStringList{QStringLiteral("gameid=345|n=20"), QStringLiteral("gameid=346|n=20")}));
}

TEST_F(GameScreenTest, PrintPlayByPlayWritesAFinishedGameOnceAndSaveThenRefuses)
{
    openLeague();
    auto& screen = Forms::as<GameScreen>(ScreenName::Form1);
    screen.Show();
    const QStringList firstGame = rows(QStringLiteral("Select * from BoxScores ORDER BY TeamID, PlayerID"));

    // A finished game on the screen, before any reset.
    openLeague("second.sqlite");
    fillTeam(1, 10);
    fillTeam(2, 10);
    fillFinishedGame(screen.engine().state(), Module1);
    interactions.messages.clear();
    screen.cmdPrint->setEnabled(true);
    QTest::mouseClick(screen.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();
    EXPECT_FALSE(screen.cmdPrint->isEnabled());
    EXPECT_EQ(rows(QStringLiteral("Select HomeTeamScore, VisitingTeamScore from Schedule")),
              QStringList{QStringLiteral("hometeamscore=115|visitingteamscore=113")});

    menuItem(screen, "Save")->trigger();
    EXPECT_EQ(interactions.messages, std::vector<QString>{QStringLiteral("You have already updated the database for this game.")});
    EXPECT_EQ(rows(QStringLiteral("Select count(*) AS n from BoxScores")), QStringList{QStringLiteral("n=20")});
    EXPECT_FALSE(firstGame.isEmpty());
}

TEST_F(GameScreenTest, AnErrorInTheGameIsReportedAndLeavesNoHalfSetGame)
{
    for (int slot = 0; slot < 10; ++slot)
        Module1.ShotRating[1][slot] = Module1.ShotRating[2][slot] = QStringLiteral("n/a");
    auto& screen = Forms::as<GameScreen>(ScreenName::Form1);
    screen.Show();
    ASSERT_EQ(interactions.messages.size(), 1u);
    EXPECT_TRUE(interactions.messages[0].startsWith(QStringLiteral("The game was stopped by an error and nothing was saved - ")))
        << interactions.messages[0].toStdString();
    EXPECT_EQ(Module1.PlayerID[1][0], 0);
    EXPECT_EQ(screen.engine().state().Score[1], 0);
    EXPECT_EQ(screen.engine().state().Score[2], 0);
}

// The board is seen at a message of the game's end or of an error that
// stopped it: it shows the last figures the game reported, whichever step
// reported them.
TEST_F(GameScreenTest, EveryMessageDuringAGameSeesTheBoardsLatestFigures)
{
    const struct {
        const char* what;
        bool league;      // without one, the game's end cannot be written
        int badRatingSlot; // a bench man whose rating stops the game when he shoots
    } cases[] = {{"the write-back refused at the end", false, -1}, {"an error in the second quarter", true, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Forms::releaseAll();
        fillTeam(1, 10);
        fillTeam(2, 10);
        if (c.league)
            openLeague();
        else
            Module1.ConnectionString = QStringLiteral("Driver={SQLite3};Database=") + settings.dir() + QStringLiteral("/none/x.sqlite");
        if (c.badRatingSlot >= 0)
            Module1.ShotRating[2][c.badRatingSlot] = QStringLiteral("n/a");
        auto& screen = Forms::as<GameScreen>(ScreenName::Form1);
        // What the game last reported for each box, beside what the screen does with it.
        std::map<QString, QString> reported;
        GameEngine::ScreenHooks& h = screen.engine().hooks();
        h.setClock = [&reported, show = h.setClock](const QString& t) { reported["txtTime"] = t; show(t); };
        h.setPeriod = [&reported, show = h.setPeriod](const QString& t) { reported["txtQtr"] = t; show(t); };
        h.setScore = [&reported, show = h.setScore](int team, int n) {
            reported[team == 1 ? "txtAScore" : "txtBScore"] = QString::number(n);
            show(team, n);
        };
        h.setFouls = [&reported, show = h.setFouls](int team, int n) {
            reported[team == 1 ? "txtAFouls" : "txtBFouls"] = QString::number(n);
            show(team, n);
        };
        std::vector<std::map<QString, QString>> seen;
        interactions.messages.clear();
        interactions.onMessage = [&](const QString&) {
            std::map<QString, QString> board;
            for (const auto& [box, text] : reported)
                board[box] = screen.window()->findChild<QLineEdit*>(box)->text();
            EXPECT_EQ(board, reported);
            seen.push_back(board);
        };
        screen.Show();
        interactions.onMessage = nullptr;
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.size(), interactions.messages.size());
        EXPECT_EQ(reported.size(), 6u);
        if (c.badRatingSlot >= 0) {
            EXPECT_TRUE(interactions.messages.back().startsWith(QStringLiteral("The game was stopped by an error")));
            EXPECT_EQ(seen.back().at("txtQtr"), QStringLiteral("2"));
        }
        // After the game the board keeps its last figures.
        for (const auto& [box, text] : reported)
            EXPECT_EQ(screen.window()->findChild<QLineEdit*>(box)->text(), text) << box.toStdString();
    }
}

// What the operator clicked while a game ran arrives once the chain has
// returned, when the start screen's return step has closed the game screen
// and opened its own connection: a closed screen's menu and buttons do
// nothing, neither while it keeps its instance nor once that is released.
TEST_F(GameScreenTest, InputThatReachesAClosedGameScreenDoesNothing)
{
    openLeague();
    auto& screen = Forms::as<GameScreen>(ScreenName::Form1);
    screen.Show();
    ASSERT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();
    const QPointer<FormWindow> window = screen.window();
    const auto clickEverything = [&window] {
        window->findChild<QAction*>(QStringLiteral("NextGame"))->trigger();
        window->findChild<QAction*>(QStringLiteral("Save"))->trigger();
        auto* print = window->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        print->setEnabled(true);
        QTest::mouseClick(print, Qt::LeftButton);
    };

    // On the screen while it is shown, Next Game resets and lets go of the connection.
    OpenDbConnection();
    window->findChild<QAction*>(QStringLiteral("NextGame"))->trigger();
    EXPECT_EQ(DbConnection(), nullptr);

    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "released" : "closed");
        OpenDbConnection();
        screen.engine().state().Score[1] = 7;
        Module1.PlayerID[1][0] = 101;
        interactions.messages.clear();
        screen.Unload();
        if (released) {
            Forms::release(ScreenName::Form1);
            Forms::collectGarbage();
            ASSERT_FALSE(window.isNull());
        }
        clickEverything();
        ASSERT_NE(DbConnection(), nullptr);
        EXPECT_TRUE(DbConnection()->isOpen());
        EXPECT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();
        EXPECT_EQ(Module1.PlayerID[1][0], 101);
        if (!released) {
            EXPECT_EQ(screen.engine().state().Score[1], 7);
        }
    }
}

// A basket and foul whose free throw misses is the game's last score: the
// board ends on the final score all the same, on both screens.
TEST_F(GameScreenTest, TheBoardEndsOnTheFinalScoreWhenTheLastBasketsFreeThrowMisses)
{
    for (const bool allStar : {false, true}) {
        SCOPED_TRACE(allStar ? "frmAllStar" : "Form1");
        Forms::releaseAll();
        if (allStar)
            useAllStar();
        openLeague(allStar ? "allstar.sqlite" : "league.sqlite");
        platform::setRandomSource(&draws);
        auto& screen = Forms::as<GameScreen>(allStar ? ScreenName::frmAllStar : ScreenName::Form1);
        screen.Show();
        ASSERT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();

        // The last seconds of a game on the same screen: the visitors trail 67-70.
        fillTeam(1, allStar ? 15 : 10);
        fillTeam(2, allStar ? 15 : 10);
        GameEngine& game = screen.engine();
        std::vector<QString> written;
        game.setWriter([&written](const QString& line) { written.push_back(line); });
        GameState& s = game.state();
        s.Score[1] = 67;
        s.Score[2] = 70;
        game.hooks().setScore(1, 67);
        game.hooks().setScore(2, 70);
        s.Period = 4;
        s.CrunchTimeDone = -1;
        s.ClockSeconds = 5;
        s.ClockMinutes = 0;
        s.ClockSecondsPart = 5;
        s.Offense = 1;
        s.Defense = 2;
        s.ShooterSlot = 4;
        s.HandlerSlot = 4;
        s.ShooterName = Module1.PlayerName[1][4];
        s.DefenderSlot = 4;
        s.CurrentGameType = Module1.GameType;

        // A two and one (foul, two-point shooting foul, and-one), the free
        // throw missed, the home team's rebound; no injury on Form1.
        namespace roll = ::draws;
        std::vector<double> play{roll::shot(50), 0.0, roll::percent(10), roll::percent(1), roll::whole(99), 0.99,
                                 roll::percent(99), allStar ? roll::whole(50) : roll::percent(50)};
        if (!allStar)
            play.push_back(roll::noInjury);
        script(play);
        game.ResolveShot();
        EXPECT_EQ(scripted.remaining(), 0u);
        s.ClockSeconds = 0;
        game.UpdateClock();

        const std::vector<QString> lastPlay(written.begin(), written.begin() + 4);
        EXPECT_EQ(lastPlay, (std::vector<QString>{s.ShooterName + QStringLiteral(" made a basket and was fouled!"),
                                                  QStringLiteral("That is foul #1 for H4."),
                                                  s.ShooterName + QStringLiteral(" missed the free throw attempt."),
                                                  QStringLiteral("H3 got the rebound. Possession goes to Homers.")}));
        EXPECT_EQ(written.back(), QStringLiteral("Game Over!\r\nFinal Score - Visitors 69 Homers 70"));
        EXPECT_EQ(screen.txtAScore->text(), QStringLiteral("69"));
        EXPECT_EQ(screen.txtBScore->text(), QStringLiteral("70"));
    }
}
