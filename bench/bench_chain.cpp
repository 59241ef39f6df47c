// The cost of the end of the chain: the write-back of one finished league
// game of the demo league (its Schedule row, one BoxScores row for each man
// who played, the condition of both rosters in Players, both clubs' and
// owners' records) into an SQLite file, as one transaction with its own
// connection, the way the save gate runs it. Each write starts from a fresh
// copy of the league file; the copy is not timed.
#include "DemoLineups.h"
#include "LeagueGameChain.h"
#include "RunBenchmarks.h"
#include "platform/Database.h"
#include "simulation/GameEnd.h"
#include "simulation/GameEngine.h"
#include "simulation/PlayByPlayText.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The demo's earliest unplayed game: the Harrowvale Gulls (5) visit the
// Duskwater Herons (4) in game 1006 of season 7.
constexpr int LeagueId = 1;
constexpr bench::Matchup FirstGame{5, 4};
constexpr int GameId = 1006;
constexpr int SeasonId = 7;

// One finished game, caught just before its reset, and the league file as it
// was before the game.
struct FinishedGame {
    Module1State shared;
    GameState game;
    QString leagueFile;
    QString pristineFile;
};

std::optional<FinishedGame>& finished()
{
    static std::optional<FinishedGame> f;
    return f;
}

// A fresh copy of the league file, on the disk before the write begins: the
// write's commit is then left with its own pages to sync, as on the
// operator's machine, not with the whole copy.
bool freshLeagueFile(const FinishedGame& f)
{
    QFile::remove(f.leagueFile);
    if (!QFile::copy(f.pristineFile, f.leagueFile))
        return false;
    QFile copy(f.leagueFile);
    return copy.open(QIODevice::ReadWrite) && ::fsync(copy.handle()) == 0;
}

void BM_WriteGameResults(benchmark::State& state)
{
    const FinishedGame& f = *finished();
    GameState game;
    int boxScores = 0;
    int players = 0;
    for (int t = 1; t <= 2; ++t)
        for (int slot = 0; slot < 15; ++slot) {
            boxScores += slot < 10 && f.game.SecondsPlayed[t][slot] > 0 ? 1 : 0;
            players += f.shared.PlayerID[t][slot] > 0 ? 1 : 0;
        }
    for (auto _ : state) {
        state.PauseTiming();
        ReleaseDbConnection();
        // The pooled connection holds the file about to be replaced: the
        // write would only close it again.
        platform::Connection::emptyPool();
        if (!freshLeagueFile(f)) {
            state.SkipWithError("the league file could not be copied");
            break;
        }
        Module1 = f.shared;
        game = f.game;
        state.ResumeTiming();
        if (!game_end::WriteResultsToDatabase(game, Module1, false)) {
            state.SkipWithError("the results were not written");
            break;
        }
    }
    ReleaseDbConnection();
    state.counters["box_score_rows"] = boxScores;
    state.counters["players_rows"] = players;
}
BENCHMARK(BM_WriteGameResults)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)->ReportAggregatesOnly(true);

// Plays the game and keeps what the save gate would have written.
bool playFirstGame(const bench::DemoLeagueFile& league, FinishedGame& f)
{
    QString error;
    if (!bench::LoadMatchup(league, LeagueId, FirstGame, error)) {
        std::fprintf(stderr, "bench_chain: %s\n", qPrintable(error));
        return false;
    }
    Module1.GameID = GameId;
    Module1.SeasonID = SeasonId;
    PlayByPlayText pbp;
    GameEngine engine(GameEngine::form1Variant(), [&pbp](const QString& line) { pbp.write(line); });
    engine.setText(&pbp);
    engine.hooks().saveGate = [&] {
        f.shared = Module1;
        f.game = engine.state();
    };
    engine.PlayLoadStep();
    f.leagueFile = platform::parseConnectionString(league.connectionString()).database;
    f.pristineFile = f.leagueFile + QStringLiteral(".before");
    return QFile::copy(f.leagueFile, f.pristineFile);
}

} // namespace

int main(int argc, char** argv)
{
    bench::EnsureOffscreenScreens();
    QApplication app(argc, argv);
    const std::unique_ptr<bench::DemoLeagueFile> league = bench::MakeDemoLeague("bench_chain");
    if (!league)
        return 1;
    FinishedGame f;
    if (!playFirstGame(*league, f))
        return 1;
    finished() = std::move(f);

    const int status = bench::RunBenchmarks(argc, argv);
    bench::EndLeagueGameChain();
    platform::Connection::emptyPool();
    return status;
}
