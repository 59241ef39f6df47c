#include "simulation/GameForms.h"
#include "simulation/GameScreen.h"

#include "EngineFixture.h"
#include "support/TestSupport.h"
#include "shared/ScreenNames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The game screens driven as the home line-up screen drives them: the shared
// tables are filled, the screen is shown, and its load step plays the game.
class GameScreenTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterGameForms();
        seed(20261220);
    }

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

    testing_support::TempSettings settings;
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
    auto& screen = Forms::as<GameScreen>(ScreenName::Form1);
    screen.Show();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(interactions.pauses, std::vector<int>{1500});
    EXPECT_TRUE(interactions.messages.empty()) << interactions.messages.front().toStdString();
    EXPECT_FALSE(screen.cmdStart->isEnabled());
    EXPECT_TRUE(screen.cmdPrint->isEnabled()); // enabled at the final horn

    const QStringList file = fileLines(settings.pbpFolder() + QStringLiteral("Season12Game345.txt"));
    ASSERT_FALSE(file.isEmpty());
    const QString final = finalScoreLine(file);
    // "Final Score - Visitors <a> Homers <b>"
    EXPECT_EQ(final, QStringLiteral("Final Score - Visitors ") + screen.txtAScore->text() + QStringLiteral(" Homers ")
                         + screen.txtBScore->text());
    EXPECT_NE(screen.txtAScore->text(), screen.txtBScore->text());
    EXPECT_EQ(file.last(), QString::number(file.last().section(QLatin1Char(' '), 0, 0).toInt()) + QStringLiteral(" Rebounds"));

    // The reset ran after the game.
    EXPECT_EQ(Module1.PlayerID[1][0], 0);
    EXPECT_EQ(Module1.JerseyNumber[2][9], -1);
    EXPECT_EQ(screen.engine().state().Score[1], 0);
    EXPECT_EQ(DbConnection(), nullptr);
}

TEST_F(GameScreenTest, FrmAllStarUsesItsOwnFolderAndFifteenManBoxScoreWithoutPause)
{
    useAllStar();
    auto& screen = Forms::as<GameScreen>(ScreenName::frmAllStar);
    screen.Show();
    EXPECT_TRUE(interactions.pauses.empty());
    EXPECT_TRUE(interactions.messages.empty());
    EXPECT_FALSE(QFile::exists(settings.pbpFolder() + QStringLiteral("Season12Game345.txt")));
    const QStringList file = fileLines(settings.allStarPbpFolder() + QStringLiteral("Season12Game345.txt"));
    ASSERT_FALSE(file.isEmpty());
    int boxLines = 0;
    for (const QString& l : file)
        if (l.contains(QStringLiteral(" turnovers,2PtFG: ")))
            ++boxLines;
    EXPECT_EQ(boxLines, 30);
    EXPECT_FALSE(finalScoreLine(file).isEmpty());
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
