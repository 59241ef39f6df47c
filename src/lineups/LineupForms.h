#pragma once

#include "lineups/FrmLineup.h"

// Makes the line-up screens known to the program by their names.
void RegisterLineupForms();

namespace lineups {

// What makes each of the six line-up screens (frmTeamA/B, frmAllStarTeamA/B,
// frmOlympicTeamA/B) the screen it is.
LineupScreenSetup LineupScreenFor(const QString& screenName);

} // namespace lineups
