/*
 * Starts up to two independent tweens at each switch-on, a lens zoom and a local x slide, which
 * share the same start value, end value and real-time duration.
 */
#include "game/player/VcamZoomIn.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

void VcamZoomIn::OnEnable() {
    if (fov && virtualCamera) {
        const engine::Ref<engine::VirtualCamera> view = virtualCamera;
        engine::Tween::Number(startFOV, targetFOV, zoominTime,
                              [view](float value) {
                                  if (view) view->lens.fieldOfView = value;
                              })
            .SetTarget(view)
            .SetEase(engine::Ease::OutCubic)
            .SetRealTime();
    }
    if (moveX) {
        engine::Transform& self = transform();
        engine::Vector3 at = self.localPosition();
        // LocalMoveX is given only the end value, so the start must be set first.
        at.x = startFOV;
        self.SetLocalPosition(at);
        engine::Tween::LocalMoveX(self, targetFOV, zoominTime).SetEase(engine::Ease::Linear).SetRealTime();
    }
}
