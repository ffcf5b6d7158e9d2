#include "game/core/story/ShowDescText.hpp"

#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/ui/UIManager.hpp"

// An older pending clear may blank a newer note early, as with every writer of the line.
void ShowDescText::OnDisable() {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::Buy);
    engine::Tween::DelayedCall(delay, [self = engine::Ref<ShowDescText>(this)] {
        if (!self || UIManager::instance == nullptr) return;
        UIManager::instance->ShowDescText(Localized::Text(self->kor.c_str(), self->eng.c_str(), self->jap.c_str()),
                                          self->showFor);
    }).SetRealTime();
}
