// The order in which a scrimmage line-up is read, on every backend: the
// players with a saved position for the game first, in that order, then the
// others in their own position order. Servers differ in where they sort a
// missing value, so the statement must not leave it to them.

#include "lineups/EventRoster.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"
#include "support/Backends.h"
#include "support/TestSupport.h"

#include <map>

namespace {

// The demo league's scrimmage of 26 November: its home club saved a line-up
// for nine of its players, with the small forwards changing places; the
// backup center and the reserves have no saved row.
constexpr int Game = 1028;
constexpr int Club = 7;

class ScrimmageOrder : public testing_support::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped())
            return;
        ResetModule1();
        db = freshLeague();
        db->writeSettings(settings.iniPath());
        SetConnectionString();
        Module1.GameType = QStringLiteral("Scrimmage");
        Module1.GameID = Game;
    }
    void TearDown() override { ResetModule1(); }

    // The own position code of each slot the loader filled.
    std::vector<int> loadedOwnCodes()
    {
        lineups::ScreenVariables vars;
        lineups::LineupGrid grid = lineups::DesignGrid(10, QLatin1Char('B'), QStringLiteral("Marrowby Otters"));
        EXPECT_TRUE(lineups::LoadEventRoster(lineups::OlympicRoster(2, Club, QStringLiteral("Marrowby Otters")), vars, grid));
        EXPECT_EQ(shown.messages, std::vector<QString>{});
        EXPECT_EQ(vars.TotMin, 240);
        std::map<int, int> ownCode;
        platform::RecordSet rs;
        for (rs.open(QStringLiteral("Select * from Players where TeamID = ") + QString::number(Club), DbConnection()); !rs.eof(); rs.moveNext())
            ownCode[rs["PlayerID"].toInt32()] = rs["PlayerCurrPos"].toInt32();
        std::vector<int> codes;
        for (int s = 0; s < 10; ++s)
            codes.push_back(ownCode[Module1.PlayerID[2][s]]);
        return codes;
    }

    testing_support::TempSettings settings;
    std::unique_ptr<testing_support::DemoLeagueDb> db;
    platform::InteractionRecorder shown;
};

} // namespace

TEST_P(ScrimmageOrder, SavedPositionsComeFirstThenThePlayersOwn)
{
    EXPECT_EQ(loadedOwnCodes(), (std::vector<int>{1, 2, 8, 4, 5, 6, 7, 3, 9, 10}));
}

TEST_P(ScrimmageOrder, ASavedRowWithoutAPositionCountsWithThePlayersWithoutOne)
{
    db->run({QStringLiteral("UPDATE scrimmagelineups SET PlayerCurrPos = NULL WHERE GameID = %1 AND PlayerCurrPos = 2").arg(Game)});
    EXPECT_EQ(loadedOwnCodes(), (std::vector<int>{1, 8, 4, 5, 6, 7, 3, 9, 2, 10}));
}

TEST_P(ScrimmageOrder, ALineupSavedForAnotherGameIsNotRead)
{
    // The club's tenth man saved as its point guard for the next game.
    db->run({QStringLiteral("INSERT INTO scrimmagelineups SELECT PlayerID, TeamID, %1, 1, 1, 30, 25, 10 FROM Players"
                            " WHERE TeamID = %2 AND PlayerCurrPos = 10")
                 .arg(Game + 1)
                 .arg(Club)});
    EXPECT_EQ(loadedOwnCodes(), (std::vector<int>{1, 2, 8, 4, 5, 6, 7, 3, 9, 10}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ScrimmageOrder, ::testing::ValuesIn(testing_support::AllBackends()),
                         testing_support::BackendName);
