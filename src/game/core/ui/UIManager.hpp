#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/magic/MagicSlot.hpp"

// The HUD and menu controller. Not built yet: the panels, banners, the message line, the fever and
// ranking widgets and every button; what is here is what the progress record switches and refreshes.
class UIManager final : public engine::Behaviour<UIManager> {
public:
    static UIManager* instance;
    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::Image> hpBar2;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::Text> killCountText;
    engine::Ref<engine::GameObject> buttonTuto;
    std::vector<engine::Ref<engine::GameObject>> disableTuto;
    engine::Ref<engine::GameObject> useMagic;
    engine::Ref<engine::Text> roulletAmountText;
    engine::Ref<engine::Text> feverAdText;
    engine::Ref<engine::Text> autoMoveText;
    engine::Ref<engine::GameObject> rideButton;
    engine::Ref<engine::GameObject> flyButton;
    engine::Ref<engine::Image> teleport;
    engine::Ref<engine::GameObject> dailyRewardObject;
    // The one message line any component may write; the writer schedules its own clear.
    engine::Ref<engine::Text> descText;
    // The argument of the last ShowRoullet.
    bool showRoulletAd = false;
    // The death panel, shown by the mage 2 s after it dies, and the settings panel its back key toggles.
    engine::Ref<engine::GameObject> dieInfo;
    engine::Ref<engine::Transform> setting;
    // The five magic slots, and the tier-3 banner: the name and, on the banner's object, the description.
    std::vector<engine::Ref<MagicSlot>> slots;
    engine::Ref<engine::Text> magicNameText;
    engine::Ref<engine::Text> magicDescText;
    // The magic-card panel the kill counter pops in; its cards fill themselves when shown.
    engine::Ref<engine::Transform> selectMagic;

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    void RefreshHP();
    // The wallet: the run's gold and the lasting gold together.
    void RefreshGold();
    // Kills left to the next magic card.
    void RefreshKillCount();
    // Every slot redraws its icon for its tier.
    void MagicRefresh();
    void RefreshRoulletAmountText();
    // Seams the boss-death sequence calls: the clear banner, and the reward roulette.
    void ShowBossClearText();
    void ShowRoullet(bool isRoulletADActive);
    void RefreshPotionText();
    void RefreshCrystal();
    // The mage calls it when auto-move has brought it to the boss.
    void StopAutoMove();
};
