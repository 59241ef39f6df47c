#include "DemoLeague.h"
#include "LineupFixture.h"
#include "lineups/FrmLineup.h"
#include "lineups/LineupForms.h"
#include "selection/FrmStart.h"
#include "shared/Module1.h"
#include "support/TestSupport.h"
#include "shared/ScreenNames.h"
#include "shared/ScreenWidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace lineup_fixture;

namespace {

// Records every line-up window that is ever shown.
class ShowSpy : public QObject {
public:
    // Window names in the order they were shown, repeats included. Tests clear the list just
    // before the step they care about, so that earlier windows do not count.
    QStringList shown;

protected:
    // Installed on the application, this sees the events of all its objects. It therefore checks
    // for a widget before the cast, and for a window so that labels and boxes inside one are not
    // recorded. Returning false lets the event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            shown << watched->objectName();
        return false;
    }
};

// A home screen whose load step fails before it can read its roster (say,
// the league database went away between the two screens).
class FailingHomeScreen : public Form {
public:
    // It carries the home screen's own name, so registering it under that name puts it in the real
    // screen's place in the chain.
    FailingHomeScreen() : Form(ScreenName::frmTeamB) {}

protected:
    QWidget* createWindow() override { return new FormWindow(this); }
    // Thrown from the load step, where a real home screen would be reading its players. The number
    // and the text both turn up in the message the start screen's user sees.
    void onLoad() override { throw platform::RuntimeError(3709, QStringLiteral("The connection cannot be used.")); }
};

// Stands in for the game screen: records what the home line-up handed it and,
// as the game screen's load step does, closes every other screen.
class RecordingGameScreen : public Form {
public:
    // The state found at the moment the game screen loads. It has to be noted then, since the
    // chain goes on to the start screen before the test gets to look.
    struct Visit {
        bool connectionOpen;
        bool homeScreenReleased;
    };
    // Static because the screens are made by the registered factory and a test never holds the
    // instance. SetUp empties it for every run.
    static inline std::vector<Visit> visits;

    RecordingGameScreen() : Form(ScreenName::Form1) {}

protected:
    QWidget* createWindow() override { return new FormWindow(this); }
    void onLoad() override
    {
        // Noted before the other screens are closed, so the entry describes what the home screen
        // itself had already released and not what the next line closes.
        visits.push_back({DbConnection() != nullptr, Forms::existing(ScreenName::frmTeamB) == nullptr});
        UnloadOtherForms(name());
        Show();
    }
};

// Holds a temporary league, the recorders and the registered screens. Opening the start screen and
// pressing its button are separate steps, so that a test can change the start screen's controls in
// between.
class LineupScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModule1();
        Forms::registerForm(ScreenName::frmStart, [] { return std::make_unique<FrmStart>(); });
        RegisterLineupForms();
        // The recording screen takes the game screen's name, so the chain runs to its end without
        // a game being simulated.
        Forms::registerForm(ScreenName::Form1, [] { return std::make_unique<RecordingGameScreen>(); });
        RecordingGameScreen::visits.clear();
        qApp->installEventFilter(&spy);
    }
    void TearDown() override
    {
        // The spy is a member of the fixture and is taken off the application here. Releasing the
        // forms and resetting Module1 afterwards means that the next SetUp starts with no instance
        // and no values of this run.
        qApp->removeEventFilter(&spy);
        Forms::releaseAll();
        Forms::collectGarbage();
        ResetModule1();
    }

    // Opens the start screen on the fixture league and presses its "Next -->".
    void playFromStart(const std::vector<Player>& players, int visitingThreshold = 0,
                       const QString& visitingFlag = QStringLiteral("N"))
    {
        // The threshold and the flag apply to the visiting club. The home club keeps the fixture's
        // 0 and "N".
        openStart(players, visitingThreshold, visitingFlag);
        pressStartNext();
    }
    FrmStart& openStart(const std::vector<Player>& players, int visitingThreshold = 0,
                        const QString& visitingFlag = QStringLiteral("N"))
    {
        // The league file is written before the start screen is shown, so the screen opens on the
        // fixture's game.
        WriteLeague(settings.demoPath(), players, visitingThreshold, visitingFlag);
        auto& start = Forms::as<FrmStart>(ScreenName::frmStart);
        start.Show();
        return start;
    }
    void pressStartNext()
    {
        // Drops the start screen's first appearance. If its name is in the list later, the screen
        // has come back after the chain.
        spy.shown.clear();
        Forms::as<FrmStart>(ScreenName::frmStart).cmdNext->click();
    }

    // A visiting line-up 2 minutes short: the visiting screen stops for editing.
    void stopVisitingForEditing()
    {
        // Player 0 is the visiting point guard. With 30 minutes instead of 32 the club's total is
        // 238, which is the simplest way to make the screen stop.
        std::vector<Player> players = BothRosters();
        players[0].minutes = QStringLiteral("30");
        playFromStart(players);
        // A failed ASSERT in a helper leaves the helper alone, and the calling test carries on
        // with its next line.
        ASSERT_TRUE(screen("frmTeamA").isVisible());
    }

    // This hands back a reference in all cases, so a test that asks whether an instance is there
    // at all uses Forms::existing instead.
    Form& screen(const char* name) { return Forms::get(QString::fromLatin1(name)); }
    template <typename T>
    T* control(const char* screenName, const QString& name)
    {
        // Controls are found by object name inside the screen's window. The number at the end of a
        // name such as "cmbSub_0" is the grid row.
        T* w = screen(screenName).window()->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // A click on an enabled button runs its handler before it returns, so the results can be
    // checked on the next line. On a disabled button it does nothing.
    void press(const char* screenName) { control<QPushButton>(screenName, QStringLiteral("cmdNext"))->click(); }
    bool startScreenBack() { return screen("frmStart").isVisible(); }
    // The home screen handed over once: connection closed, its own instance released.
    void expectGameScreenReachedOnce()
    {
        // This ASSERT guards the two accesses to visits[0] below it.
        ASSERT_EQ(RecordingGameScreen::visits.size(), 1u);
        EXPECT_FALSE(RecordingGameScreen::visits[0].connectionOpen);
        EXPECT_TRUE(RecordingGameScreen::visits[0].homeScreenReleased);
        EXPECT_TRUE(spy.shown.contains(ScreenName::Form1));
    }
    QStringList messages() const { return QStringList(shown.messages.begin(), shown.messages.end()); }

    testing_support::TempSettings settings;
    platform::InteractionRecorder shown;
    ShowSpy spy;
};

} // namespace

