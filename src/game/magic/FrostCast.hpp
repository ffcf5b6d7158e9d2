#pragma once

#include "engine/core/Component.hpp"

// The tier-3 ice: when the casting cloud goes, the frost itself comes down where it stood.
class FrostCast final : public engine::Behaviour<FrostCast> {
public:
    static constexpr const char* kFrostTag = "Lv3_Frost";

    void OnDisable() override;
};
