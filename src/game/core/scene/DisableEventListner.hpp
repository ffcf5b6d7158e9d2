#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/Listeners.hpp"

// A timed overlay: it holds the game while it shows and, after its delay in real time, runs its event,
// hides and lets the game run again.
class DisableEventListner final : public engine::Behaviour<DisableEventListner> {
public:
    float disableDelay = 0.0f;  // real seconds
    engine::Listeners<> disableEvent;

    void OnEnable() override;
    // Scene binding: the player-name banner and every front camera off.
    void DisappearNameText();

private:
    void End();
};
