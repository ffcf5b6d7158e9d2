#pragma once

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

// Silences the play camera's listener while a cinematic front camera is on, so one listener hears.
class FrontCamera final : public engine::Behaviour<FrontCamera> {
public:
    engine::Ref<engine::AudioListener> audioListener;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(audioListener); }
};
