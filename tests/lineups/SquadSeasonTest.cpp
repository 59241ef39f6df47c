// The All-Star and Rookie squads are read for the game's season only, on
// every backend: the lists keep the squads of earlier seasons beside it.

#include "lineups/EventRoster.h"
#include "platform/Interaction.h"
#include "shared/Module1.h"
#include "support/Backends.h"
#include "support/TestSupport.h"

namespace {

// The demo league's All-Star Game and Rookie game of season 7; teams 33
// and 61 play conference 1's squads.
constexpr int Season = 7;
constexpr int Conference = 1;

class SquadSeason : public testing_support::BackendTest {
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
        Module1.SeasonID = Season;
    }
    void TearDown() override { ResetModule1(); }

    testing_support::TempSettings settings;
    std::unique_ptr<testing_support::DemoLeagueDb> db;
    platform::InteractionRecorder shown;
};

} // namespace

TEST_P(SquadSeason, OnlyTheGamesSeasonsSquadIsRead)
{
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
