/*
 * Turns calls on a handle into changes on the pooled record it names. Find looks the record up
 * again for each call through the current world's system, so no pointer is kept and a stale handle
 * changes nothing. Simple options are written straight into the record, while kills, completion
 * and target changes go through the system, which has lists and callbacks to look after.
 */
#include "engine/tween/TweenHandle.hpp"

#include <algorithm>

#include "engine/tween/TweenSystem.hpp"

namespace engine {

TweenRecord* TweenHandle::Find() const {
    TweenSystem* system = TweenSystem::FindCurrent();
    return system != nullptr ? system->Find(*this) : nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenRecord* record = Find()) record->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (TweenRecord* record = Find()) {
        // -5 becomes -1 (endless), 0 becomes 1 and 3 stays 3.
        record->loops = count < 0 ? -1 : std::max(1, count);
        // Inside a sequence an endless loop would never let the sequence end.
        if (record->parent >= 0 && record->loops < 0) record->loops = 1;
        record->loopType = type;
    }
    return *this;
}

// Set delay and loops before adding the tween to a sequence, which measures the child's length at
// that moment.
TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenRecord* record = Find()) record->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (TweenRecord* record = Find()) record->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetRealTime(bool realTime) const {
    if (TweenRecord* record = Find()) record->realTime = realTime;
    return *this;
}

TweenHandle TweenHandle::SetId(int id) const {
    if (TweenRecord* record = Find()) record->id = id;
    return *this;
}

// Goes through the system because the record must also move between the per-object lists that
// KillAll walks.
TweenHandle TweenHandle::SetTarget(Ref<Object> target) const {
    if (TweenSystem* system = TweenSystem::FindCurrent()) system->SetTarget(*this, target);
    return *this;
}

// The member pointer names which callback to set; an earlier one in that slot is replaced.
TweenHandle TweenHandle::SetCallback(TweenCallback TweenRecord::*slot, TweenCallback callback) const {
    if (TweenRecord* record = Find()) record->*slot = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnStart(TweenCallback callback) const {
    return SetCallback(&TweenRecord::onStart, std::move(callback));
}

TweenHandle TweenHandle::OnUpdate(TweenCallback callback) const {
    return SetCallback(&TweenRecord::onUpdate, std::move(callback));
}

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const {
    return SetCallback(&TweenRecord::onComplete, std::move(callback));
}

TweenHandle TweenHandle::OnKill(TweenCallback callback) const {
    return SetCallback(&TweenRecord::onKill, std::move(callback));
}

void TweenHandle::Kill(bool complete) const {
    if (TweenSystem* system = TweenSystem::FindCurrent()) system->Kill(*this, complete);
}

void TweenHandle::Complete() const {
    if (TweenSystem* system = TweenSystem::FindCurrent()) system->Complete(*this);
}

void TweenHandle::Pause() const {
    // Read only by the per-frame pass: a nested tween still moves with its sequence, and Complete
    // still finishes a paused tween.
    if (TweenRecord* record = Find()) record->paused = true;
}

void TweenHandle::Play() const {
    if (TweenRecord* record = Find()) record->paused = false;
}

bool TweenHandle::IsActive() const {
    return Find() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* record = Find();
    // A tween waiting out its delay counts as playing.
    return record != nullptr && !record->paused;
}

}  // namespace engine
