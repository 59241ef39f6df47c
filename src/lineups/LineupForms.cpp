#include "lineups/LineupForms.h"

#include "lineups/FrmLineup.h"
#include "lineups/LeagueRoster.h"
#include "shared/Module1.h"

namespace {

using lineups::LineupScreenSpec;

bool loadLeagueRoster(const LineupScreenSpec& spec, lineups::ScreenVariables& vars, lineups::LineupGrid& grid)
{
    const bool visiting = spec.team == 1;
    const lineups::LeagueRoster roster{spec.team, visiting ? Module1.TeamIDA : Module1.TeamIDB,
                                       visiting ? Module1.TeamNameA : Module1.TeamNameB, !visiting};
    return lineups::LoadLeagueRoster(roster, vars, grid);
}

LineupScreenSpec leagueScreen(bool visiting)
{
    LineupScreenSpec spec;
    spec.name = visiting ? QStringLiteral("frmTeamA") : QStringLiteral("frmTeamB");
    spec.team = visiting ? 1 : 2;
    spec.nameColumn = visiting ? QStringLiteral("PlayerA") : QStringLiteral("PlayerB");
    spec.namePrefix = visiting ? QLatin1Char('A') : QLatin1Char('B');
    spec.caption = visiting ? QStringLiteral("Team A") : QStringLiteral("Team B");
    spec.rows = 15;
    spec.visiting = visiting;
    spec.nextScreen = visiting ? QStringLiteral("frmTeamB") : QStringLiteral("Form1");
    spec.loadRoster = loadLeagueRoster;
    return spec;
}

} // namespace

void RegisterLineupForms()
{
    for (const bool visiting : {true, false}) {
        const LineupScreenSpec spec = leagueScreen(visiting);
        Forms::registerForm(spec.name, [spec] { return std::make_unique<lineups::FrmLineup>(spec); });
    }
}
