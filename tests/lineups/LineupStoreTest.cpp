/*
 * Runs StoreEditedLineup on edited line-up grids and compares its result, the messages it shows
 * and what lands in the global Module1. Each test walks a table of cases: reset Module1, start a
 * recorder, take a grid from DesignGrid, overwrite minutes and shots, store, compare. Module1
 * outlives a case, so the reset comes first, and the one after the loop keeps values from later
 * tests.
 */
#include "lineups/LineupGrid.h"
#include "lineups/LineupStore.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"

#include <gtest/gtest.h>

TEST(LineupStoreTest, BackupShotSharesCountByTheNumberTheyStartWith)
{
    struct Case {
        QStringList backups; // rows 5-9
        bool warned;
    };
    // A text counts by its leading number, with or without a percent sign, and an empty text or
    // "abc" counts as 0, so the third case makes 50 + 50 = 100. The last two make 25 and 100.5 and
    // warn.
    const std::vector<Case> cases = {
        {{"20%", "20%", "20%", "20%", "20%"}, false},
        {{"25%", "25%", "25%", "25%", "0%"}, false},
        {{"50", "50", "", "abc", "0"}, false},
        {{"100%", "0%", "0%", "0%", "0%"}, false},       // 100, not the "10" of its first two characters
        {{"20.5%", "19.5%", "20%", "20%", "20%"}, false}, // 20.5 + 19.5 + 60
        {{"5%", "5%", "5%", "5%", "5%"}, true},
        {{"20.5%", "20%", "20%", "20%", "20%"}, true},
    };
    for (const Case& c : cases) {
        ResetModule1();
        platform::InteractionRecorder shown;
        lineups::LineupGrid grid = lineups::DesignGrid(15, QLatin1Char('A'), QStringLiteral("Riverton Owls"));
        // Five starters at 32 and five backups at 16 make 160 + 80 = 240 minutes, so only the
        // shares can bring a message.
        for (int r = 0; r < 10; ++r)
            grid.rows[static_cast<std::size_t>(r)].minutes = r < 5 ? QStringLiteral("32") : QStringLiteral("16");
        for (int r = 5; r < 10; ++r)
            grid.rows[static_cast<std::size_t>(r)].shots = c.backups[r - 5];

        const lineups::NextCheck check = lineups::StoreEditedLineup(1, grid);

        const std::vector<QString> expected =
            c.warned ? std::vector<QString>{QStringLiteral("Backup Shot Attempts must combine to equal 100%")} : std::vector<QString>{};
        EXPECT_EQ(shown.messages, expected) << c.backups.join(QLatin1Char(' ')).toStdString();
        // A warning only: the line-up is stored and handed over all the same.
        EXPECT_EQ(check.result, lineups::NextCheck::Stored);
        // The share is kept as typed, percent sign and decimals included.
        EXPECT_EQ(Module1.ShotShare[1][5], c.backups[0]);
        EXPECT_EQ(Module1.TeamNameA, QStringLiteral("Riverton Owls"));
    }
    ResetModule1();
}

// On the All-Star screens every one of the 15 rows plays: the second backups'
// minutes count and are stored, each rank of backups is to take the starters'
// shot shares, and a starter's match-up goes to both his backups.
TEST(LineupStoreTest, FifteenPlayingRowsStoreEveryRowAndWarnForEachRankOfBackups)
{
    struct Case {
        const char* what;
        int row;           // changed to the text below
        const char* shots;
        const char* minutes;
        lineups::NextCheck::Result result;
        std::vector<QString> messages;
    };
    const QString warning = QStringLiteral("Backup Shot Attempts must combine to equal 100%");
    // 16 minutes and 20 shots in every row give 240 minutes and 100 per rank of five. Row 12 at 30
    // makes its rank 110, row 7 at 10 makes its rank 90, and row 14 at 20 makes the minutes 244.
    // Messages number players from 1, so row 11 is APlayer 12.
    const std::vector<Case> cases = {
        {"the plan as loaded", 0, "20", "16", lineups::NextCheck::Stored, {}},
        {"second backups' shares off", 12, "30", "16", lineups::NextCheck::Stored, {warning}},
        {"first backups' shares off", 7, "10", "16", lineups::NextCheck::Stored, {warning}},
        {"a second backup's minutes count", 14, "20", "20", lineups::NextCheck::MinutesNot240, {"Number of Minutes Must Equal 240."}},
        {"a second backup's minutes must be whole", 11, "20", "x", lineups::NextCheck::BadMinutes,
         {"The minutes of APlayer 12 (\"x\") must be a whole number from 0 to 255."}},
    };
    for (const Case& c : cases) {
        ResetModule1();
        platform::InteractionRecorder shown;
        lineups::LineupGrid grid = lineups::DesignGrid(15, QLatin1Char('A'), QStringLiteral("Eastern Stars"));
        for (auto& row : grid.rows) {
            row.minutes = QStringLiteral("16");
            row.shots = QStringLiteral("20");
        }
        grid.rows[2].matchup = QStringLiteral("C");
        grid.rows[static_cast<std::size_t>(c.row)].shots = QString::fromLatin1(c.shots);
        grid.rows[static_cast<std::size_t>(c.row)].minutes = QString::fromLatin1(c.minutes);

        const lineups::NextCheck check = lineups::StoreEditedLineup(1, grid, 15);

        EXPECT_EQ(check.result, c.result) << c.what;
        EXPECT_EQ(shown.messages, c.messages) << c.what;
        // After a refusal the fields checked below must still hold their reset values.
        const bool stored = c.result == lineups::NextCheck::Stored;
        EXPECT_EQ(Module1.RotationSize[1], stored ? 15 : 0) << c.what;
        EXPECT_EQ(Module1.MinToPlay[1][14], stored ? 16 : 0) << c.what;
        EXPECT_EQ(Module1.PlayerName[1][14], stored ? QStringLiteral("APlayer 15") : QString()) << c.what;
        // Match-up C is stored as 4, for the starter in slot 2 and for the backups five and ten
        // slots on.
        for (int slot : {2, 7, 12})
            EXPECT_EQ(Module1.MatchupSlot[1][slot], stored ? 4 : 0) << c.what << " slot " << slot;
    }
    ResetModule1();
}
