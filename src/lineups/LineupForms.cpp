/*
 * Describes the six line-up screens as data and registers a form factory for each under its screen
 * name. A name is matched against three pairs and two sides, and the match yields a setup with
 * texts, row count, next screen and the functions that load and store the roster. Those functions
 * read team ids, team names and the game number from Module1 when they run, so registering the
 * forms does not depend on the teams already being set.
 */
#include "lineups/LineupForms.h"

#include "lineups/EventRoster.h"
#include "lineups/LeagueRoster.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "shared/Module1.h"
#include "shared/ScreenNames.h"

namespace lineups {

namespace {

// The three pairs: the league screens, the All-Star and Rookie screens
// (to frmAllStar) and the Olympic and scrimmage screens (to Form1).
enum class Pair { League, AllStar, Olympic };

struct PairNames {
    QLatin1String visiting;
    QLatin1String home;
    QLatin1String game;
};

PairNames namesOf(Pair pair)
{
    switch (pair) {
    case Pair::AllStar: return {ScreenName::frmAllStarTeamA, ScreenName::frmAllStarTeamB, ScreenName::frmAllStar};
    case Pair::Olympic: return {ScreenName::frmOlympicTeamA, ScreenName::frmOlympicTeamB, ScreenName::Form1};
    // League leaves the switch and takes the return below, so the function ends in a value
    // whichever enumerator comes in.
    case Pair::League: break;
    }
    return {ScreenName::frmTeamA, ScreenName::frmTeamB, ScreenName::Form1};
}

std::int16_t teamIdOf(int team) { return team == 1 ? Module1.TeamIDA : Module1.TeamIDB; }
const QString& teamNameOf(int team) { return team == 1 ? Module1.TeamNameA : Module1.TeamNameB; }

bool loadLeagueRoster(const LineupScreenSetup& setup, ScreenVariables& vars, LineupGrid& grid)
{
    const LeagueRoster roster{setup.team, teamIdOf(setup.team), teamNameOf(setup.team), !setup.visiting};
    return LoadLeagueRoster(roster, vars, grid);
}

bool loadAllStarRoster(const LineupScreenSetup& setup, ScreenVariables& vars, LineupGrid& grid)
{
    return LoadEventRoster(AllStarRoster(setup.team, teamIdOf(setup.team), teamNameOf(setup.team)), vars, grid);
}

bool loadOlympicRoster(const LineupScreenSetup& setup, ScreenVariables& vars, LineupGrid& grid)
{
    return LoadEventRoster(OlympicRoster(setup.team, teamIdOf(setup.team), teamNameOf(setup.team)), vars, grid);
}

// The visiting side is team 1 with prefix A and leads to the home screen of its pair; the home
// side is team 2 with prefix B and leads to the game screen. For the All-Star pair the path is
// frmAllStarTeamA, frmAllStarTeamB, frmAllStar.
LineupScreenSetup lineupScreen(Pair pair, bool visiting)
{
    const PairNames names = namesOf(pair);
    LineupScreenSetup setup;
    setup.name = visiting ? names.visiting : names.home;
    setup.team = visiting ? 1 : 2;
    setup.nameColumn = visiting ? QStringLiteral("PlayerA") : QStringLiteral("PlayerB");
    setup.namePrefix = visiting ? QLatin1Char('A') : QLatin1Char('B');
    setup.caption = visiting ? QStringLiteral("Team A") : QStringLiteral("Team B");
    setup.rows = pair == Pair::Olympic ? 10 : 15;
    setup.visiting = visiting;
    setup.nextScreen = visiting ? names.home : names.game;
    // The league screens return early and keep whatever storeLoaded and storeEdited a new setup
    // starts with; the two below are for pairs in which all the rows carry minutes.
    if (pair == Pair::League) {
        setup.loadRoster = loadLeagueRoster;
        return setup;
    }
    setup.loadRoster = pair == Pair::AllStar ? loadAllStarRoster : loadOlympicRoster;
    // Every row of these screens plays.
    const int playingRows = setup.rows;
    // The row count is captured by value because the function object outlives this call.
    setup.storeLoaded = [playingRows](int team, const LineupGrid& grid) { StoreWholeLineup(team, grid, playingRows); };
    setup.storeEdited = [playingRows](int team, const LineupGrid& grid) { return StoreEditedLineup(team, grid, playingRows); };
    if (pair == Pair::Olympic) {
        const int team = setup.team;
        // The text is put together when the message is asked for, so it shows the team name and
        // GameID of that moment.
        setup.minutesInvalidMessage = [team] {
            return QStringLiteral("Number of Minutes is invalid - Team ") + teamNameOf(team) + QStringLiteral(" - Game - ")
                + platform::numberText(Module1.GameID);
        };
    }
    return setup;
}

} // namespace

LineupScreenSetup LineupScreenFor(const QString& screenName)
{
    for (const Pair pair : {Pair::League, Pair::AllStar, Pair::Olympic})
        for (const bool visiting : {true, false}) {
            const PairNames names = namesOf(pair);
            if (screenName == (visiting ? names.visiting : names.home))
                return lineupScreen(pair, visiting);
        }
    throw platform::RuntimeError(424, QStringLiteral("The screen ") + screenName + QStringLiteral(" is not a line-up screen."));
}

} // namespace lineups

void RegisterLineupForms()
{
    for (const QLatin1String name : {ScreenName::frmTeamA, ScreenName::frmTeamB, ScreenName::frmAllStarTeamA,
                                     ScreenName::frmAllStarTeamB, ScreenName::frmOlympicTeamA, ScreenName::frmOlympicTeamB}) {
        const lineups::LineupScreenSetup setup = lineups::LineupScreenFor(name);
        // The factory holds its own copy of the setup, since the loop's variable is gone by the
        // time a form is created.
        Forms::registerForm(setup.name, [setup] { return std::make_unique<lineups::FrmLineup>(setup); });
    }
}
