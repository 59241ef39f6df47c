// The whole chain of one league game as the operator runs it, on the demo
// league in an SQLite file: the start screen's "Next -->", both line-up
// screens, the game screen with the whole game and its play-by-play file,
// the save gate and the write-back, and the start screen back showing the
// next unplayed game. The screens are offscreen and the pauses are skipped
// through their seam. Each game plays the next unplayed game of the league;
// when none is left, a fresh copy of the league file is put in place outside
// the timed part. Only league games that the save gate accepts and writes
// back are timed (the clock runs around the press of "Next -->" alone); the
// special events on the way are played untimed. The screens live for the
// whole run, as in the program, so the first game (which builds them) is
// reported on its own.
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
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>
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

// The special events go through their own screens and engine; the chain
// measured is a league game's.
bool leagueGame(const QString& gameType)
{
    for (const char* special : {"All-Star Game", "Rookie", "Olympics", "Scrimmage"})
        if (gameType == QLatin1StringView(special))
            return false;
    return true;
}

// One run of the program over all the repetitions: as in the operator's run,
// each screen's window is built at its first game and kept for the games
// after, so only the first game pays for building them (first_game_ms).
class ChainRun {
public:
    ChainRun()
    {
        Forms::registerForm(ScreenName::frmStart, [] { return std::make_unique<FrmStart>(); });
        RegisterLineupForms();
        RegisterGameForms();
        ResetModule1();
        start_ = &Forms::as<FrmStart>(ScreenName::frmStart);
        start_->Show();
    }
    ~ChainRun()
    {
        Forms::releaseAll();
        ReleaseDbConnection();
        ResetModule1();
    }

    // Plays games until one league game is written back; its time from the
    // press of "Next -->" to the start screen showing the next game, or a
    // negative time with the reason in error.
    double playLeagueGame(QString& error)
    {
        for (;;) {
            if (!start_->hasGame()) {
                ++renewals;
                if (!league_.renew()) {
                    error = QStringLiteral("the league file could not be copied");
                    return -1;
                }
                start_->ReturnToStart();
            }
            const std::int32_t game = Module1.GameID;
            const bool timed = leagueGame(Module1.GameType);
            operatorSeat_.messages.clear();
            const auto began = std::chrono::steady_clock::now();
            start_->cmdNext->click();
            // What the event loop does once the press is handled: the start
            // screen painted, the released screens deleted.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const auto ended = std::chrono::steady_clock::now();
            // The note of a tired starter replaced is an ordinary message.
            std::erase(operatorSeat_.messages, QStringLiteral("AutoSub Routine"));
            const bool written = Module1.GameID != game;
            if (!start_->isVisible() || (written && !operatorSeat_.messages.empty()) || (!written && refused > 10 * (games + 10))) {
                error = operatorSeat_.messages.empty() ? QStringLiteral("the start screen did not show the next game")
                                                        : operatorSeat_.messages.front();
                return -1;
            }
            // A game the save gate refuses (its draws made it one no league
            // would accept) is played again; a special event is played untimed.
            if (!written)
                ++refused;
            else if (!timed)
                ++specialEvents;
            else
                return std::chrono::duration<double>(ended - began).count();
        }
    }

    std::int64_t games = 0; // league games timed
    std::int64_t refused = 0;
    std::int64_t renewals = 0;
    std::int64_t specialEvents = 0;
    double firstGameSeconds = 0;
    double peakAfterFirst = 0;
    std::vector<double> gameSeconds; // every timed game after the first

private:
    ChainLeague league_;
    platform::InteractionRecorder operatorSeat_; // pauses skipped, messages kept
    FrmStart* start_ = nullptr;
};

std::unique_ptr<ChainRun>& chainRun()
{
    static std::unique_ptr<ChainRun> run;
    return run;
}

void BM_LeagueGameChain(benchmark::State& state)
{
    if (!chainRun()) {
        chainRun() = std::make_unique<ChainRun>();
        // The program's first game, which builds the windows, is shown apart.
        QString error;
        const double first = chainRun()->playLeagueGame(error);
        if (first < 0) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        chainRun()->firstGameSeconds = first;
        chainRun()->peakAfterFirst = statusKb("VmHWM:");
    }
    ChainRun& run = *chainRun();
    for (auto _ : state) {
        QString error;
        const double seconds = run.playLeagueGame(error);
        if (seconds < 0) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.SetIterationTime(seconds);
        run.gameSeconds.push_back(seconds);
        ++run.games;
    }
    // The median of every single game timed so far, beside the repetitions'
    // means that the benchmark library reports.
    std::vector<double> sorted = run.gameSeconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n == 0 ? 0 : n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    state.counters["game_ms_median_so_far"] = 1000 * median;
    state.counters["first_game_ms"] = 1000 * run.firstGameSeconds;
    state.counters["peak_rss_kb_first_game"] = run.peakAfterFirst;
    state.counters["peak_rss_kb_last_game"] = statusKb("VmHWM:");
    state.counters["rss_kb_last_game"] = statusKb("VmRSS:");
    state.counters["refused_games"] = static_cast<double>(run.refused);
    state.counters["special_events_untimed"] = static_cast<double>(run.specialEvents);
    state.counters["league_renewals"] = static_cast<double>(run.renewals);
}
BENCHMARK(BM_LeagueGameChain)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

void EndLeagueGameChain() { chainRun().reset(); }

void EnsureOffscreenScreens()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace bench
