#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/ScrollView.hpp"

// A scrolling row of cards: the card nearest the centre grows, and a released row springs back inside its
// limits. While it is open the game holds still.
class CarouselView final : public engine::Behaviour<CarouselView> {
public:
    static constexpr float kNearSqrDistance = 60000.0f;  // closer to the centre than this, a card grows
    static constexpr float kGrowth = 1.6f;
    static constexpr float kScaleRate = 5.0f;  // share of the way to the target per real second

    std::vector<engine::Ref<engine::Transform>> items;  // the cards
    engine::Ref<engine::ScrollView> scroll;             // found at start
    bool drag = false;                                   // a finger is down
    engine::Ref<engine::Transform> centerPoint;
    float scale = 1.0f;  // a card's base scale, taken at start from the second card
    float leftLimit = 0.0f;
    float rightLimit = 0.0f;

    // The Back button hides the carousel; the NextStage button does nothing.
    void Back();
    void NextStage() {}

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void VisitRefs(engine::RefVisitor& visit) override {
        for (engine::Ref<engine::Transform>& item : items)
            visit(item);
        visit(scroll);
        visit(centerPoint);
    }

private:
    void ScaleCards();
    void KeepInsideLimits();
};
