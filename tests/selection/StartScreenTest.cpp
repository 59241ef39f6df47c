/*
 * Drives the start screen over a small SQLite league written afresh for each test: SetUp creates
 * the tables and rows, start() registers and shows FrmStart, and the tests choose, type or click
 * as an operator would. They read the results from the boxes, from Module1, from what
 * RecordingLineup stored at its load and from the messages that ui caught. Some alter the tables
 * midway with runStatements, or make a statement fail with StatementFault, to see how the screen
 * recovers. When a chain of screens ends, the start screen comes back with the first league loaded
 * again.
 */
#include "selection/FrmStart.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "shared/Module1.h"
#include "support/TestSupport.h"
#include "selection/RecordingLineup.h"
#include "selection/StartScreenDriver.h"
#include "shared/ScreenNames.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives the text form that the Schedule rows use for GameDate, so that a date worked out at run
// time can stand beside the literal ones.
QString iso(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Fixture with three leagues: league 1 has three unplayed games, league 2 has one, and league 9
// has a team but no game, which serves the tests where nothing can be played.
class StartScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModule1();
        RecordingLineup::loaded.clear();
        RecordingLineup::stayForEditing = false;
        RecordingLineup::gameAtLoad = 0;
        // Game 13 gets today's date at midnight, because the screen shows a date in black when it
        // equals today's date without a time of day.
        const QString today = iso(QDateTime(QDate::currentDate(), QTime(0, 0)));
        // A HomeTeamScore of 0 marks a game as unplayed. The coaches cross the owners: team 2
        // belongs to owner 102 with tempo 3 but is coached by 103 with tempo 1, so reading by
        // owner and reading by coach give different numbers. The blanks stored around some names
        // and types exercise the trimming.
        testing_support::runStatements(settings.demoPath(), {
            QStringLiteral("CREATE TABLE Leagues (LeagueID INTEGER, LeagueName VARCHAR(40))"),
            QStringLiteral("CREATE TABLE Teams (TeamID INTEGER, LeagueID INTEGER, CityName VARCHAR(30), TeamName VARCHAR(30))"),
            QStringLiteral("CREATE TABLE Owners (OwnerID INTEGER, TeamID INTEGER, Tempo INTEGER, AheadPts INTEGER, Decrease3 INTEGER,"
                           " BehindPts INTEGER, Increase3 INTEGER, RosterUpdate VARCHAR(1), RosterUpdateValue INTEGER)"),
            QStringLiteral("CREATE TABLE Coaches (CoachID INTEGER, TeamID INTEGER)"),
            QStringLiteral("CREATE TABLE Schedule (Season INTEGER, GameID INTEGER, LeagueID INTEGER, HomeTeamID INTEGER,"
                           " VisitingTeamID INTEGER, GameDate DATETIME, GameType VARCHAR(20), HomeTeamScore INTEGER)"),
            // Table order, not name order: "Premier" comes first.
            QStringLiteral("INSERT INTO Leagues VALUES (1, 'Premier'), (2, 'Semi-Pro League'), (9, 'Interleague')"),
            QStringLiteral("INSERT INTO Teams VALUES (1, 1, ' Riverton ', 'Owls  '), (2, 1, 'Ashford', 'Bears'),"
                           " (3, 1, 'Kelby', 'Cranes'), (20, 2, 'Dunmore', 'Hawks'), (21, 2, 'Elster', 'Foxes'),"
                           " (90, 9, 'Galen', 'Wolves')"),
            QStringLiteral("INSERT INTO Owners VALUES (101, 1, 0, 10, 5, 8, 6, 'Y', 70), (102, 2, 3, 12, 4, 9, 7, 'N', 60),"
                           " (103, 3, 1, 1, 1, 1, 1, 'N', 60), (120, 20, 2, 0, 0, 0, 0, 'N', 60), (121, 21, 1, 0, 0, 0, 0, 'N', 60)"),
            QStringLiteral("INSERT INTO Coaches VALUES (103, 2), (101, 3), (102, 1)"),
            // Earliest unplayed game of league 1: lowest date, then lowest id (game 7 was played).
            QStringLiteral("INSERT INTO Schedule VALUES (3, 12, 1, 2, 1, '2026-03-02 00:00:00', 'Playoffs', 0),"
                           " (3, 11, 1, 1, 3, '2026-03-02 00:00:00', 'Season   ', 0),"
                           " (3, 7, 1, 1, 2, '2026-03-01 00:00:00', 'Season', 101),"
                           " (3, 13, 1, 3, 2, '") + today + QStringLiteral("', 'Olympics', 0),"
                           " (4, 40, 2, 20, 21, '2026-05-01 19:30:00', 'Season', 0)"),
        });
    }

    void TearDown() override
    {
        // The screens go first, while the temporary settings they were loaded from and the
        // recorder still exist; both are destroyed once TearDown has returned.
        Forms::releaseAll();
        ResetModule1();
    }

    FrmStart& start()
    {
        // Must come before the show, as Forms::get throws for a name without a registration.
        Forms::registerForm(ScreenName::frmStart, [] { return std::make_unique<FrmStart>(); });
        return start_screen::show();
    }

    // Reads the list entries in order, not the edit text, since these boxes are editable and can
    // show a text that has no entry.
    static QStringList items(QComboBox* box)
    {
        QStringList l;
        for (int i = 0; i < box->count(); ++i)
            l << box->itemText(i);
        return l;
    }

    static void registerLineups() { RegisterRecordingLineups(); }

    static void choose(QComboBox* box, const QString& item) { start_screen::choose(box, item); }

    testing_support::TempSettings settings;
    platform::InteractionRecorder ui;
};

} // namespace

