#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"

namespace engine {

class RectShape;

// Something drawn on a canvas. While enabled and active it is known to the world's event system, and with
// `raycastTarget` its object's RectShape takes pointer presses (a transparent one blocks all the same).
class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);  // a copy is not yet known to the event system

    Color color = Color::white;
    bool raycastTarget = true;

    // Keep the event system's list; a subclass that overrides these calls them.
    void OnEnable() override;
    void OnDisable() override;

    RectShape* rectShape() const;

private:
    friend class EventSystem;
    int registryIndex_ = -1;
};

}  // namespace engine
