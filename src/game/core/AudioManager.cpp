/*
 * Plays music on one source and effects on a ring of sources, so that several effects can overlap.
 * PlayEffect uses the source at `order` and then steps on, wrapping at `totalNum`, which Start
 * counts. Muting works through the active state of the child objects, and PlayEffect reads that
 * state to drop effects while they are off.
 */
#include "game/core/AudioManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/SingleInstance.hpp"

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Awake() {
    ClaimInstance(instance, *this);
}

void AudioManager::Start() {
    if (instance != this) return;
    // Counted once, so sources added later stay outside the ring unless this is updated too.
    totalNum = static_cast<int>(effectSources.size());
}

void AudioManager::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void AudioManager::VisitRefs(engine::RefVisitor& visit) {
    visit.Each(effectSources);
    visit(sound);
}

engine::AudioSource* AudioManager::SourceAt(int index) const {
    if (index < 0 || index >= static_cast<int>(effectSources.size())) return nullptr;
    return effectSources[static_cast<std::size_t>(index)].get();
}

void AudioManager::PlayEffect(EffectClips effect) {
    if (effect == EffectClips::None) return;
    engine::AudioSource* source = SourceAt(order);
    // A muted ring drops the effect and keeps its place.
    if (source == nullptr || !source->gameObject().activeInHierarchy()) return;
    const int clipIndex = static_cast<int>(effect) - 1;
    if (clipIndex < 0 || clipIndex >= static_cast<int>(effectClip.size())) return;
    source->clip = effectClip[static_cast<std::size_t>(clipIndex)];
    source->Play();
    // Only a played effect moves the ring on. With three sources the plays use 0, 1, 2 and then 0
    // again.
    ++order;
    if (order >= totalNum) order = 0;
}

void AudioManager::PlaySound(int num) {
    engine::AudioSource* music = sound.get();
    if (music == nullptr || num < 0 || num >= static_cast<int>(soundClip.size())) return;
    // The clip is set before the mute check, so a muted source already holds the latest piece.
    music->clip = soundClip[static_cast<std::size_t>(num)];
    if (SaveManager::instance != nullptr && SaveManager::instance->mute) return;
    music->gameObject().SetActive(true);
    music->Play();
}

void AudioManager::StopSound() {
    if (sound) sound->Stop();
}

void AudioManager::SoundMute(bool mute) {
    const engine::Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i)
        own.GetChild(i)->gameObject().SetActive(!mute);
}

bool AudioManager::GetMuteStatus() const {
    const engine::Transform* first = transform().GetChild(0);
    // With no child at all the answer is false, the same as muted.
    return first != nullptr && first->gameObject().activeSelf();
}

void AudioManager::SetSoundVolume(float value) {
    // The value goes to the mixer unconverted, so callers must give it in the parameter's own
    // unit.
    if (soundMixer) soundMixer->SetFloat("Sound", value);
}

void AudioManager::SetEffectVolume(float value) {
    if (soundMixer) soundMixer->SetFloat("Effect", value);
}

void AudioManager::SetEffectObjectEnable(bool isTrue) {
    for (const auto& source : effectSources) {
        if (source) source->gameObject().SetActive(isTrue);
    }
}

void AudioManager::VolumeInit() {
    if (engine::AudioSource* source = SourceAt(order)) source->volume = volume;
    if (sound) sound->volume = volume;
}

void AudioManager::StopAllEffect() {
    for (const auto& source : effectSources) {
        if (source) source->Stop();
    }
}

void AudioManager::SetToEffectSourcesNull() {
    for (const auto& source : effectSources) {
        // The clips themselves stay listed in effectClip, and PlayEffect sets one again before it
        // plays.
        if (source) source->clip.reset();
    }
}
