#include "game/player/Orbit.hpp"

// Not built yet: the Barrier orbit's re-arm timer, restarted a full period after the barrier broke.
void Orbit::RefreshAttackTimer() {}
