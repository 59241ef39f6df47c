// The special events as the operator plays them: from the start screen's
// "Next -->" through the event's own line-up screens to its game screen and
// back to the start screen, on the line-up the screens hand over by
// themselves and on one the operator edits.

#include "ProgramTest.h"

#include "lineups/FrmLineup.h"
#include "lineups/LineupForms.h"
#include "shared/ScreenNames.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <optional>

namespace {

using testing_support::Backend;

const QStringList Labels = {"PG", "SG", "SF", "PF", "C", "bPG", "bSG", "bSF", "bPF", "bC", "bPG", "bSG", "bSF", "bPF", "bC"};

// What the game screen was handed: the shared state as it stood when the
// game screen showed itself, before the game was played on it.
class GameScreenWatch : public QObject {
public:
    QStringList screens;
    std::optional<Module1State> handedOver;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            const QString name = watched->objectName();
            if (name == ScreenName::Form1 || name == ScreenName::frmAllStar) {
                screens << name;
                handedOver = Module1;
            }
        }
        return false;
    }
};

// One player as the line-up should hand him over.
struct Expected {
    int id;
    int minutes;
    QString position;
};

class EventGame : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        db->open(conn);
        qApp->installEventFilter(&watch);
    }

    void TearDown() override
    {
        qApp->removeEventFilter(&watch);
        ProgramTest::TearDown();
    }

    // Chooses the game on the start screen and notes its id, season and team names.
    FrmStart& choose(const char* league, const char* game)
    {
        FrmStart& s = start();
        start_screen::choose(s.cmbLeague, QString::fromLatin1(league));
        start_screen::choose(s.cmbSeason, QString::fromLatin1(game));
        gameId = Module1.GameID;
        season = Module1.SeasonID;
        visitingName = s.cmbTeam1->currentText();
        homeName = s.cmbTeam2->currentText();
        return s;
    }
    void pressNext(FrmStart& s) { QTest::mouseClick(s.cmdNext, Qt::LeftButton); }
    void play(const char* league, const char* game) { pressNext(choose(league, game)); }

    // A line-up screen of the event that, once its roster is loaded, waits
    // for the operator as if its load had found the line-up invalid. The
    // All-Star screens' own load step never stops, since a loaded squad
    // always totals 240 minutes; this is how their "Next -->" is reached.
    static void stopForEditing(const QString& screenName)
    {
        lineups::LineupScreenSetup setup = lineups::LineupScreenFor(screenName);
        setup.loadRoster = [load = setup.loadRoster](const lineups::LineupScreenSetup& s, lineups::ScreenVariables& vars,
                                                     lineups::LineupGrid& grid) {
            const bool loaded = load(s, vars, grid);
            vars.LineupOk = false;
            return loaded;
        };
        Forms::registerForm(screenName, [setup] { return std::make_unique<lineups::FrmLineup>(setup); });
    }

    Form& screen(const QString& name) { return Forms::get(name); }
    template <typename T>
    T* control(const QString& screenName, const QString& name)
    {
        T* w = screen(screenName).window()->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QComboBox* box(const QString& screenName, const char* array, int row)
    {
        return control<QComboBox>(screenName, QString::fromLatin1(array) + QLatin1Char('_') + QString::number(row));
    }
    void pressNext(const QString& screenName) { control<QPushButton>(screenName, QStringLiteral("cmdNext"))->click(); }

    QVector<int> ids(const QString& sql)
    {
        QVector<int> out;
        platform::RecordSet rs;
        for (rs.open(sql, &conn); !rs.eof(); rs.moveNext())
            out << rs.field(0).toInt32();
        return out;
    }

    // The squad of an All-Star or rookie list in its position order.
    QVector<int> squad(const char* list, int conference)
    {
        return ids(QStringLiteral("Select playerid from %1 where SeasonID = %2 AND ConfID = %3 ORDER BY CurrPos")
                       .arg(QLatin1String(list))
                       .arg(season)
                       .arg(conference));
    }

    // A club's line-up for a scrimmage, worked out from its players and the
    // rows saved for the game: players with a saved position first, in that
    // order, then the others in their own position order; each value the
    // saved one where there is one.
    std::vector<Expected> scrimmageLineup(int club)
    {
        struct Row {
            int id, own, minutes;
            std::optional<int> saved, savedMinutes;
        };
        std::vector<Row> rows;
        platform::RecordSet rs;
        for (rs.open(QStringLiteral("Select * from Players where TeamID = ") + QString::number(club), &conn); !rs.eof(); rs.moveNext())
            rows.push_back({rs["PlayerID"].toInt32(), rs["PlayerCurrPos"].toInt32(), rs["MinToPlay"].toInt32(), {}, {}});
        for (rs.open(QStringLiteral("Select * from scrimmagelineups where GameID = %1 AND teamid = %2").arg(gameId).arg(club), &conn);
             !rs.eof(); rs.moveNext())
            for (Row& r : rows)
                if (r.id == rs["playerid"].toInt32()) {
                    if (!rs["PlayerCurrPos"].isNull())
                        r.saved = rs["PlayerCurrPos"].toInt32();
                    if (!rs["MinToPlay"].isNull())
                        r.savedMinutes = rs["MinToPlay"].toInt32();
                }
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return std::tuple(!a.saved, a.saved.value_or(0), a.own, a.id) < std::tuple(!b.saved, b.saved.value_or(0), b.own, b.id);
        });
        std::vector<Expected> out;
        for (int r = 0; r < 10; ++r) {
            const Row& row = rows.at(static_cast<std::size_t>(r));
            const int code = row.saved.value_or(row.own);
            out.push_back({row.id, row.savedMinutes.value_or(row.minutes), code >= 1 && code <= 15 ? Labels[code - 1] : QString()});
        }
        return out;
    }

    void expectHandedOver(int team, const std::vector<Expected>& lineup)
    {
        ASSERT_TRUE(watch.handedOver);
        const Module1State& m = *watch.handedOver;
        for (std::size_t r = 0; r < lineup.size(); ++r) {
            SCOPED_TRACE(testing::Message() << "team " << team << " slot " << r);
            EXPECT_EQ(m.PlayerID[team][r], lineup[r].id);
            EXPECT_EQ(m.MinToPlay[team][r], lineup[r].minutes);
            EXPECT_EQ(m.PlayerPos[team][r], lineup[r].position);
            EXPECT_FALSE(m.PlayerName[team][r].isEmpty());
        }
        for (std::size_t r = lineup.size(); r < Module1State::Slots; ++r)
            EXPECT_EQ(m.PlayerID[team][r], 0) << "team " << team << " slot " << r;
    }

    // A squad of the All-Star screens: 15 players of 16 minutes each, every
    // starter guarding his own slot, the condition the database holds.
    void expectSquadHandedOver(int team, const QVector<int>& squadIds)
    {
        ASSERT_EQ(squadIds.size(), 15);
        std::vector<Expected> lineup;
        for (int r = 0; r < 15; ++r)
            lineup.push_back({squadIds[r], 16, Labels[r]});
        expectHandedOver(team, lineup);
        const Module1State& m = *watch.handedOver;
        EXPECT_EQ(m.RotationSize[team], 15);
        for (int r = 0; r < 15; ++r) {
            EXPECT_EQ(m.ShotShare[team][r], QStringLiteral("20")) << r;
            platform::RecordSet rs;
            rs.open(QStringLiteral("Select * from Players where PlayerID = ") + QString::number(squadIds[r]), &conn);
            EXPECT_DOUBLE_EQ(m.Fatigue[team][r], rs["Fatigue"].toDouble()) << r;
        }
    }

    void expectPlayedOn(const QString& gameScreen, const QString& folder)
    {
        EXPECT_EQ(watch.screens, QStringList{gameScreen});
        const QString text = playByPlay(folder, QStringLiteral("Season%1Game%2.txt").arg(season).arg(gameId));
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nGame Over!\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("Final Score - ")));
        // Back on the start screen, every other screen closed, the game's state cleared.
        FrmStart& s = Forms::as<FrmStart>(ScreenName::frmStart);
        EXPECT_TRUE(s.isVisible());
        ASSERT_EQ(Forms::openForms().size(), 1u);
        EXPECT_EQ(Forms::openForms().front()->name(), ScreenName::frmStart);
        EXPECT_EQ(s.cmbLeague->currentText(), QStringLiteral("Continental League"));
        EXPECT_EQ(Module1.PlayerID[1][0], 0);
    }

    QStringList messages() const { return QStringList(ui.messages.begin(), ui.messages.end()); }

    platform::Connection conn;
    GameScreenWatch watch;
    int gameId = 0;
    int season = 0;
    QString visitingName;
    QString homeName;
};

