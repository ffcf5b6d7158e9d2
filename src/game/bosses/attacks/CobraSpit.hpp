#pragma once

#include "game/bosses/attacks/StraightShot.hpp"

// The cobra's spit: where it reaches the ground it leaves a magenta poison pool.
class CobraSpit final : public engine::Behaviour<CobraSpit, StraightShot> {
protected:
    void Land() override;
};
