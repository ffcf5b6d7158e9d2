/*
 * Hands its shadowDistance to the quality settings once, on waking.
 */
#include "game/core/scene/ShadowDistance.hpp"

#include "engine/fx/QualitySettings.hpp"

void ShadowDistance::Awake() {
    engine::QualitySettings::SetShadowDistance(shadowDistance);
}