TEST_F(StartScreen, LoadsTheFirstLeagueItsTeamsAndItsEarliestUnplayedGame)
{
    FrmStart& s = start();
    EXPECT_TRUE(s.window()->isVisible());
    EXPECT_EQ(s.window()->windowTitle(), QStringLiteral("Teams"));
    EXPECT_EQ(s.lblVersion->text(), QStringLiteral("Version 6.0.2"));
    EXPECT_EQ(items(s.cmbLeague), (QStringList{QStringLiteral("Premier"), QStringLiteral("Semi-Pro League"), QStringLiteral("Interleague")}));
    EXPECT_EQ(s.cmbLeague->currentText(), QStringLiteral("Premier"));
    EXPECT_EQ(Module1.LeagueID, 1);
    // Ordered by TeamName; the home list keeps the stored trailing blanks.
    EXPECT_EQ(items(s.cmbTeam1), (QStringList{QStringLiteral("Ashford Bears"), QStringLiteral("Kelby Cranes"), QStringLiteral("Riverton Owls")}));
    // The city is trimmed in both lists, the team name in the visiting list alone: ' Riverton '
    // with 'Owls  ' gives "Riverton Owls" for the visitors and "Riverton Owls  " at home.
    EXPECT_EQ(items(s.cmbTeam2), (QStringList{QStringLiteral("Ashford Bears"), QStringLiteral("Kelby Cranes"), QStringLiteral("Riverton Owls  ")}));
    // Games 11 and 12 share a date, so the lower id comes first although 12 was inserted before
    // it. Game 7 has a score and is left out.
    EXPECT_EQ(items(s.cmbSeason), (QStringList{QStringLiteral("Season #3 Game #11"), QStringLiteral("Season #3 Game #12"),
                                               QStringLiteral("Season #3 Game #13")}));
    EXPECT_EQ(s.cmbSeason->currentText(), QStringLiteral("Season #3 Game #11"));
    EXPECT_EQ(Module1.SeasonID, 3);
    EXPECT_EQ(Module1.GameID, 11);
    // Game 11 is stored with home team 1 and visiting team 3; cmbTeam1 shows the visitor and
    // cmbTeam2 the home team.
    EXPECT_EQ(Module1.HomeTeamID, 1);
    EXPECT_EQ(Module1.VisitingTeamID, 3);
    // Stored as 'Season   '. The box drops the trailing blanks, while Module1.GameType keeps them
    // after the hand-over, as the "Rookie " case of a later test expects.
    EXPECT_EQ(s.cmbGmType->currentText(), QStringLiteral("Season"));
    EXPECT_EQ(s.cmbTeam1->currentText(), QStringLiteral("Kelby Cranes"));
    EXPECT_EQ(s.cmbTeam2->currentText(), QStringLiteral("Riverton Owls  "));
    EXPECT_EQ(s.lblGameDate->text(), platform::dateText(QDateTime(QDate(2026, 3, 2), QTime(0, 0))));
    EXPECT_TRUE(s.hasGame());
}

TEST_F(StartScreen, ChoosingAnotherLeagueReplacesTheListsAndTheDateColourFollowsTheGame)
{
    FrmStart& s = start();
    // Red stands for a game that is not dated today, black for one that is, which game 13 shows
    // next.
    EXPECT_TRUE(s.lblGameDate->styleSheet().contains(QStringLiteral("255, 0, 0")));

    choose(s.cmbSeason, QStringLiteral("Season #3 Game #13")); // today's game
    EXPECT_EQ(Module1.GameID, 13);
    EXPECT_EQ(s.cmbGmType->currentText(), QStringLiteral("Olympics"));
    EXPECT_TRUE(s.lblGameDate->styleSheet().contains(QStringLiteral("0, 0, 0)"))) << s.lblGameDate->styleSheet().toStdString();

    choose(s.cmbLeague, QStringLiteral("Semi-Pro League"));
    EXPECT_EQ(Module1.LeagueID, 2);
    // Foxes come before Hawks: the order goes by TeamName, not by the text shown, which would put
    // Dunmore first.
    EXPECT_EQ(items(s.cmbTeam1), (QStringList{QStringLiteral("Elster Foxes"), QStringLiteral("Dunmore Hawks")}));
    EXPECT_EQ(items(s.cmbSeason), (QStringList{QStringLiteral("Season #4 Game #40")}));
    EXPECT_EQ(Module1.GameID, 40);
    // A date with a time of day is not today's date itself.
    EXPECT_TRUE(s.lblGameDate->styleSheet().contains(QStringLiteral("255, 0, 0")));
    // Game 40 starts at 19:30, so its text must differ from the one for midnight of the same day.
    EXPECT_NE(s.lblGameDate->text(), platform::dateText(QDateTime(QDate(2026, 5, 1), QTime(0, 0))));
}

TEST_F(StartScreen, ALeagueWithoutGamesOrAMalformedGameTextLeavesNothingToPlay)
{
    registerLineups();
    FrmStart& s = start();
    choose(s.cmbLeague, QStringLiteral("Interleague")); // a team but no unplayed game
    EXPECT_EQ(Module1.LeagueID, 9);
    EXPECT_FALSE(s.hasGame());
    EXPECT_EQ(Module1.GameID, 0);
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("No unplayed game")));
    EXPECT_TRUE(RecordingLineup::loaded.isEmpty());
    // The return step brought back the first league and its game.
    EXPECT_EQ(s.cmbLeague->currentText(), QStringLiteral("Premier"));
    EXPECT_TRUE(s.hasGame());

    // Typing runs the selection at every keystroke; no keystroke crashes it.
    s.cmbSeason->lineEdit()->clear();
    // The text passes through "Game #1" and ends as the malformed "Game #1x". Backspace gives
    // "Game #1" again, and the 2 typed after it gives "Game #12", which is in the schedule.
    QTest::keyClicks(s.cmbSeason->lineEdit(), QStringLiteral("Season #3 Game #1x"));
    EXPECT_FALSE(s.hasGame());
    // Still the one message from the click above: typing a text that selects nothing is not
    // reported.
    EXPECT_TRUE(ui.messages.size() == 1u);
    QTest::keyClick(s.cmbSeason->lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(s.hasGame()); // game 1 is not in the schedule
    QTest::keyClicks(s.cmbSeason->lineEdit(), QStringLiteral("2"));
    EXPECT_TRUE(s.hasGame());
    EXPECT_EQ(Module1.GameID, 12);
}

