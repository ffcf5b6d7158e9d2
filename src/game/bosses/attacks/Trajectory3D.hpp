#pragma once

#include "game/bosses/attacks/Lob.hpp"

// A lob close around the mage that leaves a green poison pool where it lands.
class Trajectory3D final : public engine::Behaviour<Trajectory3D, Lob> {
protected:
    int Spread() const override { return 10; }
    float Rise() const override { return 1.0f; }
    void Land() override;
};
