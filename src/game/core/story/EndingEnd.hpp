#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

// The end of the ending: the ending timeline switches this off when it is over. The game counts one more
// completion and the run starts again from stage 1. Built switched off, so nothing at start-up ends it.
class EndingEnd final : public engine::Behaviour<EndingEnd> {
public:
    engine::Ref<engine::GameObject> lastBoss;
    engine::Ref<engine::GameObject> image;  // never read
    float blendSeconds = 0.5f;             // scene value: the camera's blend back to play

    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override;
};