TEST_F(StartScreen, SameTeamIsRefusedAndNothingIsRead)
{
    registerLineups();
    FrmStart& s = start();
    // A marker: a hand-over stores the scheduled game's type here, so finding the marker unchanged
    // shows that the refusal came before that read.
    Module1.GameType = QStringLiteral("before");
    // Taken before the edits below, as these are the texts the return step has to bring back.
    const QStringList shown = {s.cmbTeam1->currentText(), s.cmbTeam2->currentText(), s.cmbGmType->currentText()};
    // The home box's text with its trailing blanks, so that the two boxes match exactly.
    s.cmbTeam1->setEditText(QStringLiteral("Riverton Owls  "));
    // Whatever the operator left selected or where the cursor stands in a box
    // whose text comes back unchanged goes with the return step.
    s.cmbTeam2->lineEdit()->setSelection(0, 3);
    s.cmbGmType->lineEdit()->setCursorPosition(0);
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    EXPECT_EQ(ui.messages, (std::vector<QString>{QStringLiteral("You cannot play your own team!")}));
    EXPECT_EQ(Module1.GameType, QStringLiteral("before"));
    EXPECT_TRUE(RecordingLineup::loaded.isEmpty());
    EXPECT_TRUE(s.window()->isVisible());
    EXPECT_EQ(s.cmbLeague->currentText(), QStringLiteral("Premier"));
    const QComboBox* boxes[] = {s.cmbTeam1, s.cmbTeam2, s.cmbGmType};
    for (int i = 0; i < 3; ++i) {
        const QLineEdit* edit = boxes[i]->lineEdit();
        EXPECT_EQ(edit->text(), shown[i]);
        EXPECT_FALSE(edit->hasSelectedText()) << i;
        EXPECT_EQ(edit->cursorPosition(), edit->text().size()) << i;
        // QLineEdit::setText drops the selection and the undo history and puts the cursor at the
        // end. These three checks therefore hold when the return step sets the text anew, even
        // where it is the same text as before.
        EXPECT_FALSE(edit->isUndoAvailable()) << i;
    }
}

TEST_F(StartScreen, NextHandsEachGameTypeToItsLineupScreensAndComesBack)
{
    registerLineups();
    const struct { const char* type; const char* screen; } cases[] = {
        {"Season", "frmTeamA"}, {"All-Star", "frmTeamA"}, {"Rookie ", "frmTeamA"}, {"Tourney", "frmTeamA"},
        {"All-Star Game", "frmAllStarTeamA"}, {"Rookie", "frmAllStarTeamA"},
        {"Olympics", "frmOlympicTeamA"}, {"Scrimmage", "frmOlympicTeamA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        {
            // A connection of the test's own, which goes out of scope before the start screen is
            // used. The type is bound as a parameter, so "Rookie " reaches the table with its
            // blank.
            platform::Connection conn;
            conn.setConnectionString(testing_support::sqliteConnectionString(settings.demoPath()));
            conn.open();
            platform::RecordSet rs;
            rs.open(QStringLiteral("UPDATE Schedule SET GameType = ? WHERE GameID = 11"), &conn, {QString::fromLatin1(c.type)});
        }
        RecordingLineup::loaded.clear();
        // Set so that pbpOpenAtLoad can show that the hand-over cleared the flag before the
        // line-up screen loaded.
        Module1.PbpFileOpened = true;
        FrmStart& s = start();
        s.cmbTeam1->setEditText(QStringLiteral("Typed Name"));
        QTest::mouseClick(s.cmdNext, Qt::LeftButton);
        EXPECT_EQ(RecordingLineup::loaded, QStringList{QString::fromLatin1(c.screen)});
        EXPECT_FALSE(RecordingLineup::pbpOpenAtLoad);
        EXPECT_EQ(Module1.GameType, QString::fromLatin1(c.type));
        // The scheduled teams play; the typed text is only the display name.
        EXPECT_EQ(Module1.TeamNameA, QStringLiteral("Typed Name"));
        EXPECT_EQ(Module1.TeamIDA, 3);
        EXPECT_EQ(Module1.TeamIDB, 1);
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
        // The chain ended: the start screen is back with the first league.
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.cmbLeague->currentText(), QStringLiteral("Premier"));
        EXPECT_EQ(DbConnection() != nullptr, true);
    }
}

