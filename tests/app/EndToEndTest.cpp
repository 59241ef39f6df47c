/*
 * Plays whole league games by clicking Next on the start screen, then compares what they leave
 * behind: the play-by-play file, the messages and pauses collected in ui, the global Module1 and
 * the league database. The click returns only after the game is over, so the checks follow it
 * directly. Tests of stored results query the database before and after the click through rows and
 * number, and fixed game ids in the schedule pick the case. The suite runs once for each database
 * backend.
 */
#include "ProgramTest.h"

#include "support/SequenceRandom.h"
#include "shared/ScreenNames.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// A league game: the start screen's "Next -->" loads both line-ups from the
// league database, plays the game on the game screen and comes back to the
// start screen, and the league's database holds its results.
class EndToEnd : public ProgramTest {
protected:
    // Each row comes back as one string of lower-case names and values, such as
    // "gameid=1006|...|pogid=NULL". The tests below split on '|' and '=' and rely on that form.
    QStringList rows(const QString& select) const { return db->rows(select); }
    // Reads the text after the first '=' of the first row, so the query must select a single
    // column. No row, a NULL and a real zero all give 0.
    int number(const QString& select) const { return rows(select).value(0).section(QLatin1Char('='), 1).toInt(); }
};

} // namespace

TEST_P(EndToEnd, ALeagueGameIsPlayedFromTheStartScreenAndTheNextGameIsOffered)
{
    FrmStart& s = start();
    // Fatal on a mismatch, because the click plays whichever game is selected and the checks below
    // are written for game 1006.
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
    // The box score, then the player of the game.
    EXPECT_TRUE(pbp.contains(QStringLiteral(" Rebounds\r\nThe Player of the Game is ")));
    EXPECT_TRUE(pbp.endsWith(QStringLiteral(".\r\n")));

    // Back on the start screen, with every other screen closed.
    EXPECT_TRUE(s.isVisible());
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(Forms::openForms().size(), 1u);
    EXPECT_EQ(Forms::openForms().front()->name(), ScreenName::frmStart);
    EXPECT_EQ(s.cmbLeague->currentText(), QStringLiteral("Continental League"));
    // The game state was cleared after the game.
    EXPECT_EQ(Module1.PlayerID[1][0], 0);
    // Looks at the other team's tenth slot, so that clearing just the first team or the first slot
    // would not pass.
    EXPECT_EQ(Module1.PlayerID[2][9], 0);
    // The played game is gone from the list; the next one is offered.
    EXPECT_EQ(s.cmbSeason->findText(QStringLiteral("Season #7 Game #1006")), -1);
    EXPECT_EQ(s.cmbSeason->currentText(), QStringLiteral("Season #7 Game #1007"));
}

// The files are read on desktops whose code page is Windows-1252.
TEST_P(EndToEnd, APlayersNameIsWrittenInTheCodePageOfTheDesktopsThatReadTheFile)
{
    {
        // The block ends the lifetime of the connection and the record set before the click starts
        // the game.
        platform::Connection c;
        db->open(c);
        platform::RecordSet rs;
        // Renames the home club's man in position 1. The curly apostrophe, the dash and the euro
        // sign exist in Windows-1252 but not in Latin-1, so the name tells the two encodings
        // apart.
        rs.open(QStringLiteral("Update Players set PlayerName = ? where PlayerCurrPos = 1"
                               " AND TeamID = (Select HomeTeamID from Schedule where GameID = 1006)"),
                &c, {QStringLiteral("Jo\u2019el \u00d1u\u00f1ez\u2013Smith \u20ac")});
    }
    QTest::mouseClick(start().cmdNext, Qt::LeftButton);
    QFile pbp(settings.pbpFolder() + QStringLiteral("Season7Game1006.txt"));
    ASSERT_TRUE(pbp.open(QIODevice::ReadOnly));
    // Compares raw bytes, since decoded text would hide which code page was written.
    const QByteArray bytes = pbp.readAll();
    // The literal is split after \x92 and \xf1 because a hex escape takes in every hex digit that
    // follows: the 'e' of "el" or "ez" would become part of the number.
    EXPECT_TRUE(bytes.contains("Jo\x92" "el \xd1u\xf1" "ez\x96Smith \x80")) << bytes.left(2000).toStdString();
    EXPECT_FALSE(bytes.contains("Jo?el"));
}

