#pragma once

#include "engine/core/Component.hpp"

// A label that keeps its text but takes the Japanese font for a Japanese player, each time it is shown.
class CheckJapanFont final : public engine::Behaviour<CheckJapanFont> {
public:
    void OnEnable() override;
};
