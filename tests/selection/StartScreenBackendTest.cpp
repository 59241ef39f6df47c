#include "selection/FrmStart.h"
#include "selection/RecordingLineup.h"
#include "selection/StartScreenDriver.h"

#include "platform/Conversions.h"
#include "support/Backends.h"
#include "support/TestSupport.h"
#include "shared/ScreenNames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testing_support::Backend;

namespace {

// The start screen on the demo league, on each backend the league's data can
// live on: the embedded file and a real server reached over ODBC.
class StartScreenOnBackend : public testing_support::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip raised in the base SetUp ends that function alone; without this check the steps
        // below would still run for a skipped backend.
        if (IsSkipped())
            return;
        ResetModule1();
        RecordingLineup::loaded.clear();
        RecordingLineup::stayForEditing = false;
        league().writeSettings(settings.iniPath());
        Forms::registerForm(ScreenName::frmStart, [] { return std::make_unique<FrmStart>(); });
        RegisterRecordingLineups();
    }

    void TearDown() override
    {
        // The forms are released while settings and ui still exist, as the fixture's members are
        // destroyed after TearDown.
        Forms::releaseAll();
        ResetModule1();
    }

    static FrmStart& start() { return start_screen::show(); }
    static void choose(QComboBox* box, const QString& item) { start_screen::choose(box, item); }

    testing_support::TempSettings settings;
    platform::InteractionRecorder ui;
};

} // namespace

TEST_P(StartScreenOnBackend, OpensOnTheFirstLeagueAndItsEarliestUnplayedGame)
{
    FrmStart& s = start();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
    ASSERT_EQ(s.cmbLeague->count(), 3);
    EXPECT_EQ(s.cmbLeague->itemText(0), QStringLiteral("Continental League"));
    EXPECT_EQ(s.cmbLeague->currentText(), QStringLiteral("Continental League"));
    EXPECT_EQ(s.cmbSeason->currentText(), QStringLiteral("Season #7 Game #1006"));
    EXPECT_EQ(Module1.GameID, 1006);
    EXPECT_EQ(Module1.SeasonID, 7);
    EXPECT_EQ(Module1.HomeTeamID, 4);
    EXPECT_EQ(Module1.VisitingTeamID, 5);
    EXPECT_EQ(s.cmbGmType->currentText(), QStringLiteral("Season"));
    // The visiting club is stored as "Gulls  ": trimmed in the visiting list only.
    EXPECT_EQ(s.cmbTeam1->currentText(), QStringLiteral("Harrowvale Gulls  "));
    // The box shows the stored name with its blanks while its list holds the trimmed one, so the
    // text shown has no entry of its own here.
    EXPECT_GE(s.cmbTeam1->findText(QStringLiteral("Harrowvale Gulls")), 0);
    EXPECT_GE(s.cmbTeam2->findText(QStringLiteral("Harrowvale Gulls  ")), 0);
    EXPECT_EQ(s.cmbTeam2->currentText(), QStringLiteral("Duskwater Herons"));
    EXPECT_EQ(s.lblGameDate->text(), platform::dateText(QDateTime(QDate(2025, 11, 4), QTime(19, 30))));
    // Red marks a date that is not today's midnight; the 19:30 alone keeps this game red.
    EXPECT_TRUE(s.lblGameDate->styleSheet().contains(QStringLiteral("255, 0, 0")));
}

TEST_P(StartScreenOnBackend, NextReadsTheSettingsAndHandsEachFamilyToItsScreens)
{
    // The rows cover the three line-up families. The last one needs its league chosen first,
    // because the game is in another league's list.
    const struct { const char* league; const char* game; const char* screen; const char* type; } cases[] = {
        {"Continental League", "Season #7 Game #1006", "frmTeamA", "Season"},
        {"Continental League", "Season #7 Game #1025", "frmAllStarTeamA", "All-Star Game"},
        {"Continental League", "Season #7 Game #1024", "frmAllStarTeamA", "Rookie"},
        {"Continental League", "Season #7 Game #1020", "frmOlympicTeamA", "Scrimmage"},
        {"Interleague", "Season #2 Game #9008", "frmOlympicTeamA", "Olympics"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        FrmStart& s = start();
        choose(s.cmbLeague, QString::fromLatin1(c.league));
        choose(s.cmbSeason, QString::fromLatin1(c.game));
        // Cleared after the choices, so that the list holds what the click alone loaded.
        RecordingLineup::loaded.clear();
        QTest::mouseClick(s.cmdNext, Qt::LeftButton);
        ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
        EXPECT_EQ(RecordingLineup::loaded, QStringList{QString::fromLatin1(c.screen)});
        EXPECT_EQ(Module1.GameType, QString::fromLatin1(c.type));
        // Slot 1 is the visiting team and slot 2 the home team. The check asks for the range 1 to
        // 3, not for exact values.
        for (int t = 1; t <= 2; ++t)
            EXPECT_TRUE(Module1.Tempo[t] >= 1 && Module1.Tempo[t] <= 3) << t;
        EXPECT_EQ(Module1.TempoSum, Module1.Tempo[1] + Module1.Tempo[2]);
        EXPECT_TRUE(s.isVisible());
        // Holds for the last row too, where Interleague was chosen: the return step loads the
        // first league again.
        EXPECT_EQ(s.cmbLeague->currentText(), QStringLiteral("Continental League"));
    }
}

TEST_P(StartScreenOnBackend, ATeamAgainstItselfIsRefused)
{
    FrmStart& s = start();
    // Copies the visiting text into the home box without choosing an item, so the refusal rests on
    // the two texts being equal.
    s.cmbTeam2->setEditText(s.cmbTeam1->currentText());
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("You cannot play your own team!")});
    EXPECT_TRUE(RecordingLineup::loaded.isEmpty());
    EXPECT_EQ(Module1.GameID, 1006);
}

// A typed game text with blanks around its numbers selects its game, and a
// connection closed by another screen meanwhile is opened again.
TEST_P(StartScreenOnBackend, ATypedGameIsPlayedAlsoAfterAnotherScreenClosedTheConnection)
{
    FrmStart& s = start();
    // Released before the typing, so the lookups run by the keystrokes have to open the connection
    // themselves.
    ReleaseDbConnection();
    s.cmbSeason->lineEdit()->clear();
    QTest::keyClicks(s.cmbSeason->lineEdit(), QStringLiteral("Season #7  Game #1007"));
    EXPECT_EQ(s.cmbSeason->currentText(), QStringLiteral("Season #7  Game #1007"));
    ASSERT_TRUE(s.hasGame());
    EXPECT_EQ(Module1.GameID, 1007);
    // Unlike the release above, this leaves the object held but shut. The pointer can be used
    // because the typing has opened a connection again; cmdNext must now reopen it to read the
    // teams.
    DbConnection()->close();
    RecordingLineup::loaded.clear();
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
    EXPECT_EQ(RecordingLineup::loaded, QStringList{QStringLiteral("frmTeamA")});
    EXPECT_EQ(Module1.TeamIDA, 7);
    EXPECT_EQ(Module1.TeamIDB, 6);
    EXPECT_EQ(Module1.GameType, QStringLiteral("Season"));
}

INSTANTIATE_TEST_SUITE_P(Backends, StartScreenOnBackend, ::testing::ValuesIn(testing_support::AllBackends()),
                         testing_support::BackendName);
