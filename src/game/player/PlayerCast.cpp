#include "game/player/Player.hpp"

// Not built yet: the tier-3 release by element (pool spawns at `magicPosition`, or the whirlwinds).
void Player::ReleaseMagic() {}
