/*
 * Runs the fever, a timed spell in which each magic tier stands at its maximum, and fills the
 * ranking panel that pops in only meanwhile. A press goes through FeverTimeAD to FeverTime and
 * StartFeverTimer, which saves and raises the tiers; FeverCountdown then rebooks itself each real
 * second until EndFever puts the tiers back. StopFever cuts that chain short. They share the
 * record's fever flag and saved tiers, plus feverTimer and feverTick. The flag must change before
 * the spawner restarts, because the spawner reads it on starting.
 */
#include <string>

#include "engine/camera/FreeLookCamera.hpp"
#include "engine/math/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GraphicTween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/magic/MagicProgression.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kBannerSeconds = 0.5f;
// Counted from the start of the pop-in, not its end, so the banner stands for about 0.75 s (1.25 -
// 0.5) after growing.
constexpr float kBannerHide = 1.25f;
constexpr float kCameraFov = 45.0f;
constexpr float kCameraFeverFov = 55.0f;
constexpr float kCameraKickSeconds = 0.1f;
constexpr float kRankScrambleSeconds = 1.0f;
constexpr float kRankPopSeconds = 0.5f;
constexpr float kRankShowSeconds = 3.0f;

void SetText(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (label) label->SetText(text);
}

EnemySpawnPoints* Spawner() {
    return GameManager::instance != nullptr ? GameManager::instance->spawnPoints.get() : nullptr;
}

// The spawner reads the fever flag when it starts, so a restart changes its pace.
void RestartSpawner() {
    if (EnemySpawnPoints* spawner = Spawner()) {
        spawner->StopSpawn();
        spawner->StartToSpawn();
    }
}

const char* FeverCaption() {
    return Localized::Text("Fever타임", "Fever time");
}

// Splits by whole minutes and remainder: 125 gives 2 and 5.
std::string Countdown(int seconds) {
    const std::string minutes = engine::FormatInt(seconds / 60);
    const std::string rest = engine::FormatInt(seconds % 60);
    return minutes + Localized::Text("분 ", "m ") + rest + Localized::Text("초", "s");
}

// Widens the view from 45 to 55 in 0.1 s, then chains the way back on completion. Each step checks
// the captured camera again, since it may be destroyed while a tween runs.
void KickCamera() {
    const Player* mage = Player::instance;
    if (mage == nullptr || !mage->freeLookCamera) return;
    const engine::Ref<engine::FreeLookCamera> camera = mage->freeLookCamera;
    engine::Tween::Number(kCameraFov, kCameraFeverFov, kCameraKickSeconds, [camera](float value) {
        if (camera) camera->lens.fieldOfView = value;
    }).OnComplete([camera] {
        engine::Tween::Number(kCameraFeverFov, kCameraFov, kCameraKickSeconds, [camera](float value) {
            if (camera) camera->lens.fieldOfView = value;
        });
    });
}

}  // namespace

// The fever check guards the saved tiers: a second start during a fever would save the raised
// tiers over the real ones.
void UIManager::FeverTimeAD() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr || record->fever) return;
    ++record->rewardPlay;
    record->AnalyticsEvent("reward_fevertime");
    FeverTime();
}

void UIManager::FeverTime() {
    ShowComboRecord();
    SetText(killcountParentText, "Combo");
    SetText(killCountText, "0");
    StartFeverTimer();
    if (showFeverTimeText) {
        const engine::Ref<engine::Transform> banner(showFeverTimeText->transform());
        // An older scale tween on the banner would fight the reset to zero and the new pop-in.
        engine::Tween::KillAll(banner);
        banner->SetLocalScale(engine::Vector3(0.0f));
        showFeverTimeText->SetActive(true);
        engine::Tween::Scale(banner, 1.0f, kBannerSeconds).SetEase(engine::Ease::OutElastic).SetRealTime();
        engine::Tween::DelayedCall(kBannerHide, [banner = showFeverTimeText] { ShowObject(banner, false); })
            .SetRealTime();
    }
    KickCamera();
}

void UIManager::ShowComboRecord() {
    if (SaveManager::instance != nullptr) SetText(comboRecordText, engine::FormatInt(SaveManager::instance->comboRecord));
}

