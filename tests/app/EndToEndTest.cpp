#include "ProgramTest.h"

#include "shared/ScreenNames.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// A league game: the start screen's "Next -->" loads both line-ups from the
// league database, plays the game on the game screen and comes back to the
// start screen.
class EndToEnd : public ProgramTest {};

} // namespace

TEST_P(EndToEnd, ALeagueGameIsPlayedFromTheStartScreenAndTheNextGameIsOffered)
{
    FrmStart& s = start();
    ASSERT_EQ(s.cmbSeason->currentText(), QStringLiteral("Season #7 Game #1006"));
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);

    for (const QString& m : ui.messages)
        ADD_FAILURE() << "message: " << m.toStdString();
    // The visiting line-up's pause, then Form1's.
    EXPECT_EQ(ui.pauses, (std::vector<int>{1000, 1500}));
    const QString pbp = playByPlay(settings.pbpFolder(), QStringLiteral("Season7Game1006.txt"));
    EXPECT_TRUE(pbp.startsWith(QStringLiteral("Let's meet the non-starters for today's game.\r\n")));
    EXPECT_TRUE(pbp.contains(QStringLiteral("\r\nGame Over!\r\n")));
    EXPECT_TRUE(pbp.contains(QStringLiteral("\r\nFinal Score - Harrowvale Gulls   ")));
    EXPECT_TRUE(pbp.endsWith(QStringLiteral(" Rebounds\r\n")));

    // Back on the start screen, with every other screen closed.
    EXPECT_TRUE(s.isVisible());
    ASSERT_EQ(Forms::openForms().size(), 1u);
    EXPECT_EQ(Forms::openForms().front()->name(), ScreenName::frmStart);
    EXPECT_EQ(s.cmbLeague->currentText(), QStringLiteral("Continental League"));
    // The game state was cleared after the game.
    EXPECT_EQ(Module1.PlayerID[1][0], 0);
    EXPECT_EQ(Module1.PlayerID[2][9], 0);
}

TEST_P(EndToEnd, TiredPlayersAreReplacedAndAnnouncedBeforeTheGame)
{
    FrmStart& s = start();
    start_screen::choose(s.cmbSeason, QStringLiteral("Season #7 Game #1007"));
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    // The home club has a starter below 60 and a backup below its owner's threshold of 70.
    EXPECT_EQ(ui.messages, (std::vector<QString>{QStringLiteral("AutoSub Routine"), QStringLiteral("AutoSub Routine")}));
    const QString pbp = playByPlay(settings.pbpFolder(), QStringLiteral("Season7Game1007.txt"));
    EXPECT_TRUE(pbp.contains(QStringLiteral("Our sideline reporter has an update... "))) << pbp.left(3000).toStdString();
    EXPECT_TRUE(pbp.contains(QStringLiteral(" is a late scratch for this game.")));
    EXPECT_TRUE(pbp.contains(QStringLiteral("\r\nGame Over!\r\n")));
    EXPECT_TRUE(Module1.SidelineReport.isEmpty());
    EXPECT_TRUE(s.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Backends, EndToEnd, ::testing::ValuesIn(testing_support::AllBackends()),
                         testing_support::BackendName);
