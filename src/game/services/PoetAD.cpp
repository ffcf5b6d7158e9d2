#include "game/services/PoetAD.hpp"

// Not built yet: the bard's offer camera switched off and its `decline` cleared, with the bards themselves.
void PoetAD::Grant(int kind) {
    if (kind == kPotion) {
        GrantPotions(false);
        return;
    }
    ShowTreasureHint(kind);
}
