#pragma once

#include "engine/core/Component.hpp"

// Refills the mage when its object switches off.
class HealWhenHidden final : public engine::Behaviour<HealWhenHidden> {
public:
    static constexpr const char* kRevivalTag = "Revival";

    void OnDisable() override;
};