TEST_P(EndToEnd, APlayedSeasonGameLeavesItsResultsInTheLeaguesDatabase)
{
    // The fixed order makes the same index mean the same player before and after the game.
    const QString players = QStringLiteral("Select PlayerID, Health, Fatigue from Players where TeamID IN (4, 5) ORDER BY PlayerID");
    const QStringList conditionBefore = rows(players);
    // Column 0 is the team; from column 1 on, wins and losses alternate. The loop over the columns
    // at the end depends on this order.
    const QString records = QStringLiteral("Select Teams.TeamID, TeamSeasonWins, TeamSeasonLosses, TeamCareerWins, TeamCareerLosses,"
                                           " OwnerCareerWins, OwnerCareerLosses from Teams, Owners"
                                           " where Owners.TeamID = Teams.TeamID AND Teams.TeamID IN (4, 5) ORDER BY Teams.TeamID");
    const QStringList recordsBefore = rows(records);
    QTest::mouseClick(start().cmdNext, Qt::LeftButton);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
    const QString pbp = playByPlay(settings.pbpFolder(), QStringLiteral("Season7Game1006.txt"));

    // The score of the play-by-play, by quarter; no overtime columns after regulation.
    const int home = number(QStringLiteral("Select HomeTeamScore from Schedule where GameID = 1006"));
    const int visitors = number(QStringLiteral("Select VisitingTeamScore from Schedule where GameID = 1006"));
    // The visitors are printed first, and " *" accepts any padding before a score. Visitors 98 and
    // home 104 must read as Gulls 98, Herons 104.
    EXPECT_TRUE(pbp.contains(QRegularExpression(
        QStringLiteral("Final Score - Harrowvale Gulls *%1 Duskwater Herons *%2\r\n").arg(visitors).arg(home))))
        << pbp.right(2000).toStdString();
    const int overtimes = number(QStringLiteral("Select NumOT from Schedule where GameID = 1006"));
    EXPECT_EQ(number(QStringLiteral("Select Q1Score + Q2Score + Q3Score + Q4Score + OTScore from Schedule where GameID = 1006")),
              home);
    EXPECT_EQ(number(QStringLiteral("Select Q1VScore + Q2VScore + Q3VScore + Q4VScore + OTVScore from Schedule where GameID = 1006")),
              visitors);
    EXPECT_EQ(pbp.contains(QStringLiteral(" overtime.")), overtimes > 0);

    // One row per player who played, whose points add up to the score.
    for (const auto& [team, score] : {std::pair{4, home}, std::pair{5, visitors}}) {
        SCOPED_TRACE(team);
        const QString where = QStringLiteral(" from BoxScores where GameID = 1006 AND TeamID = ") + QString::number(team);
        // FGM has to hold two-pointers only for this sum to work: 30 FGM, 8 FG3m and 12 FTM make
        // 60 + 24 + 12 = 96.
        EXPECT_EQ(number(QStringLiteral("Select sum(2 * FGM + 3 * FG3m + FTM)") + where), score);
        EXPECT_EQ(number(QStringLiteral("Select count(*)") + where), number(QStringLiteral("Select count(DISTINCT PlayerID)") + where));
        EXPECT_EQ(number(QStringLiteral("Select count(*)") + where + QStringLiteral(" AND Seconds <= 0")), 0);
        EXPECT_GE(number(QStringLiteral("Select count(*)") + where), 8);
        // Five men are on the court at every moment of four 720-second quarters and 300-second
        // overtimes. One overtime gives 5 * 3180 = 15900 seconds.
        EXPECT_EQ(number(QStringLiteral("Select sum(Seconds)") + where), 5 * (2880 + 300 * overtimes));
        // Matching the full count proves that every row carries these values, not just some of
        // them.
        EXPECT_EQ(number(QStringLiteral("Select count(*)") + where + QStringLiteral(" AND GType = 'S' AND SeasonID = 7 AND LeagueID = 1")),
                  number(QStringLiteral("Select count(*)") + where));
    }

    // Every player of both clubs has his condition after the game.
    const QStringList conditionAfter = rows(players);
    ASSERT_EQ(conditionAfter.size(), conditionBefore.size());
    int changed = 0;
    for (int i = 0; i < conditionAfter.size(); ++i)
        changed += conditionAfter[i] != conditionBefore[i] ? 1 : 0;
    // Asks for more than half rather than all, as a player's condition may come out the same as
    // before.
    EXPECT_GT(changed, conditionAfter.size() / 2);

    // The winner and its owner have one more win, the loser one more loss.
    const int homeWon = home > visitors ? 1 : 0;
    const QStringList recordsAfter = rows(records);
    ASSERT_EQ(recordsAfter.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const int won = i == 0 ? homeWon : 1 - homeWon; // TeamID 4 is the home team
        const QStringList b = recordsBefore[i].split(QLatin1Char('|'));
        const QStringList a = recordsAfter[i].split(QLatin1Char('|'));
        for (int col = 1; col < 7; ++col) {
            // Odd columns are wins and even ones losses. After a home win, row 0 gains 1 in
            // columns 1, 3 and 5, and row 1 gains 1 in columns 2, 4 and 6.
            const int add = (col % 2 == 1) ? won : 1 - won;
            EXPECT_EQ(a[col].section(QLatin1Char('='), 1).toInt(), b[col].section(QLatin1Char('='), 1).toInt() + add)
                << a[col].toStdString();
        }
    }

    // The player of the game: the one the play-by-play names.
    const QStringList pog = rows(QStringLiteral("Select PlayerName from Players, Schedule where PlayerID = pogID AND GameID = 1006"));
    ASSERT_EQ(pog.size(), 1);
    EXPECT_TRUE(pbp.contains(QStringLiteral("The Player of the Game is ") + pog[0].section(QLatin1Char('='), 1) + QStringLiteral(" of the ")));
}

