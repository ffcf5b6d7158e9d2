#pragma once

#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/InplaceFunction.hpp"

namespace engine {

struct TweenRecord;

// Callbacks live inside the pooled tween: up to 48 bytes of captures (three Refs), never on the heap.
using TweenCallback = InplaceFunction<void(), 48>;

enum class LoopType : std::uint8_t {
    Restart,      // every loop runs start -> end again
    Yoyo,         // every second loop runs back, end -> start
    Incremental,  // every loop goes on from where the last one ended
};

// Names one tween, sequence or delayed call of the current world. Safe to keep and use after the
// tween has ended: a stale handle does nothing and reads as inactive. Options are meant to be set
// right after creation, before the first frame advances the tween; each returns the handle so calls
// chain: `Tween::MoveY(t, 2.0f, 0.5f).SetEase(Ease::OutQuad).OnComplete(...)`.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    TweenHandle SetEase(Ease ease) const;
    // count -1 (or any negative) loops forever; 0 counts as 1.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    TweenHandle SetDelay(float seconds) const;
    // The end becomes start + value, the start read when the tween starts.
    TweenHandle SetRelative(bool relative = true) const;
    // Real time goes on while the game clock is 0.
    TweenHandle SetRealTime(bool realTime = true) const;
    TweenHandle SetId(int id) const;
    // The object KillAll(target) matches and whose death kills the tween silently.
    TweenHandle SetTarget(Ref<Object> target) const;

    TweenHandle OnStart(TweenCallback callback) const;
    TweenHandle OnUpdate(TweenCallback callback) const;
    TweenHandle OnComplete(TweenCallback callback) const;
    // After OnComplete, or when this tween is killed through its handle; never on KillAll or a dead target.
    TweenHandle OnKill(TweenCallback callback) const;

    // Ends the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false) const;
    // Jumps to the end (an endless loop: the end of its current loop), runs OnComplete, ends the tween.
    void Complete() const;
    void Pause() const;
    void Play() const;

    // Alive: not yet completed or killed.
    bool IsActive() const;
    // Alive and not paused.
    bool IsPlaying() const;

    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }
    explicit operator bool() const { return generation_ != 0; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    TweenRecord* Find() const;

private:
    TweenHandle SetCallback(TweenCallback TweenRecord::*slot, TweenCallback callback) const;

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a tween
};

}  // namespace engine
