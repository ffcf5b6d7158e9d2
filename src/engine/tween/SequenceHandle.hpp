#pragma once

#include "engine/tween/TweenHandle.hpp"

namespace engine {

// A tween made of other tweens placed on one timeline. Build it before its first frame: what is added
// is taken out of independent play, must not have started, and moves with the sequence from then on.
// A sequence runs in its own time mode (its children's SetRealTime is ignored) and eases linearly
// unless told otherwise.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(TweenHandle handle) : TweenHandle(handle) {}

    // At the end of the sequence so far.
    SequenceHandle Append(TweenHandle tween) const;
    // At the same time as the last thing added.
    SequenceHandle Join(TweenHandle tween) const;
    // At `time` seconds from the sequence's start.
    SequenceHandle Insert(float time, TweenHandle tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle AppendCallback(TweenCallback callback) const;
    SequenceHandle InsertCallback(float time, TweenCallback callback) const;
};

}  // namespace engine
