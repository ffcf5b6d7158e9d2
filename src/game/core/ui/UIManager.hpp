#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

// The HUD and menu controller. Not built yet: the labels, bars, panels, banners, the message line and
// every button; what is here is what the progress record switches and refreshes.
class UIManager final : public engine::Behaviour<UIManager> {
public:
    static UIManager* instance;
    engine::Ref<engine::GameObject> buttonTuto;
    std::vector<engine::Ref<engine::GameObject>> disableTuto;
    engine::Ref<engine::GameObject> useMagic;
    engine::Ref<engine::GameObject> rideButton;
    engine::Ref<engine::GameObject> flyButton;
    engine::Ref<engine::GameObject> dailyRewardObject;

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    void RefreshHP();
    void RefreshGold();
    void RefreshKillCount();
    void MagicRefresh();
    void RefreshRoulletAmountText();
};
