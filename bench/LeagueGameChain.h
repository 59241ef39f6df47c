#pragma once

// BM_LeagueGameChain plays whole games through the screens; its program runs
// a QApplication, made after this.
namespace bench {

// The screens are drawn offscreen unless the caller chose a platform.
void EnsureOffscreenScreens();

} // namespace bench
