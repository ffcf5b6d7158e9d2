#pragma once

#include "engine/common/ActiveList.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"

namespace engine {

class RectShape;

// Something drawn on a canvas. While enabled and active it is known to the world's event system, and with
// `raycastTarget` its object's RectShape takes pointer presses (a transparent one blocks all the same).
class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    // Keep the event system's list; a subclass that overrides these calls them.
    void OnEnable() override;
    void OnDisable() override;

    RectShape* rectShape() const;

private:
    friend class ActiveList<Graphic>;
    ActiveSlot activeSlot_;
};

}  // namespace engine
