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
        EXPECT_EQ(Module1.ShotShare[1][5], c.backups[0]);
        EXPECT_EQ(Module1.TeamNameA, QStringLiteral("Riverton Owls"));
    }
    ResetModule1();
}