TEST_F(StartScreen, CoachingSettingsAreReadForBothTeams)
{
    registerLineups();
    FrmStart& s = start();
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    // Visiting team 3 (tempo 1), home team 1 (stored tempo 0 reads as 2).
    EXPECT_EQ(Module1.Tempo[1], 1);
    EXPECT_EQ(Module1.Tempo[2], 2);
    EXPECT_EQ(Module1.TempoSum, 3);
    // CoachSettings counts the teams from 0, visiting then home, whereas Tempo and RosterUpdate
    // count them from 1. The columns follow AheadPts, Decrease3, BehindPts and Increase3, which
    // are 10, 5, 8 and 6 for owner 101.
    EXPECT_EQ(Module1.CoachSettings[0][0], 1);
    EXPECT_EQ(Module1.CoachSettings[1][0], 10);
    EXPECT_EQ(Module1.CoachSettings[1][1], 5);
    EXPECT_EQ(Module1.CoachSettings[1][2], 8);
    EXPECT_EQ(Module1.CoachSettings[1][3], 6);
    // Row 2 stays 0, which would fail if the home team's values were stored under its 1-based
    // number.
    EXPECT_EQ(Module1.CoachSettings[2][0], 0);
    EXPECT_EQ(Module1.RosterUpdate[2], QStringLiteral("Y"));
    EXPECT_EQ(Module1.RosterUpdateValue[2], 70);

    // "Olympics" reads the settings of the owner who coaches the team.
    choose(s.cmbSeason, QStringLiteral("Season #3 Game #13"));
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    EXPECT_EQ(RecordingLineup::loaded.last(), ScreenName::frmOlympicTeamA);
    EXPECT_EQ(Module1.TeamIDA, 2);
    EXPECT_EQ(Module1.Tempo[1], 1); // owner 103 coaches team 2; its own owner has tempo 3
    EXPECT_EQ(Module1.Tempo[2], 2); // owner 101 coaches team 3: stored 0 reads as 2
    EXPECT_EQ(Module1.TempoSum, 3);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StartScreen, AMissingSettingsRowOrScreenIsReportedAndTheStartScreenComesBack)
{
    // A line-up screen that cannot be made, as when none is built into the
    // program (other tests of this program register stand-ins).
    Forms::registerForm(ScreenName::frmTeamA, []() -> std::unique_ptr<Form> {
        // Thrown from the factory when the screen is first asked for, which happens inside the
        // cmdNext click. It has to end as a message there and not leave the click as an exception.
        throw platform::RuntimeError(424, QStringLiteral("The screen frmTeamA is not part of this program."));
    });
    FrmStart& s = start();
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("The game could not be played: "))) << ui.messages[0].toStdString();
    EXPECT_TRUE(s.isVisible());

    // Replaces the throwing registration of frmTeamA, so the next failure can come from the
    // missing row alone. Team 3 is the visitor in game 11, and its owner's row is needed before a
    // line-up screen is loaded.
    registerLineups();
    testing_support::runStatements(settings.demoPath(), {QStringLiteral("DELETE FROM Owners WHERE TeamID = 3")});
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].startsWith(QStringLiteral("The game's teams and coaching settings could not be read: ")));
    EXPECT_TRUE(RecordingLineup::loaded.isEmpty());
    EXPECT_TRUE(s.isVisible());
}

TEST_F(StartScreen, ALineupScreenLeftOpenForEditingKeepsTheChainOpen)
{
    registerLineups();
    RecordingLineup::stayForEditing = true;
    FrmStart& s = start();
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    Form& lineup = Forms::get(ScreenName::frmTeamA);
    EXPECT_TRUE(lineup.isVisible());
    EXPECT_TRUE(lineup.awaitingOperator());
    EXPECT_FALSE(s.isOpen()); // closed by the line-up screen, not brought back
    // When that screen's own chain ends, the start screen returns.
    lineup.setAwaitingOperator(false);
    lineup.Unload();
    // The click that began the chain returned long ago, so the test ends the chain itself, after
    // the line-up has stopped waiting and has been unloaded.
    FinishGameChain();
    EXPECT_TRUE(Forms::get(ScreenName::frmStart).isVisible());
}

