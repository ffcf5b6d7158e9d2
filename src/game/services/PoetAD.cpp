#include "game/services/PoetAD.hpp"

#include "game/core/Poet.hpp"

// After a hint the bard's offer may come back at once.
void PoetAD::Grant(int kind) {
    if (kind == kPotion) {
        GrantPotions(false);
        return;
    }
    if (const int bard = ShowTreasureHint(kind); bard != 0) Poet::AfterHint(bard, true);
}
