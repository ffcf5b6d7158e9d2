/*
 * Moves listed sources on once per frame and drops those that have finished. Separately, it logs
 * each started sound in a ring addressed by a running total, so neither adding nor clearing shifts
 * any entry.
 */
#include "engine/audio/AudioSystem.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

// record() returns a reference, so the empty result needs an object that outlives the call.
const AudioPlayRecord kNoRecord;

}  // namespace

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Camera) return;
    playing_.Compact();
    const Clock& clock = world_.clock();
    for (std::size_t i = 0; i < playing_.size(); ++i) {
        AudioSource* source = playing_.At(i);
        if (source == nullptr) continue;
        source->Advance(clock.unscaledDeltaTime, clock.frameCount);
        if (!source->isPlaying()) playing_.Remove(*source);
    }
}

void AudioSystem::Shutdown() {
    playing_.Clear();
}

void AudioSystem::Record(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot) {
    // Once the ring is full this overwrites the oldest play: the 257th, with totalPlays_ at 256,
    // lands in slot 0.
    AudioPlayRecord& slot = records_[totalPlays_ % kRecordCapacity];
    slot.audible = !source.mute && source.volume > 0.0f;
    slot.clip = std::move(clip);
    slot.source = Ref<AudioSource>(source);
    slot.frame = world_.clock().frameCount;
    slot.oneShot = oneShot;
    ++totalPlays_;
}

std::size_t AudioSystem::recordCount() const {
    const std::uint64_t kept = totalPlays_ - clearedAt_;
    return static_cast<std::size_t>(kept < kRecordCapacity ? kept : kRecordCapacity);
}

const AudioPlayRecord& AudioSystem::record(std::size_t index) const {
    const std::size_t count = recordCount();
    if (index >= count) return kNoRecord;
    // After 300 plays with none cleared, count is 256, so index 0 reads slot 44, the oldest, and
    // index 255 reads slot 43, the newest.
    return records_[(totalPlays_ - count + index) % kRecordCapacity];
}

int AudioSystem::CountPlays(std::string_view clipName) const {
    int plays = 0;
    for (std::size_t i = 0, n = recordCount(); i < n; ++i) {
        const AudioPlayRecord& entry = record(i);
        if (entry.clip && entry.clip->name() == clipName) ++plays;
    }
    return plays;
}

void AudioSystem::ClearRecords() {
    // Only the count restarts. The old slots keep their clips alive until new plays overwrite
    // them.
    clearedAt_ = totalPlays_;
}

}  // namespace engine
