#pragma once

#include "engine/core/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

// Switches its own object off `timer` real seconds after each switch-on; switching off earlier cancels it.
class DisableTimer final : public engine::Behaviour<DisableTimer> {
public:
    float timer = 1.0f;
    engine::TweenHandle tween;  // the pending switch-off

    DisableTimer() = default;
    // A copy waits for its own switch-on; the original's pending call stays the original's.
    DisableTimer(const DisableTimer& other);
    DisableTimer& operator=(const DisableTimer& other);  // the same: the pending call stays this one's

    void OnEnable() override;
    void OnDisable() override;
};
