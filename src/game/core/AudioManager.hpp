#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

// Music by territory, fever and flight, and a ring of effect sources. Every source sits on a child object
// of this one; muting switches those children off.
class AudioManager final : public engine::Behaviour<AudioManager> {
public:
    enum class SoundClips { Human = 0, Elf = 1, Orc = 2, Dark = 3, Fever = 4, Fly = 5 };
    enum class EffectClips {
        None = 0,
        projectileHit = 1,
        projectileFlash = 2,
        Nuke = 3,
        BossDie = 4,
        InCorrect = 5,
        Heal = 6,
        SpinSound = 7,
        Buy = 8,
        Select = 9,
        Revival = 10,
        ReleaseMagic = 11,
    };

    static AudioManager* instance;
    std::shared_ptr<engine::AudioMixer> soundMixer;  // parameters "Sound" and "Effect"
    std::vector<engine::Ref<engine::AudioSource>> effectSources;
    engine::Ref<engine::AudioSource> sound;
    std::vector<std::shared_ptr<const engine::AudioClip>> effectClip;  // effect e plays entry e - 1
    std::vector<std::shared_ptr<const engine::AudioClip>> soundClip;   // indexed by SoundClips
    float volume = 1.0f;
    int order = 0;
    int totalNum = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // One effect on the next source of the ring, cutting short what that source played.
    void PlayEffect(EffectClips effect);
    void PlaySound(int num);
    void StopSound();
    void SoundMute(bool mute);
    // True while the sound is on (the first source's object is active).
    bool GetMuteStatus() const;
    void SetSoundVolume(float value);
    void SetEffectVolume(float value);
    void SetEffectObjectEnable(bool isTrue);
    void VolumeInit();
    void StopAllEffect();
    void SetToEffectSourcesNull();

private:
    engine::AudioSource* SourceAt(int index) const;
};
