/*
 * Counts down the fever combo's clock and pays for the combo when it runs out. Update drives
 * comboTime, ScoreCombo closes the combo and stores the result, and RewardCombo picks one banner
 * and one reward by kill count. A new record pays its own bonus through NewRecordBonus, on top of
 * the band's reward. Parts of the rewards wait comboRewardDelay real seconds, so those steps look
 * up the mage and the HUD again when they run.
 */
#include <string>

#include "engine/core/Time.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicProgression.hpp"
#include "game/player/Player.hpp"
#include "game/services/GetRankingRealTime.hpp"

namespace {

// One below kScoredFrom: a record of exactly 10 kills earns the record bonus but no banner or band
// reward.
constexpr int kRecordBonusFrom = 10;
// Each value from here to kMasterFrom is the lowest count of its band, which ends just below the
// next one: 31 to 50 heals, 51 to 70 raises the maximum.
constexpr int kScoredFrom = 11;  // bands by kills when the combo clock runs out
constexpr int kHealFrom = 31;
constexpr int kAddHpFrom = 51;
constexpr int kRouletteFrom = 71;
constexpr int kShurikenFrom = 91;
constexpr int kMasterFrom = 101;
constexpr int kAddedHpPerCombo = 10;
constexpr int kBaseHp = 100;

void FloatingText(std::string_view text) {
    const Player* mage = Player::instance;
    if (ObjectPooler::instance == nullptr || mage == nullptr) return;
    // The text appears at the mage's first child, or at the mage's own position when there is no
    // such child.
    const engine::Transform* anchor = mage->transform().GetChild(0);
    const engine::Vector3 at = anchor != nullptr ? anchor->position() : mage->transform().position();
    ObjectPooler::instance->DamageText("DamageText", at, text, engine::Color::yellow);
}

void PopBanner(const engine::Ref<engine::Transform>& banner, float scale, float seconds) {
    if (!banner) return;
    // A tween left from an earlier combo would keep writing the scale and fight the new pop.
    engine::Tween::KillAll(banner);
    banner->SetLocalScale(engine::Vector3(scale));
    banner->gameObject().SetActive(true);
    engine::Tween::Scale(banner, 1.0f, seconds).SetEase(engine::Ease::OutElastic).SetRealTime();
}

void HideBanner(const engine::Ref<engine::Transform>& banner) {
    if (banner) banner->gameObject().SetActive(false);
}

void ShowKillLabel(std::string_view text) {
    UIManager* hud = UIManager::instance;
    if (hud != nullptr && hud->killCountText) hud->killCountText->SetText(text);
}

}  // namespace

void SaveManager::Update() {
    // Outside fever the clock stands still and an open combo is not scored.
    if (!fever) return;
    comboTime -= engine::Time::deltaTime();
    if (comboTime >= 0.0f) return;
    ScoreCombo();
}

// The combo clock ran out. The record and the rewards are stored at once: a quit right after a combo keeps
// them.
void SaveManager::ScoreCombo() {
    // comboTime stays below zero after the combo is scored, so Update calls this each frame until
    // the next fever kill restarts the clock. The zeroed counter turns those calls away, which
    // keeps a combo from being paid twice.
    if (comboKill <= 0) return;
    const int kills = comboKill;
    if (kills > comboRecord) {
        comboRecord = kills;
        if (UIManager* hud = UIManager::instance) hud->ShowComboRecord();
        if (kills >= kRecordBonusFrom) {
            // The manager may be gone when the delay ends, so the step holds a Ref and tests it
            // first.
            const engine::Ref<SaveManager> self(this);
            engine::Tween::DelayedCall(comboRewardDelay, [self] {
                if (self) self->NewRecordBonus();
            }).SetRealTime();
        }
    }
    if (kills >= kScoredFrom) RewardCombo(kills);
    comboKill = 0;
    ShowKillLabel("0");
    // Comes after RewardCombo so that added health and raised tiers are in the stored record. The
    // shuriken and the record bonus are granted later and save for themselves.
    Save();
}

