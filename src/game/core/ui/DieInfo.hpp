#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

// The death panel: revive on the spot, or give up and start the run again from stage 1. A death gets one
// answer: the first press makes both buttons dead until the panel closes.
class DieInfo final : public engine::Behaviour<DieInfo> {
public:
    engine::Ref<engine::Text> dieButtonText;
    engine::Ref<engine::GameObject> adImage;
    engine::Ref<engine::Image> blackImage;  // the cover that hides the reset
    engine::Ref<engine::Button> revivalButton;
    engine::Ref<engine::Button> giveUpButton;

    // Scene values, in real seconds: the cover's fill and empty, and when the give-up starts play again.
    float coverSeconds = 0.5f;
    float restartSeconds = 2.0f;

    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The revive button.
    void ShowRevivalAD();
    // The give-up button.
    void DieInit();

private:
    void SetAnswerable(bool answerable);
    void ResetRun();
    void RestartPlay();
    int life_ = 0;  // one per opening, so a late step of a give-up never acts on a later death
};