TEST_F(LineupScreenTest, ValidPairIsStoredAndHandedOnWithoutBeingShown)
{
    playFromStart(BothRosters());

    EXPECT_TRUE(spy.shown.contains(ScreenName::frmStart)); // the spy sees what is shown
    // A window that flashed up and was closed again would be in the list too, so this says more
    // than a check that the window is hidden at the end.
    EXPECT_FALSE(spy.shown.contains(ScreenName::frmTeamA));
    EXPECT_FALSE(spy.shown.contains(ScreenName::frmTeamB));
    // The one pause belongs to the visiting screen, which passes its valid line-up on by itself.
    // The editing path has none.
    EXPECT_EQ(shown.pauses, std::vector<int>{1000});
    EXPECT_EQ(messages(), QStringList{});
    expectGameScreenReachedOnce();
    EXPECT_TRUE(startScreenBack());
    EXPECT_FALSE(screen("frmTeamA").isOpen());
    EXPECT_FALSE(screen("frmTeamB").isOpen());
    const QStringList labels = {"PG", "SG", "SF", "PF", "C", "bPG", "bSG", "bSF", "bPF", "bC"};
    // Both sides went through the same steps: ids 101-110 for the visitors and 201-210 for the
    // home club. Each club has twelve players, but slot 10 gets no position because the rotation
    // holds ten.
    for (int t : {1, 2}) {
        EXPECT_EQ(Module1.RotationSize[t], 10) << t;
        for (int r = 0; r < 10; ++r) {
            EXPECT_EQ(Module1.PlayerPos[t][r], labels[r]) << t << " " << r;
            EXPECT_EQ(Module1.PlayerID[t][r], t * 100 + r + 1);
        }
        EXPECT_TRUE(Module1.PlayerPos[t][10].isEmpty());
    }
}

TEST_F(LineupScreenTest, DemoLeaguesFirstGamePassesThroughUnseen)
{
    demo::MakeDemoDatabaseFile(settings.demoPath());
    Forms::get(ScreenName::frmStart).Show();
    // Showing the start screen has put its name in the list. It is cleared because the check below
    // compares the complete list.
    spy.shown.clear();
    Forms::as<FrmStart>(ScreenName::frmStart).cmdNext->click();

    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(shown.pauses, std::vector<int>{1000});
    // The exact order counts: the game screen first, then the start screen again, with no line-up
    // window between them.
    EXPECT_EQ(spy.shown, (QStringList{ScreenName::Form1, ScreenName::frmStart}));
    for (int t : {1, 2}) {
        EXPECT_EQ(Module1.PlayerPos[t][0], QStringLiteral("PG")) << t;
        EXPECT_GT(Module1.PlayerID[t][9], 0) << t;
        EXPECT_GT(Module1.RotationSize[t], 0) << t;
    }
}

