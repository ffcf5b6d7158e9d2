#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "game/magic/PendingTween.hpp"

// A falling meteor: flies from where it appears to the ground 30 units on along x and z, then leaves
// `disableEffect` where it lands and switches itself off.
class MeteoMove final : public engine::Behaviour<MeteoMove> {
public:
    std::string disableEffect;  // a pool tag
    float moveTime = 1.0f;      // game seconds

    void OnEnable() override;
    void OnDisable() override;

private:
    PendingTween flight_;
};
