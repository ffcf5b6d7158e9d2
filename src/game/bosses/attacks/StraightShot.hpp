#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"

// A boss shot that flies straight along its own forward until it comes down to the ground, where it
// leaves its landing effect. A shot turned upward never comes down, so it ends once it has flown `range`.
class StraightShot : public engine::Component {
public:
    float speed = 0.0f;  // units per second of game time
    float range = 0.0f;  // units flown before a shot that never landed goes out; 0 flies on

    std::uint32_t life() const { return life_; }

    void OnEnable() override;
    void Update() override;

protected:
    // Below this height the shot has landed.
    static constexpr float kGroundHeight = 0.1f;

    // What the shot leaves where it lands, before it switches off.
    virtual void Land() = 0;

private:
    std::uint32_t life_ = 0;
    float flown_ = 0.0f;
};
