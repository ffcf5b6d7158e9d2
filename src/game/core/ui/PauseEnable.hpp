#pragma once

#include "engine/core/Component.hpp"

// On a panel that holds the game while it is open: shown, the clock and the mage stop; hidden, both run
// again unless another pausing panel is still open.
class PauseEnable final : public engine::Behaviour<PauseEnable> {
public:
    void OnEnable() override;
    void OnDisable() override;
};