TEST_F(LineupScreenTest, HomeScreenThatFailsToLoadIsReportedNotIgnored)
{
    // Registered after SetUp has done its own registration, so this factory is the one in force
    // when the visiting screen hands over.
    Forms::registerForm(ScreenName::frmTeamB, [] { return std::make_unique<FailingHomeScreen>(); });
    playFromStart(BothRosters());
    EXPECT_EQ(messages(), QStringList{"The game could not be played: The connection cannot be used. (error 3709)"});
    EXPECT_TRUE(startScreenBack());
    EXPECT_FALSE(screen("frmTeamB").isOpen());
}

TEST_F(LineupScreenTest, InvalidLoadedLineupStopsForEditing)
{
    // The last field tells whether the operator may press "Next -->" straight away, or must first
    // correct a label the screen does not know.
    struct Case {
        const char* what;
        std::function<void(std::vector<Player>&)> change;
        QStringList messages;
        bool nextEnabled;
    };
    // When minutes and positions are both at fault, the message about the minutes is the one
    // shown. Code 6 on player 6 gives two backup point guards and no backup shooting guard, and
    // match-up 7 names a bench slot. Only the unknown code brings two messages and a disabled
    // button.
    const std::vector<Case> cases = {
        {"minutes", [](auto& p) { p[0].minutes = "30"; }, {"Number of Minutes is invalid."}, true},
        {"minutes and positions", [](auto& p) { p[0].minutes = "30"; p[6].code = "6"; }, {"Number of Minutes is invalid."}, true},
        {"positions", [](auto& p) { p[6].code = "6"; }, {"Lineup is invalid."}, true},
        {"match-up", [](auto& p) { p[2].matchup = "7"; }, {"Lineup is invalid."}, true},
        {"unknown code", [](auto& p) { p[2].code = "0"; }, {"Check Starting Lineups for This Team.", "Lineup is invalid."}, false},
    };
    for (const Case& c : cases) {
        // Taking down first pairs with the SetUp that the test runner has already called. The
        // recorder is not part of either, so its messages are cleared by hand.
        TearDown();
        SetUp();
        shown.messages.clear();
        std::vector<Player> players = BothRosters();
        c.change(players);
        playFromStart(players);

        EXPECT_EQ(messages(), c.messages) << c.what;
        EXPECT_TRUE(screen("frmTeamA").isVisible()) << c.what;
        EXPECT_TRUE(screen("frmTeamA").awaitingOperator()) << c.what;
        // The start screen is closed while the operator edits, and comes back once the chain has
        // ended.
        EXPECT_FALSE(screen("frmStart").isOpen()) << c.what;
        EXPECT_TRUE(shown.pauses.empty()) << c.what;
        EXPECT_EQ(control<QPushButton>("frmTeamA", QStringLiteral("cmdNext"))->isEnabled(), c.nextEnabled) << c.what;
    }
}

