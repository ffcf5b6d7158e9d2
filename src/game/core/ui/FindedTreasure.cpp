#include "game/core/ui/FindedTreasure.hpp"

void FindedTreasure::RefreshColor() {}
