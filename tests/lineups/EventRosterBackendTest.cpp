// The special events' squads as read on every backend.
//
// A scrimmage line-up: the players with a saved position for the game first,
// in that order, then the others in their own position order. Servers differ
// in where they sort a missing value, so the statement must not leave it to
// them. Only the line-up saved for this game counts.
//
// The All-Star and Rookie squads: only the game's season's, though the lists
// keep the squads of other seasons beside it.

#include "lineups/EventRoster.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"
#include "support/Backends.h"
#include "support/TestSupport.h"

#include <map>

namespace {

// A fresh demo league on the test's backend, which the program's settings name.
class EventLeague : public testing_support::BackendTest {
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
    }
    void TearDown() override { ResetModule1(); }

    testing_support::TempSettings settings;
    std::unique_ptr<testing_support::DemoLeagueDb> db;
    platform::InteractionRecorder shown;
};

// The demo league's scrimmage of 26 November: its home club saved a line-up
// for nine of its players, with the small forwards changing places; the
// backup center and the reserves have no saved row.
constexpr int Game = 1028;
constexpr int Club = 7;

class ScrimmageOrder : public EventLeague {
protected:
    void SetUp() override
    {
        EventLeague::SetUp();
        if (IsSkipped())
            return;
        Module1.GameType = QStringLiteral("Scrimmage");
        Module1.GameID = Game;
    }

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
};

// The demo league's All-Star Game and Rookie game of season 7; teams 33
// and 61 play conference 1's squads.
constexpr int Season = 7;
constexpr int Conference = 1;

class SquadSeason : public EventLeague {};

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

TEST_P(SquadSeason, OnlyTheGamesSeasonsSquadIsRead)
{
    Module1.SeasonID = Season;
    for (const auto& [type, table, teamId] : {std::tuple{"All-Star Game", "allstars", 33}, std::tuple{"Rookie", "rookies", 61}}) {
        SCOPED_TRACE(type);
        const QString list = QString::fromLatin1(table);
        QStringList squad;
        for (const QString& row : db->rows(QStringLiteral("Select playerid from %1 where SeasonID = %2 and ConfID = %3 order by CurrPos")
                                               .arg(list)
                                               .arg(Season)
                                               .arg(Conference)))
            squad << row.section(QLatin1Char('='), 1);
        ASSERT_EQ(squad.size(), 15);
        // Last season's conference 1 squad: three players of another conference, the first its point guard.
        db->run({QStringLiteral("INSERT INTO %1 SELECT playerid, %2, %3, CurrPos FROM %1 WHERE SeasonID = %4 AND ConfID = 2"
                                " AND CurrPos <= 3")
                     .arg(list)
                     .arg(Season - 1)
                     .arg(Conference)
                     .arg(Season)});

        Module1.GameType = QString::fromLatin1(type);
        lineups::ScreenVariables vars;
        lineups::LineupGrid grid = lineups::DesignGrid(15, QLatin1Char('B'), QStringLiteral("Eastern Stars"));
        ASSERT_TRUE(lineups::LoadEventRoster(lineups::AllStarRoster(2, static_cast<std::int16_t>(teamId), QStringLiteral("Eastern Stars")),
                                             vars, grid));
        EXPECT_EQ(shown.messages, std::vector<QString>{});
        QStringList loaded;
        for (int s = 0; s < 15; ++s)
            loaded << QString::number(Module1.PlayerID[2][s]);
        EXPECT_EQ(loaded, squad);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SquadSeason, ::testing::ValuesIn(testing_support::AllBackends()), testing_support::BackendName);
