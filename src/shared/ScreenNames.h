#pragma once

#include <QLatin1String>

// The name of every screen of the program, as the screens reach each other
// through Forms::get and UnloadOtherForms compares them.
namespace ScreenName {
inline constexpr QLatin1String frmStart{"frmStart"};
inline constexpr QLatin1String frmTeamA{"frmTeamA"};
inline constexpr QLatin1String frmTeamB{"frmTeamB"};
inline constexpr QLatin1String frmAllStarTeamA{"frmAllStarTeamA"};
inline constexpr QLatin1String frmAllStarTeamB{"frmAllStarTeamB"};
inline constexpr QLatin1String frmOlympicTeamA{"frmOlympicTeamA"};
inline constexpr QLatin1String frmOlympicTeamB{"frmOlympicTeamB"};
inline constexpr QLatin1String Form1{"Form1"};
inline constexpr QLatin1String frmAllStar{"frmAllStar"};
} // namespace ScreenName
