#pragma once

#include "engine/core/Component.hpp"

// Closing its object in the first stage, before the knight is hired, calls up the first stage dialogue.
class CallDialogue final : public engine::Behaviour<CallDialogue> {
public:
    void OnDisable() override;
};
