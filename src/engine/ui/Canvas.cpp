/*
 * Numbers each canvas as it wakes, and tells whether one is shown by walking up through its
 * ancestors.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

void Canvas::Awake() {
    sequence_ = gameObject().world().System<EventSystem>().NextCanvasSequence();
}

bool Canvas::shown() const {
    if (!isActiveAndEnabled()) return false;
    // Starts at the parent, since this canvas's own state was tested above.
    for (const GameObject* at = gameObject().ParentObject(); at != nullptr; at = at->ParentObject()) {
        if (const Canvas* outer = at->GetComponent<Canvas>(); outer != nullptr && !outer->enabled()) return false;
    }
    return true;
}

Canvas* Canvas::Of(const GameObject& object) {
    return object.GetComponentInParent<Canvas>();
}

}  // namespace engine