TEST_F(LineupScreenTest, EditedLineupIsCheckedThenCarriedOn)
{
    stopVisitingForEditing();
    shown.messages.clear();
    auto* minutes = control<QComboBox>("frmTeamA", QStringLiteral("cmbSub_0"));

    // Pressed with nothing changed: the total is still 238, so the line-up is refused.
    press("frmTeamA");
    // The last character is the letter O, not a zero. Such a text is refused and quoted back with
    // the player's name, and so is the fraction tried next.
    minutes->setEditText(QStringLiteral("3O"));
    press("frmTeamA");
    minutes->setEditText(QStringLiteral("32.5"));
    press("frmTeamA");
    EXPECT_EQ(messages(), (QStringList{"Number of Minutes Must Equal 240.",
                                       "The minutes of Owl 1 (\"3O\") must be a whole number from 0 to 255.",
                                       "The minutes of Owl 1 (\"32.5\") must be a whole number from 0 to 255."}));
    EXPECT_TRUE(screen("frmTeamA").isVisible());
    // The 30 is the value from the load. A refused press must not store part of the grid.
    EXPECT_EQ(Module1.MinToPlay[1][0], 30); // nothing stored yet

    shown.messages.clear();
    // 32 brings the total to 240, so the next press is accepted along with the other edits made
    // here.
    minutes->setEditText(QStringLiteral("32"));
    control<QLineEdit>("frmTeamA", QStringLiteral("txtTeamName"))->setText(QStringLiteral("River City"));
    control<QComboBox>("frmTeamA", QStringLiteral("cmbDMatch_1"))->setEditText(QStringLiteral("C"));
    // The twelve players fill rows 0-11, so row 12 has no one in it. Its 25 minutes must not enter
    // the total, which would otherwise be 265, and they are stored as 0.
    control<QComboBox>("frmTeamA", QStringLiteral("cmbSub_12"))->setEditText(QStringLiteral("25"));
    press("frmTeamA");

    EXPECT_EQ(messages(), QStringList{});
    expectGameScreenReachedOnce();
    EXPECT_TRUE(shown.pauses.empty()); // no pause on the editing path
    EXPECT_FALSE(spy.shown.contains(ScreenName::frmTeamB));
    EXPECT_TRUE(startScreenBack());
    EXPECT_EQ(Module1.TeamNameA, QStringLiteral("River City"));
    EXPECT_EQ(Module1.MinToPlay[1][0], 32);
    EXPECT_EQ(Module1.MinToPlay[1][12], 0);
    // "C" is slot 4. The change was made in row 1, and the backup in row 6 (1 + 5) follows his
    // starter.
    EXPECT_EQ(Module1.MatchupSlot[1][1], 4);
    EXPECT_EQ(Module1.MatchupSlot[1][6], 4);
    // With no player loaded, row 12 keeps the design text of its name box, and that text is what
    // gets stored.
    EXPECT_EQ(Module1.PlayerName[1][12], QStringLiteral("APlayer 13"));
    EXPECT_EQ(Module1.PlayerPos[2][4], QStringLiteral("C")); // the home line-up went through
}

TEST_F(LineupScreenTest, HomeScreenKeepsTheOperatorUntilTheMinutesTotal240)
{
    std::vector<Player> players = BothRosters();
    // The home players follow the twelve visitors in the list, so this is the home club's slot 6.
    // Ten minutes instead of 16 make its total 234.
    players[12 + 6].minutes = QStringLiteral("10");
    playFromStart(players);
    // The visiting line-up was valid and went through with its pause before the home screen
    // stopped.
    EXPECT_EQ(shown.pauses, std::vector<int>{1000});
    ASSERT_TRUE(screen("frmTeamB").isVisible());
    EXPECT_FALSE(screen("frmTeamA").isOpen());
    EXPECT_EQ(control<QLabel>("frmTeamB", QStringLiteral("lblNumMin"))->text(), QStringLiteral("234"));
    EXPECT_EQ(control<QLineEdit>("frmTeamB", QStringLiteral("PlayerB_6"))->text(), QStringLiteral("Bear 7"));

    shown.messages.clear();
    // A press without a correction keeps the screen open and repeats the demand, this time in the
    // wording used for the operator's own check.
    press("frmTeamB");
    EXPECT_EQ(messages(), QStringList{"Number of Minutes Must Equal 240."});
    EXPECT_TRUE(screen("frmTeamB").isVisible());

    shown.messages.clear();
    control<QComboBox>("frmTeamB", QStringLiteral("cmbSub_6"))->setEditText(QStringLiteral("16"));
    press("frmTeamB");
    EXPECT_EQ(messages(), QStringList{});
    expectGameScreenReachedOnce();
    EXPECT_TRUE(startScreenBack());
    EXPECT_FALSE(screen("frmTeamB").isOpen());
}

