/*
 * Hangs the switch-off on the scale tween's completion, so a caller that kills the returned handle
 * in time cancels both.
 */
#include "game/magic/ShrinkAway.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/Switches.hpp"

engine::TweenHandle ShrinkAway::Start(engine::Transform& transform, float seconds) {
    const engine::Ref<engine::GameObject> object(transform.gameObject());
    return engine::Tween::Scale(transform, 0.0f, seconds).OnComplete([object] {
        ShowObject(object, false);
    });
}