void SaveManager::RewardCombo(int kills) {
    engine::Ref<engine::Transform> banner = goodText;
    if (kills >= kMasterFrom) {
        banner = amazingText;
    } else if (kills >= kRouletteFrom) {
        // 91 to 100 kills also show this banner; only the reward chain below tells the shuriken
        // band apart.
        banner = fantasticText;
    } else if (kills >= kAddHpFrom) {
        banner = excellentText;
    } else if (kills >= kHealFrom) {
        banner = greatText;
    }
    PopBanner(banner, comboBannerScale, comboBannerSeconds);
    rankingUpload.Invoke();
    if (GetRankingRealTime* ranking = rankingRealTime.get()) ranking->UploadRankingData();

    const engine::Ref<SaveManager> self(this);
    // The raw this is only used while RewardCombo is still running, to read the delay. Steps that
    // touch the manager later carry self instead.
    auto later = [this](auto step) { engine::Tween::DelayedCall(comboRewardDelay, std::move(step)).SetRealTime(); };
    // Tested from the lowest band up, so each branch needs only its upper bound: 45 kills fail
    // this test, pass the next and heal.
    if (kills < kHealFrom) {
        later([banner] { HideBanner(banner); });
    } else if (kills < kAddHpFrom) {
        FloatingText("Heal");
        // To the maximum the mage can have, as a revival heals; a dead mage is not healed back to its feet.
        later([self, banner] {
            HideBanner(banner);
            Player* mage = Player::instance;
            if (!self || mage == nullptr || !mage->isAlive) return;
            // Reads addedHp when the step runs, not when the combo ended: with 20 added points the
            // mage goes to 120.
            mage->currentHp = static_cast<float>(self->addedHp + kBaseHp);
            if (UIManager::instance != nullptr) UIManager::instance->RefreshHP();
            ShowObject(mage->healEffect, true);
            if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::Heal);
        });
    } else if (kills < kRouletteFrom) {
        // The bonus counts at once; only hiding the banner and the Revival call wait for the
        // delay.
        addedHp += kAddedHpPerCombo;
        if (Player::instance != nullptr) Player::instance->RefreshFullHP();
        FloatingText("Add Full HP");
        later([banner] {
            HideBanner(banner);
            if (Player::instance != nullptr) Player::instance->Revival();
        });
    } else if (kills < kShurikenFrom) {
        FloatingText("Bonus Roullet");
        later([banner] {
            HideBanner(banner);
            UIManager* hud = UIManager::instance;
            // Without a roulette panel nothing would ever run the clock again.
            if (hud == nullptr || !hud->roullet) return;
            engine::Time::SetTimeScale(0.0f);
            hud->ShowRoullet(false);
        });
    } else if (kills < kMasterFrom) {
        FloatingText("Get Shuriken");
        later([self, banner] {
            HideBanner(banner);
            if (!self) return;
            // The raised count also picks the holder's child, which AddShuriken wraps by the
            // number of children: going from 4 to 5 with four children gives child 1.
            ++self->shurikenAmount;
            self->AddShuriken(self->shurikenAmount);
            self->Save();
        });
    } else {
        for (int element = 0; element < MagicProgress::kElements; ++element) {
            MagicProgress::Tier(*this, element) = MagicProgress::kMaxTier;
            MagicProgress::SavedTier(*this, element) = MagicProgress::kMaxTier;
        }
        UIManager* hud = UIManager::instance;
        if (hud != nullptr) {
            hud->MagicRefresh();
            hud->ShowDescText(Localized::Text("고급마도사가 되었다.", "Become Great Mage!!!"), greatMageMessageSeconds);
        }
        later([banner] {
            FloatingText("Magic Master");
            HideBanner(banner);
        });
    }
}

// Runs comboRewardDelay after ScoreCombo has already saved, so it needs its own Save to keep the
// missile.
void SaveManager::NewRecordBonus() {
    FloatingText("New Record");
    if (UIManager* hud = UIManager::instance) {
        hud->ShowDescText(Localized::Text("기록갱신 보너스 : 유도탄", "New Record bonus : Guided Missile",
                                          "記録更新ボーナス : 誘導ミサイル"),
                          newRecordMessageSeconds);
    }
    FloatingText(Localized::Text("유도탄", "Guided Missile"));
    guideMissile = true;
    guideMissileAmount = guideMissileAmount + 1;
    Save();
}