TEST_P(EndToEnd, APlayoffGameCountsInNoRecord)
{
    // Takes every column of all clubs and owners, so a change to any record shows up, not only one
    // for the two clubs that played.
    const QString records = QStringLiteral("Select * from Teams, Owners where Owners.TeamID = Teams.TeamID ORDER BY Teams.TeamID");
    const QStringList before = rows(records);
    FrmStart& s = start();
    start_screen::choose(s.cmbSeason, QStringLiteral("Season #7 Game #1026"));
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
    // Shows that the game was really played; without it, unchanged records would prove nothing.
    EXPECT_NE(number(QStringLiteral("Select HomeTeamScore from Schedule where GameID = 1026")), 0);
    // DISTINCT leaves exactly this one row only if box scores exist and all of them are marked P.
    EXPECT_EQ(rows(QStringLiteral("Select DISTINCT GType from BoxScores where GameID = 1026")), QStringList{QStringLiteral("gtype=P")});
    EXPECT_EQ(rows(records), before);
}

// Draws that run low: the average of the shot rolls gives the game away.
class LowRandom final : public platform::RandomSource {
public:
    // Scales each draw down: 0.5 becomes 0.425, and draws below 1 stay below 0.85.
    double next() override { return 0.85 * inner.next(); }
    // Does nothing, so a reseed cannot disturb the repeatable sequence.
    void reseedFromTimer() override {}
    testing_support::SequenceRandom inner{3};
};

TEST_P(EndToEnd, ARefusedGameLeavesOnlyItsPlayerOfTheGame)
{
    const QStringList scheduleBefore = rows(QStringLiteral("Select * from Schedule ORDER BY GameID"));
    const QString players = QStringLiteral("Select * from Players ORDER BY PlayerID");
    const QStringList playersBefore = rows(players);
    const int boxScoresBefore = number(QStringLiteral("Select count(*) from BoxScores"));
    LowRandom low;
    platform::setRandomSource(&low);
    QTest::mouseClick(start().cmdNext, Qt::LeftButton);

    ASSERT_EQ(ui.messages.size(), 1u);
    // Checks only the leading digit: inner draws averaging about 0.5 come out near 0.425, or 42.5
    // in a hundred.
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Random Number Average was: 4"))) << ui.messages[0].toStdString();
    EXPECT_EQ(number(QStringLiteral("Select count(*) from BoxScores")), boxScoresBefore);
    EXPECT_EQ(rows(players), playersBefore);
    QStringList scheduleAfter = rows(QStringLiteral("Select * from Schedule ORDER BY GameID"));
    // A regular expression given to indexOf must match the whole string, hence the trailing ".*".
    // The '|' after the id keeps longer ids from matching.
    const int i = static_cast<int>(scheduleBefore.indexOf(QRegularExpression(QStringLiteral("^gameid=1006\\|.*"))));
    ASSERT_GE(i, 0);
    EXPECT_TRUE(scheduleBefore[i].endsWith(QStringLiteral("|pogid=NULL")));
    EXPECT_FALSE(scheduleAfter[i].endsWith(QStringLiteral("|pogid=NULL")));
    // Puts the one permitted change back, turning "...|pogid=57" into "...|pogid=NULL", so the
    // comparison below covers every other column and every other game.
    scheduleAfter[i] = scheduleAfter[i].section(QStringLiteral("|pogid="), 0, 0) + QStringLiteral("|pogid=NULL");
    EXPECT_EQ(scheduleAfter, scheduleBefore);
    // Still unplayed: offered again.
    EXPECT_EQ(start().cmbSeason->currentText(), QStringLiteral("Season #7 Game #1006"));
}

TEST_P(EndToEnd, TiredPlayersAreReplacedAndAnnouncedBeforeTheGame)
{
    FrmStart& s = start();
    // Game 1007 is not the one offered first, so it has to be chosen before the click.
    start_screen::choose(s.cmbSeason, QStringLiteral("Season #7 Game #1007"));
    QTest::mouseClick(s.cmdNext, Qt::LeftButton);
    // The home club has a starter below 60 and a backup below its owner's threshold of 70.
    EXPECT_EQ(ui.messages, (std::vector<QString>{QStringLiteral("AutoSub Routine"), QStringLiteral("AutoSub Routine")}));
    const QString pbp = playByPlay(settings.pbpFolder(), QStringLiteral("Season7Game1007.txt"));
    EXPECT_TRUE(pbp.contains(QStringLiteral("Our sideline reporter has an update... "))) << pbp.left(3000).toStdString();
    EXPECT_TRUE(pbp.contains(QStringLiteral(" is a late scratch for this game.")));
    EXPECT_TRUE(pbp.contains(QStringLiteral("\r\nGame Over!\r\n")));
    // The report was written to the file above and must not remain in the shared state for the
    // next game.
    EXPECT_TRUE(Module1.SidelineReport.isEmpty());
    EXPECT_TRUE(s.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Backends, EndToEnd, ::testing::ValuesIn(testing_support::AllBackends()),
                         testing_support::BackendName);
