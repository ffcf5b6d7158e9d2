#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

// A wagon in the field that sells a roulette spin for the run's gold. Its buy button shows while the mage
// stands near and the roulette is closed.
class HouseWagon final : public engine::Behaviour<HouseWagon> {
public:
    engine::Ref<engine::GameObject> button;
    // Squared distance below which the button shows; scene values from here on.
    float dis = 25.0f;
    int price = 500;
    float hintAfter = 3.0f;   // real seconds from the refusal to the fever hint
    float clearAfter = 9.0f;  // real seconds from the refusal to the line's clear

    void Update() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(button); }

    // The wagon's button: pays the run's gold alone (the lasting gold does not count) and opens the roulette.
    void Roullet();
    bool near() const;
    // Spins this wagon has sold since the scene was built.
    int spinsSold() const { return spinsSold_; }

private:
    int spinsSold_ = 0;
};
