#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "platform/AdService.hpp"

// What both advert controllers do alike: ask the advert service for a rewarded advert (the default
// network, else the fallback network), tell the player when none is ready, and hear the outcome of
// the show they asked for. A show is bound to the request that made it: a second request while one
// shows is refused, and only the outcome of this controller's own show reaches Grant, once.
class RewardedAdController : public engine::Component {
public:
    // Shows an advert for the reward `kind`, or says that none is ready and asks for one to load.
    // False when nothing was shown.
    bool ShowRewardFor(int kind);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The cameras that show treasure boxes 1 to 4, the bards' hints.
    engine::Ref<engine::GameObject> treasureCam1;
    engine::Ref<engine::GameObject> treasureCam2;
    engine::Ref<engine::GameObject> treasureCam3;
    engine::Ref<engine::GameObject> treasureCam4;

    void VisitRefs(engine::RefVisitor& visit) override;

protected:
    // The reward kinds both controllers share, by value: ten potions, then bards 1 to 4.
    static constexpr int kPotion = 5;
    static constexpr int kFirstBard = 6;

    // The reward of a show watched to the end.
    virtual void Grant(int kind) = 0;

    // Ten potions, the label and the record; the heal sound when asked.
    static void GrantPotions(bool withSound);
    // The hint of the bard whose reward is `kind`: that treasure box's camera switched on. Its number
    // (1 to 4), or 0 for a kind that is no bard's.
    int ShowTreasureHint(int kind);

private:
    void OnAdvert(const platform::AdEvent& event);

    int listener_ = 0;
};

// The operations both controllers have alike, over a controller's own kind of pending reward.
template <class AdType>
class RewardedAdOperations : public RewardedAdController {
public:
    // The reward kind of the next ShowRewardAD; a show keeps the kind it was asked with.
    AdType adType = AdType::Potion;

    void ShowRewardAD() { ShowRewardFor(static_cast<int>(adType)); }
    // The accept buttons of the four bards' offers.
    void Poet1() { AskFor(AdType::Poet1); }
    void Poet2() { AskFor(AdType::Poet2); }
    void Poet3() { AskFor(AdType::Poet3); }
    void Poet4() { AskFor(AdType::Poet4); }

private:
    void AskFor(AdType kind) {
        adType = kind;
        ShowRewardAD();
    }
};
