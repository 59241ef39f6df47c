// The whole chain of one league game as the operator runs it, on the demo
// league in an SQLite file: the start screen's "Next -->", both line-up
// screens, the game screen with the whole game and its play-by-play file,
// the save gate and the write-back, and the start screen back showing the
// next unplayed game. The screens are offscreen and the pauses are skipped
// through their seam. Each game plays the next unplayed game of the league;
// when none is left, a fresh copy of the league file is put in place outside
// the timed part. Only games that the save gate accepts and writes back are
// timed (the clock runs around the press of "Next -->" alone).
#include "LeagueGameChain.h"

#include "DemoLeague.h"
#include "lineups/LineupForms.h"
#include "platform/Interaction.h"
#include "platform/Settings.h"
#include "selection/FrmStart.h"
#include "shared/Module1.h"
#include "shared/ScreenNames.h"
#include "simulation/GameForms.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <chrono>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace bench {

namespace {

// The peak and the current resident memory of this process, in kB.
double statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field))).trimmed().split(' ').front().toDouble();
    return -1;
}

// The program's settings, league file and play-by-play folders in a
// temporary folder.
class ChainLeague {
public:
    ChainLeague()
    {
        const QString dir = dir_.path();
        league_ = dir + QStringLiteral("/demo.sqlite");
        pristine_ = dir + QStringLiteral("/demo.sqlite.before");
        platform::Settings::setPath(dir + QStringLiteral("/karvellon.ini"));
        QSettings ini(dir + QStringLiteral("/karvellon.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Database/DemoFile"), league_);
        ini.setValue(QStringLiteral("PlayByPlay/PlayByPlayFolder"), dir + QStringLiteral("/pbp/"));
        ini.setValue(QStringLiteral("PlayByPlay/AllStarPlayByPlayFolder"), dir + QStringLiteral("/allstar-pbp/"));
        ini.sync();
        demo::MakeDemoDatabaseFile(league_);
        QFile::copy(league_, pristine_);
    }
    ~ChainLeague() { platform::Settings::setPath(QString()); }

    bool renew() const
    {
        ReleaseDbConnection();
        QFile::remove(league_);
        return QFile::copy(pristine_, league_);
    }

private:
    QTemporaryDir dir_;
    QString league_;
    QString pristine_;
};

void BM_LeagueGameChain(benchmark::State& state)
{
    const ChainLeague league;
    platform::InteractionRecorder operatorSeat; // pauses skipped, messages kept
    Forms::registerForm(ScreenName::frmStart, [] { return std::make_unique<FrmStart>(); });
    RegisterLineupForms();
    RegisterGameForms();
    ResetModule1();
    auto& start = Forms::as<FrmStart>(ScreenName::frmStart);
    start.Show();
    double peakAfterFirst = 0;
    std::int64_t games = 0;
    std::int64_t refused = 0;
    std::int64_t renewals = 0;
    for (auto _ : state) {
        // One game written back: a game the save gate refuses (its draws
        // made it one no league would accept) is played again, not timed.
        for (;;) {
            if (!start.hasGame()) {
                ++renewals;
                if (!league.renew()) {
                    state.SkipWithError("the league file could not be copied");
                    return;
                }
                start.ReturnToStart();
            }
            const std::int32_t game = Module1.GameID;
            operatorSeat.messages.clear();
            const auto began = std::chrono::steady_clock::now();
            start.cmdNext->click();
            // What the event loop does once the press is handled: the start
            // screen painted, the released screens deleted.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const auto ended = std::chrono::steady_clock::now();
            // The note of a tired starter replaced is an ordinary message.
            std::erase(operatorSeat.messages, QStringLiteral("AutoSub Routine"));
            const bool written = Module1.GameID != game;
            if (!start.isVisible() || (written && !operatorSeat.messages.empty()) || (!written && refused > 10 * (games + 10))) {
                const QString what = operatorSeat.messages.empty() ? QStringLiteral("the start screen did not show the next game")
                                                                   : operatorSeat.messages.front();
                state.SkipWithError(what.toStdString().c_str());
                return;
            }
            if (written) {
                state.SetIterationTime(std::chrono::duration<double>(ended - began).count());
                break;
            }
            ++refused;
        }
        if (++games == 1)
            peakAfterFirst = statusKb("VmHWM:");
    }
    state.counters["peak_rss_kb_first_game"] = peakAfterFirst;
    state.counters["peak_rss_kb_last_game"] = statusKb("VmHWM:");
    state.counters["rss_kb_last_game"] = statusKb("VmRSS:");
    state.counters["refused_games"] = static_cast<double>(refused);
    state.counters["league_renewals"] = static_cast<double>(renewals);
    Forms::releaseAll();
    ReleaseDbConnection();
    ResetModule1();
}
BENCHMARK(BM_LeagueGameChain)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

void EnsureOffscreenScreens()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace bench
