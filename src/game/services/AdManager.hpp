#pragma once

#include "engine/core/Component.hpp"
#include "game/services/RewardedAdController.hpp"

enum class AdManagerAdType { Potion = 5, Poet1 = 6, Poet2 = 7, Poet3 = 8, Poet4 = 9 };

// The advert controller of the scene: rewarded adverts for ten potions and for the bards' hints.
class AdManager final : public engine::Behaviour<AdManager, RewardedAdOperations<AdManagerAdType>> {
public:
    using AdType = AdManagerAdType;

    static AdManager* instance;

    void Awake() override;
    void OnDestroy() override;

protected:
    void Grant(int kind) override;
};