TEST_F(StartScreen, WithNoGameToPlayTheBoxesShowNoGame)
{
    FrmStart& s = start();
    // The game box's text differs by case and is passed in; the other boxes and the date must look
    // the same whichever way the game was lost.
    auto expectNoGameShown = [&s](const QString& gameBoxText) {
        EXPECT_FALSE(s.hasGame());
        EXPECT_EQ(s.cmbSeason->currentText(), gameBoxText);
        EXPECT_EQ(s.cmbTeam1->currentText(), QString());
        EXPECT_EQ(s.cmbTeam2->currentText(), QString());
        EXPECT_EQ(s.cmbGmType->currentText(), QString());
        EXPECT_EQ(s.lblGameDate->text(), QStringLiteral("---"));
    };
    {
        SCOPED_TRACE("a league with a team but no unplayed game");
        choose(s.cmbLeague, QStringLiteral("Interleague"));
        expectNoGameShown(QString());
        // The list still follows the league: its one team can be picked, but without a game it is
        // not put into the box's text.
        EXPECT_EQ(items(s.cmbTeam1), QStringList{QStringLiteral("Galen Wolves")});
        EXPECT_TRUE(items(s.cmbSeason).isEmpty());
    }
    {
        SCOPED_TRACE("a league without teams");
        // Goes back to a league with a game first, so that the empty boxes checked next come from
        // this choice and not from the block before.
        choose(s.cmbLeague, QStringLiteral("Premier"));
        ASSERT_TRUE(s.hasGame());
        testing_support::runStatements(settings.demoPath(), {QStringLiteral("DELETE FROM Teams WHERE LeagueID = 9")});
        choose(s.cmbLeague, QStringLiteral("Interleague"));
        expectNoGameShown(QString());
        EXPECT_TRUE(items(s.cmbTeam1).isEmpty());
        EXPECT_TRUE(items(s.cmbTeam2).isEmpty());
    }
    // Three ways to name no game: a well-formed text whose game does not exist, a text cut short,
    // and the beginning of "Game #11", which must not be taken for that game.
    for (const char* typed : {"Season #3 Game #99", "Season #3 Gam", "Season #3 Game #1"}) {
        SCOPED_TRACE(typed);
        choose(s.cmbLeague, QStringLiteral("Premier"));
        ASSERT_TRUE(s.hasGame());
        s.cmbSeason->lineEdit()->clear();
        QTest::keyClicks(s.cmbSeason->lineEdit(), QString::fromLatin1(typed));
        // What the operator typed stays; nothing of the previous game does.
        expectNoGameShown(QString::fromLatin1(typed));
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StartScreen, AMissingSettingsRowIsNamedWithItsTeam)
{
    registerLineups();
    FrmStart& s = start();
    // Each case removes one more row; the earlier removals do not touch the later teams' rows.
    const struct { const char* game; const char* statement; const char* message; } cases[] = {
        {"Season #3 Game #11", "DELETE FROM Owners WHERE TeamID = 1",
         "The home team Riverton Owls (TeamID 1) has no owner's row in Owners (Owners.TeamID 1)"},
        {"Season #3 Game #11", "DELETE FROM Owners WHERE TeamID = 3",
         "The visiting team Kelby Cranes (TeamID 3) has no owner's row in Owners (Owners.TeamID 3)"},
        // Olympics: team 2 is coached by owner 103, whose row went with team 3's above.
        {"Season #3 Game #13", nullptr,
         "The visiting team Ashford Bears (TeamID 2) has a coach without an owner's row in Owners (OwnerID 103)"},
        {"Season #3 Game #13", "DELETE FROM Coaches WHERE TeamID = 2",
         "The visiting team Ashford Bears (TeamID 2) has no coach's row in Coaches (Coaches.TeamID 2)"},
    };
    // In the second row both teams lack an owner's row and the visitor is named, because it is
    // read first. In the third the coach's row (103, 2) is found but leads to no owner; in the
    // fourth that coach's row is gone as well, which gives a different message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.statement)
            testing_support::runStatements(settings.demoPath(), {QString::fromLatin1(c.statement)});
        // Cleared so that the count of one below speaks for this row's click alone.
        ui.messages.clear();
        choose(s.cmbSeason, QString::fromLatin1(c.game));
        QTest::mouseClick(s.cmdNext, Qt::LeftButton);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], QStringLiteral("The game's teams and coaching settings could not be read: ")
                                      + QString::fromLatin1(c.message)
                                      + QStringLiteral(", so its coaching settings cannot be read (error 3021)"));
        EXPECT_TRUE(RecordingLineup::loaded.isEmpty());
        EXPECT_TRUE(s.isVisible());
    }
}

TEST_F(StartScreen, EveryLoadShowsWhatTheFirstLoadShowedOnTheWindowBuiltOnce)
{
    registerLineups();
    FrmStart& s = start();
    // A QPointer turns null when its window is destroyed, so a later comparison cannot match a new
    // window that happens to get the old address.
    const QPointer<QWidget> built = s.window();
    // Taken before any input, as the reference for every later load in this test.
    const QString first = testing_support::windowPicture(s.window());

    // The operator picks another league, types into the game box and leaves
    // the focus in a team box before the screen is closed and loaded again.
    choose(s.cmbLeague, QStringLiteral("Semi-Pro League"));
    QTest::keyClicks(s.cmbSeason->lineEdit(), QStringLiteral("x"));
    s.cmbTeam1->setFocus();
    s.Unload();
    EXPECT_FALSE(s.window()->isVisible());
    s.Show();
    EXPECT_EQ(s.window(), built.data());
    EXPECT_EQ(testing_support::windowPicture(s.window()), first);

    // A game handed on and the start screen back.
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    EXPECT_EQ(RecordingLineup::loaded, QStringList{QStringLiteral("frmTeamA")});
    EXPECT_EQ(testing_support::windowPicture(s.window()), first);

    // A released screen's next instance takes up the same window, whose
    // buttons now reach the new instance.
    Forms::release(ScreenName::frmStart);
    Forms::collectGarbage();
    // Shown without start(), which would register the form again: a screen registered anew builds
    // its own window, and the check for the same one would fail.
    FrmStart& again = start_screen::show();
    EXPECT_EQ(again.window(), built.data());
    EXPECT_EQ(testing_support::windowPicture(again.window()), first);
    QTest::mouseClick(again.cmdNext, Qt::LeftButton);
    // One entry for each of the two clicks. A button still tied to the released instance as well
    // could add a third.
    EXPECT_EQ(RecordingLineup::loaded, (QStringList{QStringLiteral("frmTeamA"), QStringLiteral("frmTeamA")}));
    EXPECT_TRUE(again.isVisible());
    EXPECT_TRUE(ui.messages.empty());
}