void UIManager::SetFeverButton(bool clickable) {
    if (!buttonFever) return;
    if (engine::Button* button = buttonFever->GetComponent<engine::Button>()) button->interactable = clickable;
}

void UIManager::StartFeverTimer() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    // Drops a tick still pending from before, so two countdown chains never shorten one fever.
    engine::Tween::Kill(feverTick);
    feverTimer = feverSeconds;
    SetFeverButton(false);
    record->fever = true;
    RestartSpawner();
    if (AudioManager::instance != nullptr) AudioManager::instance->PlaySound(static_cast<int>(AudioManager::SoundClips::Fever));
    // Save first, then raise: a tier of 1 is stored as 1, set to kMaxTier, and written back as 1
    // by EndFever.
    for (int element = 0; element < MagicProgress::kElements; ++element) {
        MagicProgress::SavedTier(*record, element) = MagicProgress::Tier(*record, element);
        MagicProgress::Tier(*record, element) = MagicProgress::kMaxTier;
    }
    MagicRefresh();
    SetText(feverAdText, "");
    FeverCountdown();
}

// One tick a real second: the label shows the seconds left, from 2m 59s down to 0m 0s, and a second after
// the last one the fever ends.
void UIManager::FeverCountdown() {
    // With 180 s the first call shows 179 at once, the call at 179 s shows 0, and the one at 180 s
    // lands here, so the fever lasts its full length.
    if (feverTimer <= 0) {
        EndFever();
        return;
    }
    --feverTimer;
    SetText(feverAdText, Countdown(feverTimer));
    const engine::Ref<UIManager> self(this);
    feverTick = engine::Tween::DelayedCall(1.0f, [self] {
                    if (self) self->FeverCountdown();
                }).SetRealTime();
}

void UIManager::EndFever() {
    SaveManager* record = SaveManager::instance;
    feverTick = {};
    SetText(feverAdText, "");
    SetText(feverText, FeverCaption());
    SetFeverButton(true);
    // The saved tiers count only while the flag is set; copying them at another time would
    // overwrite current tiers with old ones.
    if (record != nullptr && record->fever) {
        for (int element = 0; element < MagicProgress::kElements; ++element)
            MagicProgress::Tier(*record, element) = MagicProgress::SavedTier(*record, element);
        record->fever = false;
    }
    RestartSpawner();
    MagicRefresh();
    if (EnemySpawnPoints* spawner = Spawner()) spawner->ReloadMusic();
    SetText(killcountParentText, "Bonus");
    RefreshKillCount();
}

// Killing the tick comes first, so EndFever cannot run later and restore tiers from the ended
// fever.
void UIManager::StopFever() {
    engine::Tween::Kill(feverTick);
    feverTick = {};
    feverTimer = 0;
    if (SaveManager::instance != nullptr) SaveManager::instance->fever = false;
    SetText(feverText, FeverCaption());
    SetText(killcountParentText, "Bonus");
    RefreshKillCount();
    SetFeverButton(true);
    ShowComboRecord();
    SetText(feverAdText, "");
}

// The labels are written on every call, fever or not; only the panel's pop-in depends on the flag.
void UIManager::SeeRanking(const std::string& str, const std::string& nextrank) {
    SetText(rankingText, str);
    if (showRanktext) {
        engine::Tween::KillAll(showRanktext);
        engine::GraphicTween::Text(showRanktext, str, kRankScrambleSeconds, engine::ScrambleMode::Numerals);
    }
    // A next rank of "-" means nobody stands above the player.
    SetText(nextRankText, nextrank == "-" ? std::string("You are Number One!!") : "Next Rank Record - " + nextrank);
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr || !record->fever || !comboRanking) return;
    const engine::Ref<engine::Transform> panel = comboRanking;
    engine::Tween::KillAll(panel);
    engine::Tween::ScaleY(panel, 1.0f, kRankPopSeconds).SetEase(engine::Ease::OutBack).SetRealTime();
    // Hides the panel by flattening its height alone; it stays active and keeps its width, so the
    // next ScaleY can raise it again.
    engine::Tween::DelayedCall(kRankShowSeconds, [panel] {
        if (!panel) return;
        engine::Vector3 scale = panel->localScale();
        scale.y = 0.0f;
        panel->SetLocalScale(scale);
    }).SetRealTime();
}
