#include "simulation/GameEngine.h"

// The injury test of the shooter at the end of every Form1 shot. Injuries are
// not played yet: no shooter is hurt, so the 50-second rule of the
// substitutions is never waived by one.
void GameEngine::CheckInjury() {}
