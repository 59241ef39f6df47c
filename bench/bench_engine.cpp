// The cost of one league game on Form1's engine: two ten-man line-ups of the
// demo league, the play-by-play formatted into memory, the random draws from
// the program's own source. Loading the line-ups again after each game's
// reset is not timed; BM_RestoreLineups shows what it costs.
#include "DemoLineups.h"
#include "MemoryPlayByPlay.h"
#include "RunBenchmarks.h"
#include "simulation/GameEngine.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {

// The demo's first league and its earliest unplayed game: the Harrowvale
// Gulls visit the Duskwater Herons.
constexpr int LeagueId = 1;
constexpr bench::Matchup FirstGame{5, 4};

bench::SavedLineups& lineups()
{
    static bench::SavedLineups saved;
    return saved;
}

void BM_PlayLeagueGame(benchmark::State& state)
{
    MemoryPlayByPlay pbp;
    GameEngine engine(GameEngine::form1Variant(), [&pbp](const QString& line) { pbp.write(line); });
    std::size_t characters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lineups().restore();
        pbp.clear();
        state.ResumeTiming();
        engine.PlayLoadStep();
        benchmark::DoNotOptimize(pbp.text().data());
        characters += pbp.text().size();
    }
    // One character of the lines is one byte of the single-byte file.
    state.SetBytesProcessed(static_cast<std::int64_t>(characters));
    state.counters["pbp_bytes"] = benchmark::Counter(static_cast<double>(characters), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayLeagueGame)->Unit(benchmark::kMicrosecond);

void BM_RestoreLineups(benchmark::State& state)
{
    for (auto _ : state)
        lineups().restore();
}
BENCHMARK(BM_RestoreLineups)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::unique_ptr<bench::DemoLeagueFile> league = bench::MakeDemoLeague("bench_engine");
    if (!league)
        return 1;
    QString error;
    if (!bench::LoadMatchup(*league, LeagueId, FirstGame, error)) {
        std::fprintf(stderr, "bench_engine: %s\n", qPrintable(error));
        return 1;
    }
    lineups().capture();

    return bench::RunBenchmarks(argc, argv);
}
