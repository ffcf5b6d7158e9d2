#pragma once

#include "game/bosses/attacks/StraightShot.hpp"

// The shot of the final and tutorial bosses: it bursts pink where it reaches the ground.
class LassBossAttack final : public engine::Behaviour<LassBossAttack, StraightShot> {
protected:
    void Land() override;
};