// The same on SQLite only.
class EventGameOnSQLite : public EventGame {
protected:
    void stopOlympicVisitorsForEditing();
    void giveThePointGuardHisMinutesBack();
};

} // namespace

TEST_P(EventGame, AllStarGameHandsBothSquadsToFrmAllStar)
{
    play("Continental League", "Season #7 Game #1025");
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(ui.pauses, std::vector<int>{1000}); // the visiting screen's; frmAllStar does not pause
    // Team 33 (visiting) is conference 1, team 34 conference 2.
    expectSquadHandedOver(1, squad("allstars", 1));
    expectSquadHandedOver(2, squad("allstars", 2));
    expectPlayedOn(ScreenName::frmAllStar, settings.allStarPbpFolder());
}

TEST_P(EventGame, AllStarGameEditedOnTheVisitingScreen)
{
    stopForEditing(ScreenName::frmAllStarTeamA);
    play("Continental League", "Season #7 Game #1025");
    const QString a = ScreenName::frmAllStarTeamA;
    ASSERT_TRUE(screen(a).isVisible());
    EXPECT_EQ(messages(), QStringList{"Lineup is invalid."});
    EXPECT_EQ(control<QLineEdit>(a, QStringLiteral("PlayerA_14"))->isVisible(), true);

    // A refused Next keeps the operator on the screen and stores nothing.
    ui.messages.clear();
    box(a, "cmbSub", 0)->setEditText(QStringLiteral("10"));
    pressNext(a);
    EXPECT_EQ(messages(), QStringList{"Number of Minutes Must Equal 240."});
    EXPECT_TRUE(screen(a).isVisible());
    EXPECT_EQ(Module1.MinToPlay[1][0], 0);

    // Six minutes move from the point guard to his second backup; the small
    // forward guards the center.
    ui.messages.clear();
    box(a, "cmbSub", 10)->setEditText(QStringLiteral("22"));
    box(a, "cmbDMatch", 2)->setEditText(QStringLiteral("C"));
    control<QLineEdit>(a, QStringLiteral("txtTeamName"))->setText(QStringLiteral("East Stars"));
    pressNext(a);

    EXPECT_EQ(messages(), QStringList{});
    EXPECT_TRUE(ui.pauses.empty());
    ASSERT_TRUE(watch.handedOver);
    const Module1State& m = *watch.handedOver;
    EXPECT_EQ(m.TeamNameA, QStringLiteral("East Stars"));
    EXPECT_EQ(m.MinToPlay[1][0], 10);
    EXPECT_EQ(m.MinToPlay[1][10], 22);
    EXPECT_EQ(m.RotationSize[1], 15);
    for (int slot : {2, 7, 12})
        EXPECT_EQ(m.MatchupSlot[1][slot], 4) << slot;
    EXPECT_EQ(m.MatchupSlot[1][1], 1);
    expectSquadHandedOver(2, squad("allstars", 2));
    expectPlayedOn(ScreenName::frmAllStar, settings.allStarPbpFolder());
}

