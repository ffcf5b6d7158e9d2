#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Listeners.hpp"

// Runs its event on its first frame.
class FireEventAtStart final : public engine::Behaviour<FireEventAtStart> {
public:
    engine::Listeners<> disableEvent;

    void Start() override { disableEvent.Invoke(); }
};
