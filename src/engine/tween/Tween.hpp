#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/tween/SequenceHandle.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/tween/TweenValue.hpp"

namespace engine {

// Tweens, delayed calls and sequences of the current world (World::Current()). Everything runs in
// game time unless SetRealTime() is called, eases out-quad unless told otherwise, and is first advanced
// in the tween phase of the frame after the one it was made in. A tween captures Refs, never raw
// pointers; when its target dies it ends silently.
class Tween {
public:
    template <class Getter>
    using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

    // Any float, Vector3, Color or Quaternion property: the getter is read once, when the tween starts;
    // the setter is written every step. Both are stored in place, so keep captures to a few Refs.
    // `target` is what KillAll matches and whose death ends the tween; it may be null.
    template <class Getter, class Setter>
    static TweenHandle To(Ref<Object> target, Getter getter, Setter setter, const ValueOf<Getter>& endValue,
                          float duration) {
        using Value = ValueOf<Getter>;
        TweenSystem* system = TweenSystem::GetCurrent();
        if (system == nullptr) return {};
        return system->CreateTween(
            target, TweenValue::KindOf(endValue), TweenValue(endValue), duration,
            [getter = std::move(getter)]() mutable { return TweenValue(static_cast<Value>(getter())); },
            [setter = std::move(setter)](const TweenValue& value) mutable {
                Value typed;
                value.Get(typed);
                setter(typed);
            });
    }

    // from -> to into the setter; lands exactly on `to`.
    template <class Setter>
    static TweenHandle Number(float from, float to, float duration, Setter setter) {
        TweenSystem* system = TweenSystem::GetCurrent();
        if (system == nullptr) return {};
        return system->CreateNumber(from, to, duration,
                                    [setter = std::move(setter)](const TweenValue& value) mutable { setter(value.x); });
    }

    // Runs the callback once after `delay` seconds; SetLoops repeats the wait before it runs.
    static TweenHandle DelayedCall(float delay, TweenCallback callback);
    static SequenceHandle Sequence();

    // Transform builders. Single-axis moves and scales write only their axis.
    static TweenHandle Move(Ref<Transform> transform, const Vector3& position, float duration);
    static TweenHandle MoveX(Ref<Transform> transform, float x, float duration);
    static TweenHandle MoveY(Ref<Transform> transform, float y, float duration);
    static TweenHandle MoveZ(Ref<Transform> transform, float z, float duration);
    static TweenHandle LocalMove(Ref<Transform> transform, const Vector3& position, float duration);
    static TweenHandle LocalMoveX(Ref<Transform> transform, float x, float duration);
    static TweenHandle LocalMoveY(Ref<Transform> transform, float y, float duration);
    static TweenHandle LocalMoveZ(Ref<Transform> transform, float z, float duration);
    // To the rotation of these euler angles, the short way round; relative turns on from the start.
    static TweenHandle Rotate(Ref<Transform> transform, const Vector3& eulerDegrees, float duration);
    static TweenHandle LocalRotate(Ref<Transform> transform, const Vector3& eulerDegrees, float duration);
    // Turns to face the point, as seen from where the transform is when the tween starts.
    static TweenHandle LookAt(Ref<Transform> transform, const Vector3& worldPoint, float duration);
    static TweenHandle Scale(Ref<Transform> transform, const Vector3& scale, float duration);
    static TweenHandle Scale(Ref<Transform> transform, float uniformScale, float duration);
    static TweenHandle ScaleX(Ref<Transform> transform, float x, float duration);
    static TweenHandle ScaleY(Ref<Transform> transform, float y, float duration);
    static TweenHandle ScaleZ(Ref<Transform> transform, float z, float duration);

    // Through the handle: OnKill runs, and with `complete` the tween first jumps to its end.
    static void Kill(TweenHandle handle, bool complete = false);
    // Every independent tween on exactly this target; no callbacks run. Safe inside any callback.
    static int KillAll(Ref<Object> target);
    static int KillAll();
    static int KillById(int id);
    // Only pre-allocates; more are made when needed.
    static void SetCapacity(int tweens, int sequences);
    static int ActiveCount();
};

}  // namespace engine
