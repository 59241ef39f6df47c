// sim_stats N: plays N Form1 league games of the demo league's first league,
// each club visiting each other club in turn, with the program's own random
// source, and prints the figures of those games, one "name value" a line.
#include "DemoLineups.h"
#include "GameFigures.h"
#include "platform/Errors.h"
#include "shared/Module1.h"
#include "simulation/GameEngine.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int LeagueId = 1;

bool readGameCount(const char* text, int& games)
{
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 1 || n > 10000000)
        return false;
    games = static_cast<int>(n);
    return true;
}

// The line-ups of as many pairings as the games need, loaded once each.
std::vector<bench::SavedLineups> loadPairings(const bench::DemoLeagueFile& league, int games)
{
    const std::vector<bench::Matchup> pairs = bench::AllMatchups(bench::LeagueTeamIds(league, LeagueId));
    if (pairs.empty())
        throw platform::RuntimeError(-1, QStringLiteral("the demo league has no clubs to play"));
    std::vector<bench::SavedLineups> loaded(std::min<std::size_t>(pairs.size(), static_cast<std::size_t>(games)));
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        QString error;
        if (!bench::LoadMatchup(league, LeagueId, pairs[i], error))
            throw platform::RuntimeError(-1, error);
        loaded[i].capture();
    }
    return loaded;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int games = 0;
    if (argc != 2 || !readGameCount(argv[1], games)) {
        std::fprintf(stderr, "usage: sim_stats N   (N games, 1 or more)\n");
        return 2;
    }
    const std::unique_ptr<bench::DemoLeagueFile> league = bench::MakeDemoLeague("sim_stats");
    if (!league)
        return 1;
    std::vector<bench::SavedLineups> pairings;
    try {
        pairings = loadPairings(*league, games);
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "sim_stats: %s\n", qPrintable(e.description()));
        return 1;
    }

    bench::PossessionCounter counter;
    bench::GameTotals totals;
    GameEngine engine(GameEngine::form1Variant(), GameEngine::Writer());
    engine.setWriter([&](const QString& line) { counter.line(line, engine.state().Offense); });
    engine.hooks().saveGate = [&] {
        totals.add(engine.state(), counter, Module1.RandomRollSum, Module1.RandomRollCount, LeagueId);
    };

    for (int g = 0; g < games; ++g) {
        pairings[static_cast<std::size_t>(g) % pairings.size()].restore();
        counter.startGame();
        QString error;
        if (!engine.PlayWholeGame(error)) {
            totals.addAborted();
            std::fprintf(stderr, "sim_stats: game %d: %s\n", g + 1, qPrintable(error));
        }
    }
    totals.print(stdout);
    return 0;
}