TEST_F(LineupScreenTest, CorrectingAnUnknownLabelEnablesNextAgain)
{
    // Two players with an unknown code are needed to show that correcting one of them is not
    // enough.
    std::vector<Player> players = BothRosters();
    players[2].code = QStringLiteral("0");
    players[5].code = QStringLiteral("0");
    playFromStart(players);
    auto* next = control<QPushButton>("frmTeamA", QStringLiteral("cmdNext"));
    // Read in code order, the two code-0 players fill rows 0 and 1.
    auto* posA = control<QComboBox>("frmTeamA", QStringLiteral("PlrPos_0"));
    auto* posB = control<QComboBox>("frmTeamA", QStringLiteral("PlrPos_1"));
    const QColor red(255, 0, 0);
    EXPECT_FALSE(next->isEnabled());
    // The text of an unknown label is drawn in red, which the palette's text colour shows.
    EXPECT_EQ(posA->palette().color(QPalette::Text), red);

    posA->setEditText(QStringLiteral("PG"));
    EXPECT_FALSE(next->isEnabled()); // row 1 still reads "???"
    posB->setEditText(QStringLiteral("SG"));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(posA->palette().color(QPalette::Text), red); // red stays, as it always has

    shown.messages.clear();
    // The check also works in the other direction: typing an unknown label again disables the
    // button and repeats the message.
    posB->setEditText(QStringLiteral("???"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(messages(), QStringList{"Check Starting Lineups for This Team."});
}

TEST_F(LineupScreenTest, TeamWithoutPlayersReportsAndReturnsToStart)
{
    // The same database error that the event rosters report, here with the dash that follows the
    // club's name.
    const QString noRow = QStringLiteral(" - 3021 Either BOF or EOF is True, or the current record has been deleted. "
                                         "Requested operation requires a current record.");
    // Leaving out one club at a time tests the failure in both screens. The other club keeps its
    // full roster.
    for (int team : {VisitingTeam, HomeTeam}) {
        TearDown();
        SetUp();
        shown.messages.clear();
        shown.pauses.clear();
        std::vector<Player> players;
        for (const Player& p : BothRosters())
            if (p.team != team)
                players.push_back(p);
        playFromStart(players);

        const QString name = team == VisitingTeam ? QStringLiteral("Riverton Owls") : QStringLiteral("Ashford Bears");
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Error getting 10 players for ") + name + noRow}) << team;
        // The visitors fail before their screen pauses. When the home club fails, the visiting
        // screen has already been through its one pause.
        EXPECT_EQ(shown.pauses.size(), team == VisitingTeam ? 0u : 1u);
        EXPECT_TRUE(startScreenBack()) << team;
        EXPECT_FALSE(screen("frmTeamA").isOpen()) << team;
        EXPECT_FALSE(screen("frmTeamB").isOpen()) << team;
        EXPECT_FALSE(spy.shown.contains(ScreenName::frmTeamA));
        EXPECT_FALSE(spy.shown.contains(ScreenName::frmTeamB));
    }
}

TEST_F(LineupScreenTest, GridShowsTheReplacedPlayersAndNextKeepsNameAndIdTogether)
{
    // With 55 he is below the threshold of 70 given further down, while the others keep the
    // fixture's 90. He is the one player who has to be replaced.
    std::vector<Player> players = BothRosters();
    players[2].fatigue = QStringLiteral("55");
    players[0].minutes = QStringLiteral("30"); // stops for editing
    // A report left from before must give way to the one about this game.
    Module1.SidelineReport = QStringLiteral("News of a game that was never played.");
    playFromStart(players, 70, QStringLiteral("Y"));
    ASSERT_TRUE(screen("frmTeamA").isVisible());
    EXPECT_EQ(Module1.SidelineReport,
              QStringLiteral("Our sideline reporter has an update... Owl 3 for Riverton is a late scratch for this game."));
    // The notice about replaced players comes first. The message about the 238 minutes is shown
    // after it.
    EXPECT_EQ(messages().first(), QStringLiteral("AutoSub Routine"));
    EXPECT_EQ(screen("frmTeamA").window()->windowTitle(), QStringLiteral("Riverton Owls"));
    // The two labels show the club's flag and its threshold as given to playFromStart.
    EXPECT_EQ(control<QLabel>("frmTeamA", QStringLiteral("lblSub1"))->text(), QStringLiteral("Y"));
    EXPECT_EQ(control<QLabel>("frmTeamA", QStringLiteral("lblSub2"))->text(), QStringLiteral("70"));
    EXPECT_TRUE(control<QLabel>("frmTeamA", QStringLiteral("lblSub2"))->font().bold());

    // Owl 3 gave way to his backup Owl 8, whose place spare Owl 11 took.
    auto name = [this](int r) { return control<QLineEdit>("frmTeamA", QStringLiteral("PlayerA_") + QString::number(r))->text(); };
    EXPECT_EQ(name(2), QStringLiteral("Owl 8"));
    EXPECT_EQ(name(7), QStringLiteral("Owl 11"));
    EXPECT_EQ(name(10), QStringLiteral("Owl 3"));
    auto* tired = control<QLabel>("frmTeamA", QStringLiteral("lblFtg_10"));
    EXPECT_EQ(tired->text(), QStringLiteral("55"));
    EXPECT_TRUE(tired->font().bold());
    // The label belongs to the row. Owl 8 now stands in row 2 and is listed as "SF", no longer as
    // a backup.
    EXPECT_EQ(control<QComboBox>("frmTeamA", QStringLiteral("PlrPos_2"))->currentText(), QStringLiteral("SF"));

    control<QComboBox>("frmTeamA", QStringLiteral("cmbSub_0"))->setEditText(QStringLiteral("32"));
    press("frmTeamA");
    // Name and id are checked in pairs for both moved players. If storing took the names from the
    // boxes and left the ids in their old order, Owl 8 would be playing under the id of Owl 3.
    EXPECT_EQ(Module1.PlayerName[1][2], QStringLiteral("Owl 8"));
    EXPECT_EQ(Module1.PlayerID[1][2], 108);
    EXPECT_EQ(Module1.PlayerName[1][7], QStringLiteral("Owl 11"));
    EXPECT_EQ(Module1.PlayerID[1][7], 111);
    // The replacement plays the 32 minutes of the starter's row, not the 16 he had as a backup.
    EXPECT_EQ(Module1.MinToPlay[1][2], 32);
    EXPECT_EQ(Module1.PlayerPos[1][2], QStringLiteral("SF"));
}

// The arrow keys and the drop-down list go on from the item a grid box shows.
TEST_F(LineupScreenTest, AGridBoxsCurrentItemIsTheOneItShows)
{
    std::vector<Player> players = BothRosters();
    // Three minutes leave the total far from 240, and 3 is itself an item of the list, so the
    // arrow key has a place to go on from.
    players[0].minutes = QStringLiteral("3"); // stops for editing
    players[3].shots = QStringLiteral("'23%'"); // no item of the list
    // The second round loads into a window that already exists, where a current item from the
    // first load could have stayed behind.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        if (load == 1) {
            // The screens are closed and the connection is released before the league file is
            // written again.
            UnloadOtherForms(QString());
            ReleaseDbConnection();
        }
        playFromStart(players);
        ASSERT_TRUE(screen("frmTeamA").isVisible());
        const auto box = [this](const char* name) { return control<QComboBox>("frmTeamA", QString::fromLatin1(name)); };
        // The minutes list starts at 0, so text and index are the same number there. The position
        // list is in slot order, which puts "bSF" at 7.
        const struct { const char* box; const char* text; int index; } boxes[] = {
            {"cmbSub_0", "3", 3}, {"cmbSub_5", "16", 16}, {"PlrPos_2", "SF", 2}, {"PlrPos_7", "bSF", 7},
            {"NumShots_0", "20%", 4}, {"cmbDMatch_4", "C", 4},
            {"NumShots_3", "23%", 0}, {"PlrPos_12", "", 0}, // texts of no item: the first one stays current
        };
        for (const auto& c : boxes) {
            EXPECT_EQ(box(c.box)->currentText(), QString::fromLatin1(c.text)) << c.box;
            EXPECT_EQ(box(c.box)->currentIndex(), c.index) << c.box;
        }
        // The opened list must mark the item that the box shows, here row 2 for "SF".
        box("PlrPos_2")->showPopup();
        EXPECT_EQ(box("PlrPos_2")->view()->currentIndex().row(), 2);
        box("PlrPos_2")->hidePopup();
        // From 3 the key leads to 4. If the current item had stayed at the first one, the box
        // would jump to the start of the list.
        QTest::keyClick(box("cmbSub_0")->lineEdit(), Qt::Key_Down);
        EXPECT_EQ(box("cmbSub_0")->currentText(), QStringLiteral("4"));
        // Typing another item's text makes it the current one.
        box("cmbSub_1")->lineEdit()->clear();
        // Sent key by key, as an operator would type. Up then goes from 25 to 24, which shows that
        // the typed text had become the current item.
        QTest::keyClicks(box("cmbSub_1")->lineEdit(), QStringLiteral("25"));
        QTest::keyClick(box("cmbSub_1")->lineEdit(), Qt::Key_Up);
        EXPECT_EQ(box("cmbSub_1")->currentText(), QStringLiteral("24"));
    }
}