// A load that stops short leaves empty, as a first load does, each list it
// did not reach; nothing of the lists the screen showed before stays.
TEST_F(StartScreen, EachLoadShowsItsOwnListsAlsoWhenItStopsShort)
{
    FrmStart& s = start();
    // The later checks for an empty list mean something only if the list held items before.
    ASSERT_FALSE(items(s.cmbSeason).isEmpty());
    const QStringList leagues = {QStringLiteral("Premier"), QStringLiteral("Semi-Pro League"), QStringLiteral("Interleague")};
    {
        SCOPED_TRACE("a game played and another scheduled");
        testing_support::runStatements(settings.demoPath(),
                                       {QStringLiteral("UPDATE Schedule SET HomeTeamScore = 90 WHERE GameID = 11"),
                                        QStringLiteral("INSERT INTO Schedule VALUES (3, 14, 1, 2, 3, '2026-03-02 00:00:00', 'Season', 0)")});
        // Game 11 now has a score and drops out. Game 14 shares the date of game 12, so it is
        // listed ahead of 13: the date decides before the id does.
        s.ReturnToStart();
        const QStringList games = {QStringLiteral("Season #3 Game #12"), QStringLiteral("Season #3 Game #14"),
                                   QStringLiteral("Season #3 Game #13")};
        EXPECT_EQ(items(s.cmbSeason), games);
        EXPECT_EQ(s.cmbSeason->currentIndex(), 0);
        EXPECT_EQ(s.cmbSeason->currentText(), games[0]);
        EXPECT_EQ(items(s.cmbLeague), leagues);
    }
    {
        SCOPED_TRACE("the game list cannot be read");
        s.Unload();
        // Makes the query for the games fail while those for leagues and teams still work, so the
        // load stops partway through its lists.
        testing_support::runStatements(settings.demoPath(), {QStringLiteral("ALTER TABLE Schedule RENAME TO Gone")});
        s.Show();
        EXPECT_EQ(items(s.cmbLeague), leagues);
        EXPECT_EQ(items(s.cmbTeam1),
                  (QStringList{QStringLiteral("Ashford Bears"), QStringLiteral("Kelby Cranes"), QStringLiteral("Riverton Owls")}));
        EXPECT_TRUE(items(s.cmbSeason).isEmpty());
        EXPECT_EQ(s.cmbSeason->currentIndex(), -1);
        // A QComboBox starts at index 0 once it gets items, and no game was read that would move
        // it to its visiting team.
        EXPECT_EQ(s.cmbTeam1->currentIndex(), 0);
        EXPECT_FALSE(s.hasGame());
    }
    {
        SCOPED_TRACE("no league can be read");
        s.Unload();
        testing_support::runStatements(settings.demoPath(), {QStringLiteral("ALTER TABLE Leagues RENAME TO Gone2")});
        // A failure on the leagues leaves Show() as an exception, unlike the one on the game list
        // above, which Show() did not pass on. ReturnToStart() turns the same failure into a
        // message, as a later test checks.
        EXPECT_THROW(s.Show(), platform::RuntimeError);
        for (QComboBox* box : {s.cmbLeague, s.cmbTeam1, s.cmbTeam2, s.cmbSeason}) {
            EXPECT_TRUE(items(box).isEmpty()) << box->objectName().toStdString();
            EXPECT_EQ(box->currentIndex(), -1) << box->objectName().toStdString();
            EXPECT_EQ(box->currentText(), QString()) << box->objectName().toStdString();
        }
    }
}