TEST_P(EventGame, ScrimmagePlaysTheSavedLineupsOnForm1)
{
    // Club 8 (visiting) saved a complete line-up for this game, club 7 one
    // for part of its players.
    play("Continental League", "Season #7 Game #1028");
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(ui.pauses, (std::vector<int>{1000, 1500}));
    const std::vector<Expected> visiting = scrimmageLineup(8);
    expectHandedOver(1, visiting);
    expectHandedOver(2, scrimmageLineup(7));
    ASSERT_TRUE(watch.handedOver);
    const Module1State& m = *watch.handedOver;
    for (int t : {1, 2})
        for (int r = 0; r < 10; ++r) {
            EXPECT_DOUBLE_EQ(m.Fatigue[t][r], 100.0);
            EXPECT_DOUBLE_EQ(m.Health[t][r], 100.0);
        }
    expectPlayedOn(ScreenName::Form1, settings.pbpFolder());
}

TEST_P(EventGame, ScrimmageEditedOnTheHomeScreen)
{
    // Club 4 saved a line-up for this game whose point guard is now planned
    // for 10 minutes less; club 3 saved none and plays its own.
    FrmStart& s = choose("Continental League", "Season #7 Game #1020");
    db->run({QStringLiteral("UPDATE scrimmagelineups SET MinToPlay = MinToPlay - 10 WHERE GameID = 1020 AND teamid = 4 AND PlayerCurrPos = 1")});
    const std::vector<Expected> visiting = scrimmageLineup(3);
    std::vector<Expected> home = scrimmageLineup(4);
    pressNext(s);

    const QString b = ScreenName::frmOlympicTeamB;
    ASSERT_TRUE(screen(b).isVisible());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Number of Minutes is invalid - Team ") + homeName + QStringLiteral(" - Game - 1020")});
    EXPECT_FALSE(screen(ScreenName::frmOlympicTeamA).isOpen());

    ui.messages.clear();
    auto* name = control<QLineEdit>(b, QStringLiteral("PlayerB_3"));
    const QString kept = name->text();
    name->clear();
    pressNext(b);
    EXPECT_EQ(messages(), QStringList{"You must enter all player names."});
    EXPECT_TRUE(screen(b).isVisible());

    ui.messages.clear();
    name->setText(kept);
    box(b, "cmbSub", 0)->setEditText(QString::number(home[0].minutes + 10));
    pressNext(b);
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(ui.pauses, (std::vector<int>{1000, 1500}));
    home[0].minutes += 10;
    expectHandedOver(1, visiting);
    expectHandedOver(2, home);
    expectPlayedOn(ScreenName::Form1, settings.pbpFolder());
}

