/*
 * Exercises the engine's assist draw and its plus-minus bookkeeping. An assist case scripts a gate
 * roll and, when the gate is expected to open, a second roll that picks the passer's slot. It then
 * calls CheckAssist and compares the assist table, the written line and the use of the random
 * source. The plus-minus test feeds a run of scores into one engine and holds the per-slot totals
 * against a running lead.
 */
#include "PlayFixture.h"

#include <numeric>

namespace {

struct AssistCase {
    bool allStar;
    int team;
    int scorer;
    int roll;
    int passerRoll; // -1: not drawn
    int passer;     // -1: no assist
};

class AssistTest : public EngineFixture, public ::testing::WithParamInterface<AssistCase> {};

TEST_P(AssistTest, GateThenPasserSlot)
{
    const auto& c = GetParam();
    if (c.allStar)
        useAllStar();
    // The order matters: the gate takes the first draw, the passer the second. A home roll of 72
    // becomes 70, under 71, so a passer is drawn; 73 becomes 71 and the engine must stop there.
    std::vector<double> drawn{draws::whole(c.roll)};
    if (c.passerRoll >= 0)
        drawn.push_back(draws::whole(c.passerRoll));
    script(drawn);
    engine().CheckAssist(c.team, c.scorer);

    int total = 0;
    // Summing both teams over 16 slots also catches a credit given to the wrong player or team.
    for (int slot = 0; slot < 16; ++slot)
        total += st().Assists[1][slot] + st().Assists[2][slot];
    if (c.passer < 0) {
        EXPECT_EQ(total, 0);
        EXPECT_TRUE(takeLines().empty());
    } else {
        EXPECT_EQ(total, 1);
        EXPECT_EQ(st().Assists[c.team][c.passer], 1);
        EXPECT_EQ(takeLines(), std::vector<QString>{QStringLiteral("Assisted by ") + Module1.PlayerName[c.team][c.passer] + QStringLiteral(".")});
    }
    // A leftover draw would mean the passer was not drawn although the gate should have opened.
    EXPECT_EQ(scripted.remaining(), 0u);
    EXPECT_EQ(scripted.reseeds(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, AssistTest,
    ::testing::Values(
        // The gate: 71 after -2 for the home team and +2 for the visitors.
        AssistCase{false, 2, 2, 72, 10, 0}, AssistCase{false, 2, 2, 73, -1, -1}, AssistCase{false, 1, 2, 68, 10, 0},
        AssistCase{false, 1, 2, 69, -1, -1},
        // Form1 passer thresholds 46.5, 66, 78.5, 90.
        AssistCase{false, 1, 2, 0, 46, 0}, AssistCase{false, 1, 2, 0, 47, 1}, AssistCase{false, 1, 2, 0, 65, 1},
        AssistCase{false, 1, 0, 0, 66, 2}, AssistCase{false, 1, 0, 0, 78, 2}, AssistCase{false, 1, 0, 0, 79, 3},
        AssistCase{false, 1, 0, 0, 89, 3}, AssistCase{false, 1, 0, 0, 90, 4}, AssistCase{false, 1, 0, 0, 99, 4},
        // The scorer cannot assist himself.
        AssistCase{false, 1, 0, 0, 10, -1}, AssistCase{false, 2, 4, 0, 95, -1},
        // frmAllStar passer thresholds 46, 66, 78, 90.
        AssistCase{true, 1, 4, 0, 45, 0}, AssistCase{true, 1, 4, 0, 46, 1}, AssistCase{true, 1, 4, 0, 77, 2},
        AssistCase{true, 1, 0, 0, 78, 3}, AssistCase{true, 2, 0, 72, 90, 4}, AssistCase{true, 1, 0, 69, -1, -1}));

class PlusMinusTest : public EngineFixture {};

TEST_F(PlusMinusTest, OnCourtPlayersOnlyAndTheTeamsCancel)
{
    const auto sum = [&](int team) { return std::accumulate(st().PlusMinus[team], st().PlusMinus[team] + 16, 0); };
    const std::pair<int, int> scores[] = {{1, 2}, {2, 3}, {2, 1}, {1, 3}, {2, 2}, {1, 1}};
    int lead = 0;
    for (const auto& [team, points] : scores) {
        const int before = sum(team);
        engine().UpdatePlusMinus(team, points);
        // Five men are on the court, so a three-pointer moves the scoring team's sum by 15.
        EXPECT_EQ(sum(team) - before, 5 * points);
        EXPECT_EQ(sum(1) + sum(2), 0);
        lead += team == 1 ? points : -points;
    }
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(st().PlusMinus[1][slot], lead);
        EXPECT_EQ(st().PlusMinus[2][slot], -lead);
    }
    // The bitwise OR is zero only if both teams' values are zero.
    for (int slot = 5; slot < 16; ++slot)
        EXPECT_EQ(st().PlusMinus[1][slot] | st().PlusMinus[2][slot], 0);
}

} // namespace