TEST_F(LineupScreenTest, CaptionFollowsTheTeamNameBoxWhateverItHolds)
{
    // The box starts from its design text "Team A", so an empty name empties the caption too.
    for (const QString& typed : {QStringLiteral("River City"), QString(), QStringLiteral("Team A")}) {
        // A full restart for each name, so that the name box starts again from its design text.
        TearDown();
        SetUp();
        std::vector<Player> players = BothRosters();
        players[0].minutes = QStringLiteral("30"); // stops for editing
        // The name is typed on the start screen and travels from there to the line-up screen. With
        // "Team A" the name box gets the text it already has, and a line edit reports no change
        // then, so the caption cannot depend on that signal alone.
        openStart(players).cmbTeam1->setEditText(typed);
        pressStartNext();
        ASSERT_TRUE(screen("frmTeamA").isVisible()) << typed.toStdString();
        EXPECT_EQ(control<QLineEdit>("frmTeamA", QStringLiteral("txtTeamName"))->text(), typed);
        EXPECT_EQ(screen("frmTeamA").window()->windowTitle(), typed);
    }
}

TEST_F(LineupScreenTest, ExitEndsTheProgramWithoutAnotherScreen)
{
    stopVisitingForEditing();
    // The list is cleared so that it would show the start screen if leaving the program brought it
    // back.
    spy.shown.clear();
    control<QPushButton>("frmTeamA", QStringLiteral("cmdExit"))->click();
    EXPECT_TRUE(Forms::openForms().empty());
    EXPECT_TRUE(spy.shown.isEmpty());
    // The instances themselves are gone, not just their windows closed.
    EXPECT_EQ(Forms::existing(ScreenName::frmTeamA), nullptr);
    EXPECT_EQ(Forms::existing(ScreenName::frmStart), nullptr);
}

