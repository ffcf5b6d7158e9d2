/*
 * Starts, advances and stops a source's playback position. Starting a sound lists the source with
 * the AudioSystem, which then calls Advance each frame until nothing is left to play. The main
 * clip and the one-shots are timed separately, and each carries the frame it started in.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"

namespace engine {

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    World& world = gameObject().world();
    playback_.playing = true;
    playback_.time = 0.0f;
    playback_.playFrame = world.clock().frameCount;
    AudioSystem& system = world.System<AudioSystem>();
    system.Add(*this);
    system.Record(*this, clip, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot) {
    if (!oneShot || !isActiveAndEnabled()) return;
    World& world = gameObject().world();
    // Overlapping one-shots share one countdown: with 0.5 s left, a 2 s clip raises it to 2, while
    // a 0.2 s clip leaves it alone.
    playback_.oneShotRemaining = std::max(playback_.oneShotRemaining, oneShot->length());
    playback_.oneShotFrame = world.clock().frameCount;
    AudioSystem& system = world.System<AudioSystem>();
    system.Add(*this);
    system.Record(*this, std::move(oneShot), true);
}

void AudioSource::Stop() {
    playback_.playing = false;
    playback_.time = 0.0f;
    playback_.oneShotRemaining = 0.0f;
    if (!activeSlot_.listed()) return;  // listed only once played, so it has an object
    if (AudioSystem* system = gameObject().world().FindSystem<AudioSystem>()) system->Remove(*this);
}

void AudioSource::Advance(float realSeconds, std::int64_t frame) {
    Playback& at = playback_;
    if (at.oneShotFrame != frame) at.oneShotRemaining = std::max(0.0f, at.oneShotRemaining - realSeconds);
    if (!at.playing || at.playFrame == frame) return;
    // A clip taken away during play counts as length 0, so a non-looping source stops at its next
    // advance.
    const float length = clip ? clip->length() : 0.0f;
    at.time += realSeconds;
    if (at.time < length) return;
    if (!loop) {
        at.playing = false;
        at.time = 0.0f;
    } else {
        // Keeps the overshoot so the loop stays in time: 2.2 s into a 2 s clip continues at about
        // 0.2.
        at.time = length > 0.0f ? std::fmod(at.time, length) : 0.0f;  // an empty looping clip stays at its start
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
