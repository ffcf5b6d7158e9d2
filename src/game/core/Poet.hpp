#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

// A bard in the field: it sings until its box is found and, when the mage comes close, offers (for a
// rewarded advert) to show where its box lies.
class Poet final : public engine::Behaviour<Poet> {
public:
    static constexpr float kOfferSqrDistance = 10.0f;
    static constexpr float kLeaveSqrDistance = 100.0f;

    int indexNumber = 1;  // the box it hints at, 1 to 4
    bool decline = false;  // turned down (or taken) and the mage has not walked away since
    engine::Ref<engine::GameObject> poetCam;  // the offer: its camera and prompt
    engine::Ref<engine::GameObject> wayPoint;
    engine::Ref<engine::Animator> ani;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The offer's decline button.
    void No();
    // After bard `bard`'s advert has shown its box: the offer closes, and comes back only after the mage
    // has walked away unless `reopen`.
    static void AfterHint(int bard, bool reopen);

private:
    bool BoxFound() const;
};
