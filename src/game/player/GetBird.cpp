#include "game/player/GetBird.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/PopIn.hpp"
#include "game/core/ui/UIManager.hpp"

namespace {

constexpr float kButtonPopSeconds = 0.25f;
constexpr float kHintDelay = 3.0f;  // real seconds
constexpr float kClearDelay = 6.0f;

void PlayEffect(AudioManager::EffectClips clip) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(clip);
}

void ShowDesc(const char* text) {
    if (UIManager::instance != nullptr && UIManager::instance->descText) UIManager::instance->descText->SetText(text);
}

}  // namespace

// The bat lord's event flag is stored with the bird it grants, in one save: no record holds one without the
// other, so the bird cannot be lost to a quit during the timeline.
void GetBird::OnDisable() {
    if (SaveManager* record = SaveManager::instance) {
        record->canFly = true;
        record->eventEgg = true;
        record->Save();
    }

    if (UIManager::instance != nullptr) PopIn(UIManager::instance->flyButton, kButtonPopSeconds);
    PlayEffect(AudioManager::EffectClips::Buy);
    ShowDesc(Localized::Text("새가 동료가 되었다.", "The bird join the party.", "鳥が仲間になった。"));

    engine::Tween::DelayedCall(kHintDelay, [] {
        PlayEffect(AudioManager::EffectClips::Select);
        ShowDesc(Localized::Text("아이콘을 눌려서 새를 탈수 있습니다.", "Click icon to ride the bird.",
                                 "アイコンをクリックして鳥に乗ることができます。"));
    }).SetRealTime();
    engine::Tween::DelayedCall(kClearDelay, [] { ShowDesc(""); }).SetRealTime();
}
