#pragma once

#include "engine/core/WorldSystem.hpp"

namespace engine {

// Render quality of the current world. Only what the game sets is kept.
class QualitySettings final : public WorldSystem {
public:
    static constexpr float kDefaultShadowDistance = 150.0f;

    explicit QualitySettings(World&) {}

    // Read as the default when no world exists.
    static float shadowDistance();
    // Negative distances are taken as 0.
    static void SetShadowDistance(float distance);

private:
    float shadowDistance_ = kDefaultShadowDistance;
};

}  // namespace engine
