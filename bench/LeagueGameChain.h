#pragma once

// BM_LeagueGameChain plays whole games through the screens; its program runs
// a QApplication, made after this.
namespace bench {

// The screens are drawn offscreen unless the caller chose a platform.
void EnsureOffscreenScreens();

// Closes the screens and the connection of the games played; before the
// application object ends.
void EndLeagueGameChain();

} // namespace bench