// Every keystroke runs the box's step on the text typed so far, and the box
// shows exactly that text: nothing completes it.
TEST_F(StartScreen, WhatIsTypedIsWhatTheBoxShowsAndWhatRuns)
{
    registerLineups();
    const struct {
        const char* box;
        const char* typed;
        int league;
        int game; // 0: no game selected
    } cases[] = {
        {"cmbLeague", "Semi", 1, 11}, // no league of that name: the first league's lists
        {"cmbLeague", "Semi-Pro League", 2, 40},
        {"cmbLeague", "Inter", 1, 11},
        {"cmbSeason", "Season #3 Game #1", 1, 0}, // the start of game 11's and 12's items
        {"cmbSeason", "Season #3  Game #12", 1, 12},
        {"cmbSeason", "Season #3 Game #13 ", 1, 13},
        {"cmbSeason", "Season #3 Game", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FrmStart& s = start();
        choose(s.cmbLeague, QStringLiteral("Premier"));
        ui.messages.clear();
        RecordingLineup::loaded.clear();
        QComboBox* box = s.window()->findChild<QComboBox*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        // Typed as the operator types: into the active window's focused box.
        // (A window shown again keeps its platform window's focus, so Qt does
        // not make it the active one by itself.)
        QApplication::setActiveWindow(s.window());
        ASSERT_TRUE(s.window()->isActiveWindow());
        box->setFocus();
        ASSERT_TRUE(box->lineEdit()->hasFocus());
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(c.typed));
        // Leaving the box for the button changes nothing either.
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(box->currentText(), QString::fromLatin1(c.typed));
        EXPECT_EQ(Module1.LeagueID, c.league);
        EXPECT_EQ(s.hasGame(), c.game != 0);
        EXPECT_EQ(Module1.GameID, c.game);

        QTest::mouseClick(s.cmdNext, Qt::LeftButton);
        if (c.game == 0) {
            EXPECT_TRUE(RecordingLineup::loaded.isEmpty());
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("No unplayed game is selected.")));
        } else {
            EXPECT_EQ(RecordingLineup::loaded.size(), 1);
            // Compared with the value kept at the line-up's load, because by now the return step
            // has set Module1.GameID back to the first league's game 11.
            EXPECT_EQ(RecordingLineup::gameAtLoad, c.game);
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

// Arrow keys and the drop-down list go on from the item the box shows.
TEST_F(StartScreen, ABoxsCurrentItemIsTheOneItShows)
{
    FrmStart& s = start();
    const auto expectCurrentIsShown = [&s] {
        // The visiting team's stored trailing blanks are not in its list.
        for (QComboBox* box : {s.cmbLeague, s.cmbSeason, s.cmbTeam1, s.cmbTeam2}) {
            const int shown = static_cast<int>(items(box).indexOf(box->currentText()));
            // With game 12, team 1 is the visitor and its box shows "Riverton Owls  ", for which
            // the trimmed list has no entry, so there is no index to compare.
            if (shown >= 0) {
                EXPECT_EQ(box->currentIndex(), shown) << box->objectName().toStdString();
            }
        }
    };
    {
        SCOPED_TRACE("the first load");
        expectCurrentIsShown();
        EXPECT_EQ(s.cmbTeam1->currentIndex(), 1); // Kelby Cranes
        s.cmbTeam2->showPopup();
        EXPECT_EQ(s.cmbTeam2->view()->currentIndex().row(), 2); // Riverton Owls
        s.cmbTeam2->hidePopup();
        // Down goes from the current index 1 to 2. Had the index been left at 0, the key would
        // have given Kelby Cranes again.
        QTest::keyClick(s.cmbTeam1->lineEdit(), Qt::Key_Down);
        EXPECT_EQ(s.cmbTeam1->currentText(), QStringLiteral("Riverton Owls"));
    }
    {
        SCOPED_TRACE("a game chosen");
        choose(s.cmbSeason, QStringLiteral("Season #3 Game #13"));
        expectCurrentIsShown();
        EXPECT_EQ(s.cmbTeam2->currentText(), QStringLiteral("Kelby Cranes"));
    }
    {
        SCOPED_TRACE("a game typed, then the next one by the arrow key");
        s.cmbSeason->lineEdit()->clear();
        QTest::keyClicks(s.cmbSeason->lineEdit(), QStringLiteral("Season #3 Game #11"));
        // The typed text equals item 0, so the index moves there. The text itself must not be set
        // again, as that would clear the undo history checked next.
        EXPECT_EQ(s.cmbSeason->currentIndex(), 0);
        EXPECT_TRUE(s.cmbSeason->lineEdit()->isUndoAvailable()); // the typing is left as it was
        // From index 0 the key moves to item 1 and runs the game selection, as a choice from the
        // list does.
        QTest::keyClick(s.cmbSeason->lineEdit(), Qt::Key_Down);
        EXPECT_EQ(s.cmbSeason->currentText(), QStringLiteral("Season #3 Game #12"));
        EXPECT_EQ(Module1.GameID, 12);
        expectCurrentIsShown();
    }
    {
        SCOPED_TRACE("another league, then the return step");
        choose(s.cmbLeague, QStringLiteral("Semi-Pro League"));
        expectCurrentIsShown();
        EXPECT_EQ(s.cmbTeam1->currentIndex(), 0); // Elster Foxes visit
        // Game 40 has team 21 visiting team 20; ordered by TeamName, Foxes are at 0 and Hawks at
        // 1.
        EXPECT_EQ(s.cmbTeam2->currentIndex(), 1);
        s.ReturnToStart();
        expectCurrentIsShown();
        EXPECT_EQ(s.cmbTeam1->currentIndex(), 1);
    }
}

TEST_F(StartScreen, TheGameTypeBoxOnlyShowsTheType)
{
    FrmStart& s = start();
    // The clicks below go through the window's platform handle, so the window has to be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.window()));
    ASSERT_EQ(s.cmbGmType->currentText(), QStringLiteral("Season"));
    // Sent straight to the line edit, whatever the focus rules say, so the box has to turn the
    // keys down itself and not merely stay out of the focus order.
    QTest::keyClicks(s.cmbGmType->lineEdit(), QStringLiteral("XYZ"));
    EXPECT_EQ(s.cmbGmType->currentText(), QStringLiteral("Season"));
    EXPECT_EQ(s.cmbGmType->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(s.cmbGmType->lineEdit()->focusPolicy(), Qt::NoFocus);
    // A click on its arrow, as the window system delivers it, opens nothing;
    // the same click on a team box opens that box's list.
    const auto clickArrow = [&s](QComboBox* box) {
        // A point near the right edge at half height lies on the arrow. It is mapped to the
        // window's coordinates because the click goes to the window's handle, and Qt then finds
        // the widget under it.
        const QPoint arrow = box->mapTo(s.window(), QPoint(box->width() - 6, box->height() / 2));
        QTest::mouseClick(s.window()->windowHandle(), Qt::LeftButton, {}, arrow);
        // Lets pending events, and any list the click opens, be handled before the caller looks
        // for a popup.
        QApplication::processEvents();
    };
    clickArrow(s.cmbGmType);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Shows that such a click does open a list where one is allowed; without this, the missing
    // popup above could just mean that the click went astray.
    clickArrow(s.cmbTeam1);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    s.cmbTeam1->hidePopup();
    EXPECT_EQ(s.cmbGmType->currentText(), QStringLiteral("Season"));
}

// A load or a game selection that fails leaves no game selected, so "Next -->"
// refuses for that reason, and the next load or choice reads the league again.
TEST_F(StartScreen, AFailedLoadOrSelectionLeavesNoGameToPlay)
{
    registerLineups();
    const QString noGame = QStringLiteral("No unplayed game is selected. Choose a league and one of its unplayed games.");
    {
        SCOPED_TRACE("the return step cannot read the leagues");
        FrmStart& s = start();
        s.Unload();
        testing_support::runStatements(settings.demoPath(), {QStringLiteral("ALTER TABLE Leagues RENAME TO Gone")});
        s.ReturnToStart();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("The league database could not be read: ")));
        EXPECT_FALSE(s.hasGame());
        // The first load had selected game 11. It must not outlive the failed load, or cmdNext
        // could hand on a game that the screen no longer shows.
        EXPECT_EQ(Module1.GameID, 0);
        // The database is back; "Next -->" gives the reason and the return step reads it again.
        testing_support::runStatements(settings.demoPath(), {QStringLiteral("ALTER TABLE Gone RENAME TO Leagues")});
        ui.messages.clear();
        QTest::mouseClick(s.cmdNext, Qt::LeftButton);
        EXPECT_EQ(ui.messages, std::vector<QString>{noGame});
        EXPECT_TRUE(RecordingLineup::loaded.isEmpty());
        EXPECT_TRUE(s.hasGame());
        EXPECT_EQ(Module1.GameID, 11);
    }
    // Each statement text picks out one query: a league's teams, a league's games, the chosen
    // game, or that game's teams. One of the last two fields is null in each row, which tells
    // whether the case runs by choosing a league or a game.
    const struct { const char* what; const char* statement; const char* league; const char* game; } cases[] = {
        {"the league load", "Select * from Teams where Teams.LeagueID", "Semi-Pro League", nullptr},
        {"the league's game list", "Select * from Schedule where LeagueID", "Semi-Pro League", nullptr},
        {"the game selection", "Select * from Schedule Where Season", nullptr, "Season #3 Game #12"},
        {"the game's teams", "Select * from Teams where TeamID", nullptr, "Season #3 Game #12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrmStart& s = start();
        ASSERT_TRUE(s.hasGame());
        ui.messages.clear();
        {
            // The fault lasts for this block, so the same choice made after it reads normally.
            // struck() confirms that the query was reached; otherwise the case would have tested
            // nothing.
            const platform::StatementFault fault(1, QString::fromLatin1(c.statement));
            if (c.league)
                choose(s.cmbLeague, QString::fromLatin1(c.league));
            else
                choose(s.cmbSeason, QString::fromLatin1(c.game));
            ASSERT_TRUE(fault.struck());
        }
        EXPECT_FALSE(s.hasGame());
        EXPECT_EQ(Module1.GameID, 0);
        // A failed choice is silent; the operator gets the reason on clicking cmdNext.
        EXPECT_TRUE(ui.messages.empty());
        // Chosen again, it is read again.
        if (c.league)
            choose(s.cmbLeague, QString::fromLatin1(c.league));
        else
            choose(s.cmbSeason, QString::fromLatin1(c.game));
        EXPECT_TRUE(s.hasGame());
        // Game 40 is the only one in league 2's list; the other two cases choose game 12.
        EXPECT_EQ(Module1.GameID, c.league ? 40 : 12);
        {
            // Made to fail a second time, because the choice above succeeded and selected a game.
            // The message list is still empty, so the refusal must be its one entry after the
            // click.
            const platform::StatementFault fault(1, QString::fromLatin1(c.statement));
            if (c.league)
                choose(s.cmbLeague, QString::fromLatin1(c.league));
            else
                choose(s.cmbSeason, QString::fromLatin1(c.game));
        }
        QTest::mouseClick(s.cmdNext, Qt::LeftButton);
        EXPECT_EQ(ui.messages, std::vector<QString>{noGame});
        EXPECT_TRUE(RecordingLineup::loaded.isEmpty());
    }
}

// Another screen may close or release the connection the start screen's load
// opened (a game screen's reset does); the start screen's steps open it again.
TEST_F(StartScreen, TheStepsOpenTheConnectionWhenAnotherScreenClosedIt)
{
    registerLineups();
    // Three states in which another screen can leave the connection. In the last one the pointer
    // is not null but the connection is shut, so testing the pointer alone would not be enough.
    const struct { const char* what; std::function<void()> close; } cases[] = {
        {"released", [] { ReleaseDbConnection(); }},
        {"closed and dropped", [] { CloseDbConnection(); }},
        {"closed but held", [] { DbConnection()->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingLineup::loaded.clear();
        FrmStart& s = start();
        // Closed before each of the four steps, so that each has to open the connection by itself:
        // a league chosen, the first league chosen back, a game chosen, and cmdNext clicked.
        c.close();
        choose(s.cmbLeague, QStringLiteral("Semi-Pro League"));
        EXPECT_EQ(Module1.GameID, 40);
        c.close();
        choose(s.cmbLeague, QStringLiteral("Premier"));
        c.close();
        choose(s.cmbSeason, QStringLiteral("Season #3 Game #12"));
        EXPECT_EQ(Module1.GameID, 12);
        c.close();
        QTest::mouseClick(s.cmdNext, Qt::LeftButton);
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
        EXPECT_EQ(RecordingLineup::loaded, QStringList{QStringLiteral("frmTeamA")});
        EXPECT_EQ(RecordingLineup::gameAtLoad, 12);
        // Game 12 has team 1 visiting team 2, and TeamIDA is the visitor.
        EXPECT_EQ(Module1.TeamIDA, 1);
        EXPECT_EQ(Module1.TeamIDB, 2);
        EXPECT_EQ(Module1.GameType, QStringLiteral("Playoffs"));
    }
}

// A connection whose server went away still counts itself open: after a
// statement failed, the next step opens the connection afresh. A league or
// game without a row to read says nothing of the connection.
TEST_F(StartScreen, AfterAFailedStatementTheNextStepOpensTheConnectionAfresh)
{
    FrmStart& s = start();
    // Kept for comparing addresses and not for use, since opening afresh replaces the object.
    const platform::Connection* held = DbConnection();
    choose(s.cmbLeague, QStringLiteral("Interleague")); // a team but no unplayed game
    choose(s.cmbLeague, QStringLiteral("Premier"));
    EXPECT_EQ(DbConnection(), held);
    {
        const platform::StatementFault fault(1, QStringLiteral("Select * from Schedule Where Season"));
        choose(s.cmbSeason, QStringLiteral("Season #3 Game #12"));
        ASSERT_TRUE(fault.struck());
    }
    EXPECT_FALSE(s.hasGame());
    // The connection is replaced at the next step and not at the failure itself, so the address is
    // still the same here.
    EXPECT_EQ(DbConnection(), held);
    choose(s.cmbSeason, QStringLiteral("Season #3 Game #12"));
    EXPECT_TRUE(s.hasGame());
    EXPECT_NE(DbConnection(), held);
    held = DbConnection();
    choose(s.cmbSeason, QStringLiteral("Season #3 Game #13"));
    // A step that follows a success keeps the connection: one failure leads to one fresh opening,
    // not to one at every later step.
    EXPECT_EQ(DbConnection(), held);
}
