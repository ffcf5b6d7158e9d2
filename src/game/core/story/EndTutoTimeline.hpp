#pragma once

#include "engine/core/Component.hpp"

// The last step of the tutorial's closing timeline: the run begins at stage 1 with the stage-1 boss in
// the field, and the title banner names the mage a trainee.
class EndTutoTimeline final : public engine::Behaviour<EndTutoTimeline> {
public:
    float bannerSeconds = 2.0f;  // scene value

    void OnEnable() override;
};
