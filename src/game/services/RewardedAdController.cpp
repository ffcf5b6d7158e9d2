/*
 * Carries a reward request from the button to the grant. ShowRewardFor records the controller and
 * kind as the pending show in GameServices, then starts the advert; the listener added in OnEnable
 * brings the outcome to OnAdvert, which takes that record back and calls the subclass's Grant.
 * GrantPotions and ShowTreasureHint are the building blocks for Grant.
 */
#include "game/services/RewardedAdController.hpp"

#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"

namespace {

constexpr int kAdvertPotions = 10;
constexpr int kBards = 4;

GameServices& Services(const engine::Component& component) {
    return GameServices::Of(component.gameObject().world());
}

}  // namespace

void RewardedAdController::Awake() {
    GameServices& services = Services(*this);
    platform::AdService& ads = services.ads();
    // The service is shared through GameServices, so a controller that wakes later must not
    // initialize it again.
    if (!ads.IsInitialized()) ads.Initialize(services.settings().adGameId, services.settings().adTestMode);
}

void RewardedAdController::Start() {
    platform::AdService& ads = Services(*this).ads();
    if (!ads.IsReady()) ads.Load();
}

void RewardedAdController::OnEnable() {
    // The listener holds a Ref instead of a bare this, so an event that comes after the controller
    // is gone does nothing.
    const engine::Ref<RewardedAdController> self(*this);
    listener_ = Services(*this).ads().AddListener([self](const platform::AdEvent& event) {
        if (self) self->OnAdvert(event);
    });
}

void RewardedAdController::OnDisable() {
    Services(*this).ads().RemoveListener(listener_);
    listener_ = 0;
}

bool RewardedAdController::ShowRewardFor(int kind) {
    GameServices& services = Services(*this);
    platform::AdService& ads = services.ads();
    // The show under way keeps the reward of the request that made it.
    if (services.AdShowPending()) return false;
    if (ads.IsReady()) {
        // The record comes before Show, so an outcome reported during the call already finds its
        // request.
        services.BeginAdShow(*this, kind);
        ads.Show();
        return true;
    }
    if (ads.IsReady(GameServices::kFallbackAdNetwork, "")) {
        services.BeginAdShow(*this, kind);
        ads.Show(GameServices::kFallbackAdNetwork, "");
        return true;
    }
    // Asking for a load here gives the retry that the alert suggests a chance to succeed.
    ads.Load();
    services.device().ShowAlert(Localized::Text("광고 준비중", "No ads available"),
                                Localized::Text("리워드 광고를 불러오는 중입니다. 잠시후 다시 시도해 주세요.",
                                                "Waiting for new ads. Please retry after a while"));
    return false;
}

void RewardedAdController::OnAdvert(const platform::AdEvent& event) {
    GameServices& services = Services(*this);
    // Taken before the outcome is looked at, so a skipped show is cleared as well and does not
    // block the next request. An empty result means that the event is not for this controller.
    const auto kind = services.TakeAdOutcome(*this);
    if (!kind) return;
    if (event.outcome == platform::AdOutcome::Skipped) {
        services.device().ShowAlert("No Reward", "Ad Skip");
        services.ads().Load();
        return;
    }
    services.ads().Load();
    Grant(*kind);
}

void RewardedAdController::GrantPotions(bool withSound) {
    SaveManager* save = SaveManager::instance;
    // Without a save there is no count to raise, so the sound and the label are left alone too.
    if (save == nullptr) return;
    if (withSound && AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::Heal);
    // The count is read back from disk: it stops at the top instead of wrapping.
    save->hpPotion = save->hpPotion > std::numeric_limits<int>::max() - kAdvertPotions ? std::numeric_limits<int>::max()
                                                                                         : save->hpPotion + kAdvertPotions;
    if (UIManager::instance != nullptr) UIManager::instance->RefreshPotionText();
    save->Save();
}

int RewardedAdController::ShowTreasureHint(int kind) {
    // Kind 8 gives bard 3; the potion kind 5 gives 0 and is turned away by the range test, which
    // also keeps the array index within 0 to 3.
    const int bard = kind - kFirstBard + 1;
    if (bard < 1 || bard > kBards) return 0;
    const engine::Ref<engine::GameObject> cameras[kBards] = {treasureCam1, treasureCam2, treasureCam3, treasureCam4};
    // An unset camera does not fail the hint: the bard's number is still returned, and the caller
    // goes on with its follow-up.
    if (engine::GameObject* camera = cameras[bard - 1].get()) camera->SetActive(true);
    return bard;
}

void RewardedAdController::VisitRefs(engine::RefVisitor& visit) {
    visit(treasureCam1);
    visit(treasureCam2);
    visit(treasureCam3);
    visit(treasureCam4);
}
