#pragma once

#include "engine/core/Component.hpp"
#include "game/services/RewardedAdController.hpp"

enum class PoetADAdType { Potion = 5, Poet1 = 6, Poet2 = 7, Poet3 = 8, Poet4 = 9 };

// A second advert controller with AdManager's operations: no single instance, no heal sound, and after
// a bard's hint the offer reopens and no analytics event is sent. It shares the pending show with
// AdManager, so a reward is never granted by both.
class PoetAD final : public engine::Behaviour<PoetAD, RewardedAdOperations<PoetADAdType>> {
public:
    using AdType = PoetADAdType;

protected:
    void Grant(int kind) override;
};
