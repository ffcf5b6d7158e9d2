#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class SaveManager;

// The gold shop's three buy buttons, priced against the wallet (the run's gold and the lasting gold). The
// panel's pause holds the game while it is open.
class Shop final : public engine::Behaviour<Shop> {
public:
    engine::Ref<engine::Transform> potion;
    engine::Ref<engine::Transform> heart;
    engine::Ref<engine::Transform> shuriken;
    // Scene values; the potion's and the heart's are the record's own prices.
    int shurikenPrice = 5000;

    void VisitRefs(engine::RefVisitor& visit) override {
        visit(potion);
        visit(heart);
        visit(shuriken);
    }

    void BuyPotion();
    void BuyHeart();
    // Too little gold answers with the refusal sound and the pulse.
    void BuyShuriken();
    // Purchases made here since the scene was built.
    int purchases() const { return purchases_; }

private:
    void Buy(int price, const engine::Ref<engine::Transform>& button, void (SaveManager::*purchase)());

    int purchases_ = 0;
};