namespace {

// The line-up windows of the whole program, whichever instance holds them.
int windowsNamed(const QString& name)
{
    // Hidden windows are counted as well, so a second window built for a screen and never shown
    // would be noticed.
    int n = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == name;
    return n;
}

// A club other than the first: fewer players under other names and ratings,
// its minutes short of 240.
std::vector<Player> OtherClub(int team, std::vector<Player> players)
{
    // The list is taken by value, so the caller's rosters stay as they are, and players of the
    // other team are not touched.
    for (Player& p : players)
        if (p.team == team) {
            p.name = QStringLiteral("Other ") + QString::number(p.id);
            p.shotRating = QStringLiteral("41");
            // Different from the fixture's 90, so a number left over from the first club would
            // show. It stays above the threshold of 50 that the test passes.
            p.fatigue = QStringLiteral("60");
        }
    // Ids ending in 10, 11 and 12 are dropped, which leaves nine players. Five at 32 and four at
    // 16 minutes make 224, so the screen stops for editing.
    std::erase_if(players, [team](const Player& p) { return p.team == team && p.id % 100 > 9; });
    return players;
}

} // namespace

// Each screen's window is built once; a load for one club, then for another,
// shows the second exactly as a program's first load shows it, with nothing
// left of the first club or of the operator's edits.
TEST_F(LineupScreenTest, AScreenLoadedForAnotherClubHoldsNothingOfTheFirst)
{
    const struct {
        const char* screen;
        int team;
    } cases[] = {{"frmTeamA", VisitingTeam}, {"frmTeamB", HomeTeam}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        TearDown();
        SetUp();
        // First game: the club's line-up stops for editing, and the operator edits it.
        std::vector<Player> first = BothRosters();
        // Index 0 is the first visitor and index 12 the first home player. Two minutes less stop
        // the screen that the case is about.
        first[c.team == VisitingTeam ? 0 : 12].minutes = QStringLiteral("30");
        playFromStart(first);
        ASSERT_TRUE(screen(c.screen).isVisible());
        control<QLineEdit>(c.screen, c.team == VisitingTeam ? QStringLiteral("PlayerA_2") : QStringLiteral("PlayerB_2"))
            ->setText(QStringLiteral("Typed"));
        // The edits touch several kinds of control: names, positions, shots, the team name and the
        // focus. A reload has to undo them all.
        control<QComboBox>(c.screen, QStringLiteral("PlrPos_1"))->setCurrentIndex(7);
        control<QComboBox>(c.screen, QStringLiteral("NumShots_4"))->setCurrentIndex(3);
        control<QLineEdit>(c.screen, QStringLiteral("txtTeamName"))->setText(QStringLiteral("Typed Team"));
        control<QComboBox>(c.screen, QStringLiteral("cmbSub_3"))->setFocus();
        // The league file is written anew for the next game.
        const auto closeAll = [] {
            UnloadOtherForms(QString());
            ReleaseDbConnection();
        };
        // Then a game that passes through unseen (the released home screen's
        // window waits for the next instance).
        closeAll();
        playFromStart(BothRosters());
        ASSERT_FALSE(screen(c.screen).isOpen());

        const std::vector<Player> second = OtherClub(c.team, BothRosters());
        closeAll();
        playFromStart(second, 50, QStringLiteral("Y"));
        ASSERT_TRUE(screen(c.screen).isVisible());
        EXPECT_EQ(windowsNamed(QString::fromLatin1(c.screen)), 1);
        // Taken before everything is released, because this window does not survive the comparison
        // load.
        const QString reloaded = testing_support::windowPicture(screen(c.screen).window());

        // The same club on a program that never loaded the screen before.
        Forms::releaseAll();
        // Without this reset the comparison load would start from values the first games left in
        // Module1, and would not stand for a program's first load.
        ResetModule1();
        closeAll();
        playFromStart(second, 50, QStringLiteral("Y"));
        ASSERT_TRUE(screen(c.screen).isVisible());
        // Comparing pictures covers whatever the window shows, colours and captions included, with
        // no list of controls to keep up to date.
        EXPECT_EQ(testing_support::windowPicture(screen(c.screen).window()), reloaded);
    }
}

