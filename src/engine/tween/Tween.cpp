/*
 * Builds tweens on a Transform's position, scale and rotation, and passes delayed calls,
 * sequences, kills and counts on to the TweenSystem of the current world. The public builders pick
 * a property, and perhaps an axis, and go through VectorTween, AxisTween or RotationTween, which
 * wrap it in a getter and a setter for Tween::To. The system calls the getter when the tween
 * starts and the setter at each step, so no value is read or written at the call itself. Without a
 * current world the builders return an empty handle and the kills and counts return 0.
 */
#include "engine/tween/Tween.hpp"

namespace engine {
namespace {

// Picks the property inside Read and Write, so one getter and setter pair serves all three
// vectors.
enum class TransformVector : std::uint8_t { Position, LocalPosition, LocalScale };
enum class TransformRotation : std::uint8_t { World, Local };

Vector3 Read(const Transform& transform, TransformVector which) {
    switch (which) {
        case TransformVector::Position:
            return transform.position();
        case TransformVector::LocalPosition:
            return transform.localPosition();
        case TransformVector::LocalScale:
            return transform.localScale();
    }
    // Reached only by a value outside the enumerators; Write does nothing for such a value.
    return {};
}

void Write(Transform& transform, TransformVector which, const Vector3& value) {
    switch (which) {
        case TransformVector::Position:
            transform.SetPosition(value);
            return;
        case TransformVector::LocalPosition:
            transform.SetLocalPosition(value);
            return;
        case TransformVector::LocalScale:
            transform.SetLocalScale(value);
            return;
    }
}

TweenHandle VectorTween(Ref<Transform> transform, TransformVector which, const Vector3& end, float duration) {
    // Tween::To accepts a null target and would make a tween that runs its full time with no
    // object, so a null transform has to stop here.
    if (!transform) return {};
    return Tween::To(
        transform, [transform, which] { return transform ? Read(*transform, which) : Vector3(0.0f); },
        [transform, which](const Vector3& value) {
            // Resolved again at each write: OnStart runs between the system's own target check and
            // the first write, and may destroy the transform.
            if (Transform* t = transform.get()) Write(*t, which, value);
        },
        end, duration);
}

// Reads the whole vector at each step and replaces one axis, so other tweens may drive the rest.
TweenHandle AxisTween(Ref<Transform> transform, TransformVector which, int axis, float end, float duration) {
    if (!transform) return {};
    return Tween::To(
        transform, [transform, which, axis] { return transform ? Read(*transform, which)[axis] : 0.0f; },
        [transform, which, axis](float value) {
            if (Transform* t = transform.get()) {
                // Must be read afresh, not kept from the start: with the vector at (1, 5, 2), axis
                // 0 and value 3, this writes (3, 5, 2) even if another tween has just set the 5.
                Vector3 vector = Read(*t, which);
                vector[axis] = value;
                Write(*t, which, vector);
            }
        },
        end, duration);
}

// Works on quaternions, so the system blends by slerp instead of axis by axis.
TweenHandle RotationTween(Ref<Transform> transform, TransformRotation which, const Quaternion& end, float duration) {
    if (!transform) return {};
    const bool local = which == TransformRotation::Local;
    return Tween::To(
        transform,
        [transform, local] {
            if (!transform) return kIdentityRotation;
            return local ? transform->localRotation() : transform->rotation();
        },
        [transform, local](const Quaternion& value) {
            if (Transform* t = transform.get()) {
                if (local) {
                    t->SetLocalRotation(value);
                } else {
                    t->SetRotation(value);
                }
            }
        },
        end, duration);
}

}  // namespace

// Without a current world the callback is dropped and does not run.
TweenHandle Tween::DelayedCall(float delay, TweenCallback callback) {
    TweenSystem* system = TweenSystem::GetCurrent();
    return system != nullptr ? system->CreateDelayedCall(delay, std::move(callback)) : TweenHandle{};
}

SequenceHandle Tween::Sequence() {
    TweenSystem* system = TweenSystem::GetCurrent();
    return system != nullptr ? system->CreateSequence() : SequenceHandle{};
}

TweenHandle Tween::Move(Ref<Transform> transform, const Vector3& position, float duration) {
    return VectorTween(transform, TransformVector::Position, position, duration);
}

TweenHandle Tween::MoveX(Ref<Transform> transform, float x, float duration) {
    return AxisTween(transform, TransformVector::Position, 0, x, duration);
}

TweenHandle Tween::MoveY(Ref<Transform> transform, float y, float duration) {
    return AxisTween(transform, TransformVector::Position, 1, y, duration);
}

TweenHandle Tween::MoveZ(Ref<Transform> transform, float z, float duration) {
    return AxisTween(transform, TransformVector::Position, 2, z, duration);
}

TweenHandle Tween::LocalMove(Ref<Transform> transform, const Vector3& position, float duration) {
    return VectorTween(transform, TransformVector::LocalPosition, position, duration);
}

TweenHandle Tween::LocalMoveX(Ref<Transform> transform, float x, float duration) {
    return AxisTween(transform, TransformVector::LocalPosition, 0, x, duration);
}

TweenHandle Tween::LocalMoveY(Ref<Transform> transform, float y, float duration) {
    return AxisTween(transform, TransformVector::LocalPosition, 1, y, duration);
}

TweenHandle Tween::LocalMoveZ(Ref<Transform> transform, float z, float duration) {
    return AxisTween(transform, TransformVector::LocalPosition, 2, z, duration);
}

// The angles become one quaternion right here, so whole turns are lost: from no rotation, 270
// degrees about one axis plays as 90 degrees the other way.
TweenHandle Tween::Rotate(Ref<Transform> transform, const Vector3& eulerDegrees, float duration) {
    return RotationTween(transform, TransformRotation::World, Euler(eulerDegrees), duration);
}

TweenHandle Tween::LocalRotate(Ref<Transform> transform, const Vector3& eulerDegrees, float duration) {
    return RotationTween(transform, TransformRotation::Local, Euler(eulerDegrees), duration);
}

// Makes an ordinary rotation tween with a placeholder end, then stores the point in that end and
// adds a resolver that replaces it at the start. The facing depends on where the transform is by
// then, so it can't be worked out here. Begin prefers a resolver to the relative flag, so
// SetRelative has no effect on this tween.
TweenHandle Tween::LookAt(Ref<Transform> transform, const Vector3& worldPoint, float duration) {
    const TweenHandle handle = RotationTween(transform, TransformRotation::World, kIdentityRotation, duration);
    TweenSystem* system = TweenSystem::FindCurrent();
    if (system == nullptr || !handle) return handle;
    // The end holds the point until the start turns it into the facing rotation.
    if (TweenRecord* record = system->Find(handle)) record->end = TweenValue(worldPoint);
    system->SetEndResolver(handle, [](Object& target, const TweenValue& start, TweenValue& end) {
        const auto& facing = static_cast<const Transform&>(target);
        // Only x, y and z carry the point. The squared limit of 1e-10 below means that a point
        // within 1e-5 units counts as standing on it, where a direction would be too short to face
        // along.
        const Vector3 direction = Vector3(end.x, end.y, end.z) - facing.position();
        // Standing on the point: keep facing where it faces.
        end = SqrMagnitude(direction) > 1e-10f ? TweenValue(LookRotation(direction, kWorldUp)) : start;
    });
    return handle;
}

TweenHandle Tween::Scale(Ref<Transform> transform, const Vector3& scale, float duration) {
    return VectorTween(transform, TransformVector::LocalScale, scale, duration);
}

TweenHandle Tween::Scale(Ref<Transform> transform, float uniformScale, float duration) {
    return VectorTween(transform, TransformVector::LocalScale, Vector3(uniformScale), duration);
}

TweenHandle Tween::ScaleX(Ref<Transform> transform, float x, float duration) {
    return AxisTween(transform, TransformVector::LocalScale, 0, x, duration);
}

TweenHandle Tween::ScaleY(Ref<Transform> transform, float y, float duration) {
    return AxisTween(transform, TransformVector::LocalScale, 1, y, duration);
}

TweenHandle Tween::ScaleZ(Ref<Transform> transform, float z, float duration) {
    return AxisTween(transform, TransformVector::LocalScale, 2, z, duration);
}

void Tween::Kill(TweenHandle handle, bool complete) {
    handle.Kill(complete);
}

// Counts the tweens newly marked dead. Tweens inside a sequence are not reached, as Add takes them
// off their target's list.
int Tween::KillAll(Ref<Object> target) {
    TweenSystem* system = TweenSystem::FindCurrent();
    return system != nullptr ? system->KillAll(target) : 0;
}

int Tween::KillAll() {
    TweenSystem* system = TweenSystem::FindCurrent();
    return system != nullptr ? system->KillAll() : 0;
}

// Several tweens may share an id; the independent ones among them end together, without callbacks.
int Tween::KillById(int id) {
    TweenSystem* system = TweenSystem::FindCurrent();
    return system != nullptr ? system->KillById(id) : 0;
}

void Tween::SetCapacity(int tweens, int sequences) {
    if (TweenSystem* system = TweenSystem::GetCurrent()) system->Reserve(tweens, sequences);
}

// A sequence counts as one whatever it holds; paused tweens and those still in their delay count
// too.
int Tween::ActiveCount() {
    const TweenSystem* system = TweenSystem::FindCurrent();
    return system != nullptr ? system->activeCount() : 0;
}

}  // namespace engine
