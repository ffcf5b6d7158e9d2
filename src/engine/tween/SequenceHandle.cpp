/*
 * Forwards each building step to the current TweenSystem, which holds the sequence; the handle
 * itself stores no timeline. With no current system a step does nothing, and it still returns a
 * copy of the handle so that chains keep working.
 */
#include "engine/tween/SequenceHandle.hpp"

#include "engine/tween/TweenSystem.hpp"

namespace engine {

SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
    // The end is read at the time of the call, so the order of chained calls decides the
    // placement.
    if (TweenSystem* system = TweenSystem::FindCurrent()) system->Add(*this, tween, system->SequenceEnd(*this));
    return *this;
}

SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
    // In Append(a).Join(b), b is given the insert time of a rather than its end.
    if (TweenSystem* system = TweenSystem::FindCurrent()) system->Add(*this, tween, system->LastInsert(*this));
    return *this;
}

SequenceHandle SequenceHandle::Insert(float time, TweenHandle tween) const {
    if (TweenSystem* system = TweenSystem::FindCurrent()) system->Add(*this, tween, time);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    if (TweenSystem* system = TweenSystem::FindCurrent()) system->AddInterval(*this, seconds);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(TweenCallback callback) const {
    if (TweenSystem* system = TweenSystem::FindCurrent()) {
        system->AddCallback(*this, system->SequenceEnd(*this), std::move(callback));
    }
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float time, TweenCallback callback) const {
    if (TweenSystem* system = TweenSystem::FindCurrent()) system->AddCallback(*this, time, std::move(callback));
    return *this;
}

}  // namespace engine
