#pragma once

#include "game/bosses/attacks/Lob.hpp"

// A high lob over a wide spread around the mage that bursts pink where it lands.
class NukeTrajectory final : public engine::Behaviour<NukeTrajectory, Lob> {
protected:
    int Spread() const override { return 20; }
    float Rise() const override { return 2.0f; }
    void Land() override;
};
