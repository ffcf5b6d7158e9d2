/*
 * Registers each graphic with its world's EventSystem on enable and unregisters it on disable, so
 * the two calls must stay paired.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectShape.hpp"

namespace engine {

void Graphic::OnEnable() {
    gameObject().world().System<EventSystem>().AddGraphic(*this);
}

void Graphic::OnDisable() {
    gameObject().world().System<EventSystem>().RemoveGraphic(*this);
}

RectShape* Graphic::rectShape() const {
    return GetComponent<RectShape>();
}

}  // namespace engine
