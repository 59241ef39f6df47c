// The cost of one game on each screen's engine, the play-by-play written as
// text into memory, the random draws from the program's own source:
// BM_PlayLeagueGame a league game on Form1's engine with two ten-man line-ups
// of the demo league, BM_PlayAllStarGame a game on frmAllStar's engine with
// the same two clubs' fifteen-man rosters as All-Star line-ups. Loading the
// line-ups again after each game's reset is not timed; BM_RestoreLineups
// shows what it costs.
#include "DemoLineups.h"
#include "RunBenchmarks.h"
#include "simulation/GameEngine.h"
#include "simulation/PlayByPlayText.h"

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

bench::SavedLineups& allStarLineups()
{
    static bench::SavedLineups saved;
    return saved;
}

void playGames(benchmark::State& state, GameEngine::Variant variant, const bench::SavedLineups& saved)
{
    PlayByPlayText pbp;
    GameEngine engine(variant, GameEngine::Writer());
    engine.setText(&pbp);
    std::size_t characters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        saved.restore();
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

void BM_PlayLeagueGame(benchmark::State& state) { playGames(state, GameEngine::form1Variant(), lineups()); }
BENCHMARK(BM_PlayLeagueGame)->Unit(benchmark::kMicrosecond);

void BM_PlayAllStarGame(benchmark::State& state) { playGames(state, GameEngine::allStarVariant(), allStarLineups()); }
BENCHMARK(BM_PlayAllStarGame)->Unit(benchmark::kMicrosecond);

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
    // The first pairing of the league whose two clubs both have fifteen players.
    bool allStarLoaded = false;
    for (const bench::Matchup& pair : bench::AllMatchups(bench::LeagueTeamIds(*league, LeagueId))) {
        if (bench::LoadMatchup(*league, LeagueId, pair, error) && bench::MakeAllStarLineups(error)) {
            allStarLoaded = true;
            break;
        }
    }
    if (!allStarLoaded) {
        std::fprintf(stderr, "bench_engine: no two clubs for an All-Star game: %s\n", qPrintable(error));
        return 1;
    }
    allStarLineups().capture();

    return bench::RunBenchmarks(argc, argv);
}
