#include "DemoLeague.h"
#include "lineups/LineupForms.h"
#include "platform/Random.h"
#include "selection/FrmStart.h"
#include "shared/Module1.h"
#include "simulation/GameForms.h"
#include "support/SequenceRandom.h"
#include "support/TestSupport.h"
#include "shared/ScreenNames.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The line-up screens with the real game screens behind them, on the demo league.
class GameChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModule1();
        Forms::registerForm(ScreenName::frmStart, [] { return std::make_unique<FrmStart>(); });
        RegisterLineupForms();
        RegisterGameForms();
        platform::setRandomSource(&random);
        demo::MakeDemoDatabaseFile(settings.demoPath());
    }
    void TearDown() override
    {
        platform::setRandomSource(nullptr);
        Forms::releaseAll();
        ResetModule1();
    }

    Form& screen(const char* name) { return Forms::get(QString::fromLatin1(name)); }
    template <typename T>
    T* control(const char* screenName, const char* name)
    {
        T* w = screen(screenName).window()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    testing_support::TempSettings settings;
    platform::InteractionRecorder shown;
    // A fixed sequence: the game plays the same every run and the save gate accepts it.
    testing_support::SequenceRandom random{7};
};

} // namespace

TEST_F(GameChainTest, EditedHomeLineupIsPlayedOnForm1AndTheStartScreenComesBack)
{
    auto& start = Forms::as<FrmStart>(ScreenName::frmStart);
    start.Show();
    // The home club's point guard is planned for 10 minutes less: 230 in all.
    testing_support::runStatements(settings.demoPath(),
                                   {QStringLiteral("UPDATE Players SET MinToPlay = MinToPlay - 10 WHERE PlayerCurrPos = 1 AND TeamID = ")
                                    + QString::number(Module1.HomeTeamID)});
    start.cmdNext->click();

    ASSERT_TRUE(screen("frmTeamB").isVisible());
    EXPECT_EQ(shown.messages, std::vector<QString>{QStringLiteral("Number of Minutes is invalid.")});
    auto* minutes = control<QComboBox>("frmTeamB", "cmbSub_0");
    minutes->setEditText(QString::number(minutes->currentText().toInt() + 10));
    shown.messages.clear();
    control<QPushButton>("frmTeamB", "cmdNext")->click();

    EXPECT_EQ(shown.messages, std::vector<QString>{});
    EXPECT_EQ(shown.pauses, (std::vector<int>{1000, 1500})); // the visiting screen's, then Form1's
    QFile pbp(settings.pbpFolder() + Module1.PbpFileName);
    ASSERT_TRUE(pbp.open(QIODevice::ReadOnly)) << pbp.fileName().toStdString();
    EXPECT_TRUE(QString::fromLatin1(pbp.readAll()).contains(QStringLiteral("\r\nGame Over!\r\n")));
    EXPECT_TRUE(start.isVisible());
    ASSERT_EQ(Forms::openForms().size(), 1u);
    EXPECT_EQ(Forms::openForms().front()->name(), ScreenName::frmStart);
    EXPECT_EQ(Module1.PlayerID[2][0], 0); // the game's reset ran
}

namespace {

// The peak resident memory of this process so far, in kB.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

} // namespace

TEST_F(GameChainTest, TenGamesInARowNeedNoMoreMemoryThanTheFirst)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine, so the process grows with every game";
#endif
    auto& start = Forms::as<FrmStart>(ScreenName::frmStart);
    start.Show();
    long afterFirst = 0;
    for (int game = 1; game <= 10; ++game) {
        SCOPED_TRACE(game);
        ASSERT_TRUE(start.hasGame());
        shown.messages.clear();
        start.cmdNext->click();
        // Tired starters replaced, or a game the save gate refuses: both are
        // ordinary ends of a game.
        std::erase(shown.messages, QStringLiteral("AutoSub Routine"));
        ASSERT_LE(shown.messages.size(), 1u) << shown.messages.front().toStdString();
        ASSERT_TRUE(start.isVisible());
        ASSERT_EQ(Forms::openForms().size(), 1u);
        if (game == 1)
            afterFirst = peakResidentKb();
    }
    const long afterTenth = peakResidentKb();
    RecordProperty("peak_kb_after_first_game", static_cast<int>(afterFirst));
    RecordProperty("peak_kb_after_tenth_game", static_cast<int>(afterTenth));
    ASSERT_GT(afterFirst, 0);
    EXPECT_LE(afterTenth, afterFirst + afterFirst / 10) << "after the first game " << afterFirst << " kB";
    // One window for each screen the games used, however many games.
    for (const char* name : {"frmStart", "frmTeamA", "frmTeamB", "Form1"}) {
        int windows = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            windows += w->objectName() == QLatin1StringView(name);
        EXPECT_EQ(windows, 1) << name;
    }
}
