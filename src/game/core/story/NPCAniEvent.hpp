#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Listeners.hpp"

// A story object that fires its scene event each time it is shown.
class NPCAniEvent final : public engine::Behaviour<NPCAniEvent> {
public:
    engine::Listeners<> aniEvent;

    void OnEnable() override { aniEvent.Invoke(); }
};
