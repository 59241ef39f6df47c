#include "lineups/LineupForms.h"

#include "lineups/FrmLineup.h"
#include "lineups/LeagueRoster.h"
#include "shared/Module1.h"
#include "shared/ScreenNames.h"

namespace {

using lineups::LineupScreenSetup;

bool loadLeagueRoster(const LineupScreenSetup& setup, lineups::ScreenVariables& vars, lineups::LineupGrid& grid)
{
    const bool visiting = setup.team == 1;
    const lineups::LeagueRoster roster{setup.team, visiting ? Module1.TeamIDA : Module1.TeamIDB,
                                       visiting ? Module1.TeamNameA : Module1.TeamNameB, !visiting};
    return lineups::LoadLeagueRoster(roster, vars, grid);
}

LineupScreenSetup leagueScreen(bool visiting)
{
    LineupScreenSetup setup;
    setup.name = visiting ? ScreenName::frmTeamA : ScreenName::frmTeamB;
    setup.team = visiting ? 1 : 2;
    setup.nameColumn = visiting ? QStringLiteral("PlayerA") : QStringLiteral("PlayerB");
    setup.namePrefix = visiting ? QLatin1Char('A') : QLatin1Char('B');
    setup.caption = visiting ? QStringLiteral("Team A") : QStringLiteral("Team B");
    setup.rows = 15;
    setup.visiting = visiting;
    setup.nextScreen = visiting ? ScreenName::frmTeamB : ScreenName::Form1;
    setup.loadRoster = loadLeagueRoster;
    return setup;
}

} // namespace

void RegisterLineupForms()
{
    for (const bool visiting : {true, false}) {
        const LineupScreenSetup setup = leagueScreen(visiting);
        Forms::registerForm(setup.name, [setup] { return std::make_unique<lineups::FrmLineup>(setup); });
    }
}
