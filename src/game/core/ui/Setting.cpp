/*
 * Shows and flips the player options held in the SaveManager singleton, and runs the share reward.
 * A toggle changes the record, applies the effect where there is one, rewrites the labels and then
 * saves, so the labels are read from the new state. Share draws presentNumber, and GivePresent,
 * run later by a real-time delayed call, reads it back to choose the reward. The record's
 * getShareBonus flag limits the grant and also decides whether the gift box is shown. Without a
 * SaveManager the toggles do nothing.
 */
#include "game/core/ui/Setting.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicSlot.hpp"
#include "game/player/Player.hpp"

namespace {

void SetText(const engine::Ref<engine::Text>& label, const char* text) {
    if (label) label->SetText(text);
}

// GetMuteStatus is taken as true while the sound is on, the reverse of what its name suggests, and
// SoundMute relies on the same reading. Without an AudioManager the sound counts as off.
bool SoundOn() {
    return AudioManager::instance != nullptr && AudioManager::instance->GetMuteStatus();
}

void PlayEffect(AudioManager::EffectClips clip) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(clip);
}

}  // namespace

void Setting::VisitRefs(engine::RefVisitor& visit) {
    visit(soundText);
    visit(autoMagicText);
    visit(autoPotionText);
    visit(seeAniText);
    visit(seeBossAniText);
    visit(sharePrensent);
    visit(presentBox);
}

// The gift box shows while the share bonus is still untaken; with no record it is hidden.
void Setting::OnEnable() {
    WriteLabels(false);
    const SaveManager* record = SaveManager::instance;
    ShowObject(presentBox, record != nullptr && !record->getShareBonus);
}

// Closing the settings runs the game again, unless another pausing panel is still open.
void Setting::OnDisable() {
    if (UIManager::instance != nullptr) UIManager::instance->ResumeClock();
}

void Setting::OnApplicationQuit() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    // Each event carries its number after a colon: a phase of 7 is sent as gamequit_stage:7.
    record->AnalyticsEvent("total_rewardplay:" + std::to_string(record->rewardPlay));
    record->AnalyticsEvent("total_interstitial:" + std::to_string(record->institialPlay));
    record->AnalyticsEvent("gamequit_stage:" + std::to_string(record->phase));
}

// English writes the auto-potion label on two lines after a toggle, on one when the panel opens.
void Setting::WriteLabels(bool afterToggle) {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    SetText(soundText, SoundOn() ? Localized::Text("소리 On", "Sound On", "Sound On")
                                 : Localized::Text("소리 Off", "Sound Off", "Sound Off"));
    SetText(autoMagicText, record->autoMagic ? Localized::Text("마법 자동 사용", "魔法自動使用", "魔法自動使用")
                                             : Localized::Text("마법 직접 사용", "魔法直接使用", "魔法直接使用"));
    if (record->autoPotion) {
        SetText(autoPotionText, Localized::Text("포션 자동 사용",
                                                afterToggle ? "Use potion\nautomatically" : "Use potion automatically",
                                                "ポーション自動使用"));
    } else {
        SetText(autoPotionText, Localized::Text("포션 직접 사용", afterToggle ? "Use potion\nmanually" : "Use potion manually",
                                                "ポーション直接使用"));
    }
    SetText(seeAniText, record->seeSkillAction
                            ? Localized::Text("마법 사용 영상 보기", "Watch skill animation", "魔法使用画像を表示")
                            : Localized::Text("마법 사용 영상 안보기", "Doesn't watch skill animation",
                                              "魔法使用画像を表示しない"));
    SetText(seeBossAniText, record->bossAni
                                ? Localized::Text("보스 등장 영상 보기", "Watch boss animation", "ボス登場映像を見る")
                                : Localized::Text("보스 등장 영상 안보기", "Doesn't watch boss animation",
                                                  "ボス登場映像を見ない"));
}

// The new mute value is the current on state, so a sound that is on gives mute true. WriteLabels
// has to follow the AudioManager call, because the sound label asks the AudioManager and not the
// record.
void Setting::SoundMute() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    const bool mute = SoundOn();
    record->mute = mute;
    if (AudioManager::instance != nullptr) AudioManager::instance->SoundMute(mute);
    WriteLabels(true);
    record->Save();
}

// Does not go through Flip, because the magic slots have to start or stop together with the flag.
void Setting::AutoMagic() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    record->autoMagic = !record->autoMagic;
    if (const UIManager* hud = UIManager::instance) {
        for (const engine::Ref<MagicSlot>& slot : hud->slots) {
            if (!slot) continue;
            if (record->autoMagic) {
                slot->StartAutoMagic();
            } else {
                slot->StopAutoMagic();
            }
        }
    }
    WriteLabels(true);
    record->Save();
}

void Setting::AutoPotion() {
    Flip(&SaveManager::autoPotion);
}

void Setting::SeeMagicAni() {
    Flip(&SaveManager::seeSkillAction);
}

void Setting::SeeBossAni() {
    Flip(&SaveManager::bossAni);
}

// Serves the toggles that need nothing beyond the stored flag. The member pointer picks the field,
// for example &SaveManager::bossAni for SeeBossAni.
void Setting::Flip(bool SaveManager::*flag) {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    record->*flag = !(record->*flag);
    WriteLabels(true);
    record->Save();
}

void Setting::Share() {
    engine::World& world = gameObject().world();
    presentNumber = world.random().Range(0, kPresents);
    GameServices::Of(world).device().Share("", storeLink);
    // Real time keeps the delay running while the game clock stands. The callback holds a Ref and
    // tests it, since this component can be destroyed before the delay ends.
    engine::Tween::DelayedCall(presentDelay, [self = engine::Ref<Setting>(this)] {
        if (self) self->GivePresent();
    }).SetRealTime();
}

// The bonus is tested here and not in Share, so two shares within the delay still grant one
// present: the first callback sets the flag and the second returns.
void Setting::GivePresent() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr || record->getShareBonus) return;
    // The clamp makes the cast land on one of the three enumerators: a number of 3 would become 2,
    // PowerUp.
    switch (static_cast<Present>(std::clamp(presentNumber, 0, kPresents - 1))) {
        case Present::Shuriken:
            if (record->shurikenAmount < SaveManager::kMaxShurikens) {
                // The postfix increment hands AddShuriken the amount from before: with 2 in the
                // record, it receives 2 while the record already holds 3.
                const int before = record->shurikenAmount++;
                record->AddShuriken(before);
            }
            break;
        case Present::Heart:
            record->AddBonusHp(heartPresentHp);
            break;
        case Present::PowerUp:
            record->PowerUp();
            break;
    }
    record->getShareBonus = true;
    ShowObject(presentBox, false);
    if (sharePrensent) {
        const engine::Ref<engine::Transform> card(sharePrensent->transform());
        engine::Tween::KillAll(card);
        // The scale is zeroed before the card is activated, so it does not appear at full size
        // first. Older tweens are ended before that, or they could go on changing the scale.
        card->SetLocalScale(engine::Vector3(0.0f));
        PlayEffect(AudioManager::EffectClips::Heal);
        sharePrensent->SetActive(true);
        engine::Tween::Scale(card, 1.0f, presentPopSeconds).SetRealTime();
    }
}

void Setting::GameQuit() {
    // Saved before Quit is called, so the record is written while the program still runs.
    if (SaveManager::instance != nullptr) SaveManager::instance->Save();
    GameServices::Of(gameObject().world()).device().Quit();
}
