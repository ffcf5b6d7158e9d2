#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

// A root that grows out of the ground, stays a while on real time and sinks back before it switches off.
class RootGreen final : public engine::Behaviour<RootGreen> {
public:
    float disableTime = 0.0f;  // real seconds from switch-on to the start of the sink; drawn each life

    RootGreen() = default;
    // A copy waits for its own switch-on; the original's pending sink stays the original's.
    RootGreen(const RootGreen& other);
    RootGreen& operator=(const RootGreen& other);  // the same

    std::uint32_t life() const { return life_; }

    void OnEnable() override;
    void OnDisable() override;
    void AfterTime();

private:
    static constexpr int kMinStaySeconds = 15;
    static constexpr int kMaxStaySeconds = 19;
    static constexpr float kMinHeight = 2.0f;
    static constexpr float kMaxHeight = 2.6f;
    static constexpr float kMoveSeconds = 1.0f;  // the rise and the sink

    // Whatever an earlier life still had running on the root goes.
    void StopMoves();

    std::uint32_t life_ = 0;
    engine::TweenHandle stay_;
};