TEST_P(EventGameOnSQLite, RookieGameHandsBothSquadsToFrmAllStar)
{
    play("Continental League", "Season #7 Game #1024");
    EXPECT_EQ(messages(), QStringList{});
    // Team 61 (visiting) is conference 1; every other team, 62 here, conference 2.
    expectSquadHandedOver(1, squad("rookies", 1));
    expectSquadHandedOver(2, squad("rookies", 2));
    expectPlayedOn(ScreenName::frmAllStar, settings.allStarPbpFolder());
}

TEST_P(EventGameOnSQLite, RookieGameEditedOnTheHomeScreen)
{
    stopForEditing(ScreenName::frmAllStarTeamB);
    play("Continental League", "Season #7 Game #1024");
    const QString b = ScreenName::frmAllStarTeamB;
    ASSERT_TRUE(screen(b).isVisible());
    EXPECT_EQ(messages(), QStringList{"Lineup is invalid."});
    EXPECT_EQ(ui.pauses, std::vector<int>{1000});

    // The second backups play on these screens: their minutes count.
    ui.messages.clear();
    box(b, "cmbSub", 4)->setEditText(QStringLiteral("12"));
    box(b, "cmbSub", 14)->setEditText(QStringLiteral("20"));
    pressNext(b);
    EXPECT_EQ(messages(), QStringList{});
    ASSERT_TRUE(watch.handedOver);
    EXPECT_EQ(watch.handedOver->MinToPlay[2][4], 12);
    EXPECT_EQ(watch.handedOver->MinToPlay[2][14], 20);
    EXPECT_EQ(watch.handedOver->RotationSize[2], 15);
    expectSquadHandedOver(1, squad("rookies", 1));
    expectPlayedOn(ScreenName::frmAllStar, settings.allStarPbpFolder());
}

