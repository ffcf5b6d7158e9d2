#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/common/ActiveList.hpp"
#include "engine/common/NeverCopied.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Plays clips on its object. Headless: playback is a position in real time, no output. A source on an
// inactive object, or a disabled one, is silent and stopped and refuses to play.
class AudioSource final : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip(std::move(clip)) {}

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;         // still plays, silently
    bool playOnAwake = false;  // plays `clip` each time the source is switched on

    // Restarts `clip` from the beginning.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays a clip once over whatever plays, leaving `clip` as it is.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot);

    bool isPlaying() const { return playback_.playing || playback_.oneShotRemaining > 0.0f; }
    float time() const { return playback_.time; }  // position in `clip`, seconds

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    friend class ActiveList<AudioSource>;

    // Moves playback on by this frame's real time; a sound started this frame first moves next frame.
    void Advance(float realSeconds, std::int64_t frame);

    struct PlaybackState {
        bool playing = false;
        float time = 0.0f;
        float oneShotRemaining = 0.0f;  // until the longest one-shot ends
        std::int64_t playFrame = -1;
        std::int64_t oneShotFrame = -1;
    };
    // Playback is never copied: a clone (or a spare filled from a source) starts silent.
    using Playback = NeverCopied<PlaybackState>;

    Playback playback_;
    ActiveSlot activeSlot_;
};

}  // namespace engine
