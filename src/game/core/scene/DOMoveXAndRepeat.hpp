#pragma once

#include "engine/core/Component.hpp"

// Scrolls along its own x axis a step per frame and wraps round past either edge of the screen.
class DOMoveXAndRepeat final : public engine::Behaviour<DOMoveXAndRepeat> {
public:
    static constexpr float kEdge = 870.0f;  // local x beyond which it wraps round

    float speed = 0.0f;  // per frame
    float repeatPosition = 0.0f;
    float originX = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