TEST_P(EventGameOnSQLite, OlympicsPlaysBothSquadsOnForm1)
{
    play("Interleague", "Season #2 Game #9008");
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(ui.pauses, (std::vector<int>{1000, 1500}));
    for (const auto& [team, squadId] : {std::pair{1, 71}, std::pair{2, 72}}) {
        std::vector<Expected> lineup;
        platform::RecordSet rs;
        rs.open(QStringLiteral("Select * from players, OlympicRoster where Players.PlayerID = OlympicRoster.playerid AND "
                               "OlympicRoster.TeamID = %1 ORDER BY CurrPos").arg(squadId), &conn);
        for (int r = 0; r < 10; ++r, rs.moveNext()) {
            lineup.push_back({rs["PlayerID"].toInt32(), rs["MinToPlay"].toInt32(), Labels[rs["CurrPos"].toInt32() - 1]});
            ASSERT_TRUE(watch.handedOver);
            EXPECT_EQ(watch.handedOver->ShotShare[team][r], rs["ShotAttempt"].text());
            if (r < 5) {
                EXPECT_EQ(watch.handedOver->MatchupSlot[team][r], rs["DefPos"].toInt32() - 1);
            }
        }
        expectHandedOver(team, lineup);
    }
    expectPlayedOn(ScreenName::Form1, settings.pbpFolder());
}

// The Olympic game of 30 July with the visiting squad's point guard planned
// for 10 minutes less at his club: the visiting screen stops for editing.
void EventGameOnSQLite::stopOlympicVisitorsForEditing()
{
    FrmStart& s = choose("Interleague", "Season #2 Game #9008");
    db->run({QStringLiteral("UPDATE Players SET MinToPlay = MinToPlay - 10 WHERE PlayerID IN "
                            "(Select playerid from OlympicRoster where TeamID = 71 AND CurrPos = 1)")});
    pressNext(s);
    ASSERT_TRUE(screen(ScreenName::frmOlympicTeamA).isVisible());
}

void EventGameOnSQLite::giveThePointGuardHisMinutesBack()
{
    auto* minutes = box(ScreenName::frmOlympicTeamA, "cmbSub", 0);
    minutes->setEditText(QString::number(minutes->currentText().toInt() + 10));
}

TEST_P(EventGameOnSQLite, OlympicsEditedOnTheVisitingScreen)
{
    stopOlympicVisitorsForEditing();
    const QString a = ScreenName::frmOlympicTeamA;
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Number of Minutes is invalid - Team ") + visitingName + QStringLiteral(" - Game - 9008")});
    EXPECT_TRUE(ui.pauses.empty());

    ui.messages.clear();
    giveThePointGuardHisMinutesBack();
    box(a, "cmbDMatch", 2)->setEditText(QStringLiteral("C"));
    pressNext(a);
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(ui.pauses, std::vector<int>{1500}); // no pause on the editing path
    ASSERT_TRUE(watch.handedOver);
    EXPECT_EQ(watch.handedOver->MatchupSlot[1][2], 4);
    EXPECT_EQ(watch.handedOver->MatchupSlot[1][7], 4);
    EXPECT_EQ(watch.handedOver->RotationSize[1], 10);
    expectPlayedOn(ScreenName::Form1, settings.pbpFolder());
}

TEST_P(EventGameOnSQLite, HomeSquadThatCannotBeReadAfterAnEditIsReportedAndTheStartScreenComesBack)
{
    stopOlympicVisitorsForEditing();
    // While the operator edits, the squads' table goes away.
    db->run({QStringLiteral("DROP TABLE OlympicRoster")});
    ui.messages.clear();
    giveThePointGuardHisMinutesBack();
    pressNext(ScreenName::frmOlympicTeamA);

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("The game could not be played: "))) << ui.messages[0].toStdString();
    EXPECT_TRUE(watch.screens.isEmpty());
    EXPECT_TRUE(Forms::as<FrmStart>(ScreenName::frmStart).isVisible());
    ASSERT_EQ(Forms::openForms().size(), 1u);
    EXPECT_EQ(Forms::openForms().front()->name(), ScreenName::frmStart);
}

INSTANTIATE_TEST_SUITE_P(Backends, EventGame, ::testing::ValuesIn(testing_support::AllBackends()),
                         testing_support::BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, EventGameOnSQLite, ::testing::Values(Backend::SQLite), testing_support::BackendName);