// The screens' boxes are made editable through their own line edit, which
// leaves the drop-down list to be built when it is first opened. They must
// look, edit and open exactly as boxes made editable by Qt itself, without
// its completion: a box shows exactly what was typed.
TEST(ScreenCombo, LooksEditsAndOpensLikeABoxMadeEditableByQt)
{
    const auto render = [](QWidget& w) { return w.grab().toImage(); };
    QStringList items;
    // Forty items numbered 1001 to 1040. Their long common beginning is what a completer would act
    // on.
    for (int i = 1; i <= 40; ++i)
        items << QStringLiteral("Season #7 Game #%1").arg(1000 + i);
    QWidget ours;
    QWidget qts;
    QComboBox* a = ScreenWidgets::makeCombo(&ours, QStringLiteral("cmbA"), items);
    auto* b = new QComboBox(&qts);
    // The order matters: a combo box has to be editable, and so have a line edit, before its
    // completer can be taken away.
    b->setEditable(true);
    b->setCompleter(nullptr);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->addItems(items);
    // Neither box may take the focus. A cursor or focus frame in one of them would make the
    // pictures differ for a reason that has nothing to do with how the box was made.
    for (QComboBox* box : {a, b}) {
        box->setGeometry(10, 10, 160, 24);
        box->setFocusPolicy(Qt::NoFocus);
        box->lineEdit()->setFocusPolicy(Qt::NoFocus);
        box->window()->resize(200, 50);
        box->window()->show();
    }
    QApplication::processEvents();
    EXPECT_TRUE(a->isEditable());
    EXPECT_EQ(a->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(a->completer(), nullptr);
    EXPECT_EQ(render(ours), render(qts));

    // The start of an item's text stays as typed.
    a->lineEdit()->clear();
    // This text begins the items 1001 to 1009 but equals none of them. A completer would have
    // filled in the rest and selected it, and the current item must stay at the first.
    QTest::keyClicks(a->lineEdit(), QStringLiteral("Season #7 Game #100"));
    EXPECT_EQ(a->currentText(), QStringLiteral("Season #7 Game #100"));
    EXPECT_FALSE(a->lineEdit()->hasSelectedText());
    EXPECT_EQ(a->currentIndex(), 0);
    // An item's whole text makes it the current one, the typing left as it is.
    QTest::keyClicks(a->lineEdit(), QStringLiteral("9"));
    // The finished text is item 1009, the ninth in the list and so index 8.
    EXPECT_EQ(a->currentIndex(), 8);
    // Setting a line edit's text from code clears its undo history. That undo is still possible
    // shows that the typed text was not written back by the box.
    EXPECT_TRUE(a->lineEdit()->isUndoAvailable());
    EXPECT_EQ(a->lineEdit()->cursorPosition(), a->currentText().size());

    // Typed text that is no item stays in the box and adds nothing.
    for (QComboBox* box : {a, b}) {
        // Setting the text and sending the signal stands in for typing and pressing Enter, which
        // the boxes could not receive without the focus. Both get the same treatment, so the item
        // counts and pictures can be compared.
        box->lineEdit()->setText(QStringLiteral("Season #9 Game #1"));
        QMetaObject::invokeMethod(box->lineEdit(), "returnPressed");
    }
    EXPECT_EQ(a->currentText(), QStringLiteral("Season #9 Game #1"));
    EXPECT_EQ(a->count(), b->count());
    EXPECT_EQ(render(ours), render(qts));

    a->setCurrentIndex(12);
    b->setCurrentIndex(12);
    a->showPopup();
    // The picture has to be taken while the list is open, and each list is closed before the other
    // box opens its own.
    const QImage ourList = render(*a->view()->window());
    a->hidePopup();
    b->showPopup();
    const QImage qtsList = render(*b->view()->window());
    b->hidePopup();
    EXPECT_EQ(a->view()->model()->rowCount(), 40);
    // Two empty pictures would be equal as well, so this makes sure that the comparison below has
    // something to compare.
    EXPECT_FALSE(ourList.isNull());
    EXPECT_EQ(ourList, qtsList);
}
