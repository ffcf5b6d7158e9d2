#pragma once

#include "engine/core/Component.hpp"

// The HUD row of the four found-box icons. Not built yet: the icons and their colours.
class FindedTreasure final : public engine::Behaviour<FindedTreasure> {
public:
    // Greys every icon, then colours the icon of each found box.
    void RefreshColor();
};
