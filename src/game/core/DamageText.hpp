#pragma once

#include "engine/core/Component.hpp"

// The rise and shrink of a floating text, on real time so it plays while the clock stands. What switches
// the text off again is the template's own business.
class DamageText final : public engine::Behaviour<DamageText> {
public:
    void OnEnable() override;
};
