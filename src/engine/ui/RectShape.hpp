#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Canvas;

// An axis-aligned rectangle: corner (x, y) at the bottom-left, edges included.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
};

// Size and pivot of a widget. The object's transform places the pivot: on a screen canvas its position is
// in reference pixels relative to its parent's pivot (the anchored position), so a child at (0, 0) is
// centred on a parent with the default pivot.
class RectShape final : public Behaviour<RectShape> {
public:
    Vector2 size{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};  // 0..1 across the rectangle; (0, 0) is the bottom-left corner

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // The rectangle in the object's own space, around the pivot.
    Rect LocalRect() const;
    Canvas* canvas() const;

    // Bounds as drawn, in screen pixels (the canvas scale factor applied); empty off a screen canvas.
    Rect ScreenRect() const;
    // The pivot in screen pixels; zero off a screen canvas.
    Vector2 ScreenPosition() const;
    // Puts the pivot on a screen point (an icon following the finger); nothing off a screen canvas.
    void SetScreenPosition(Vector2 screenPoint);
    // True inside the rectangle as drawn, the hierarchy's rotation and scale included. A rectangle
    // collapsed to nothing (a panel at scale 0) or off a screen canvas contains no point.
    bool Contains(Vector2 screenPoint) const;

private:
    // Bottom-left, bottom-right, top-right, top-left; false off a screen canvas.
    bool ScreenCorners(std::array<Vector2, 4>& corners) const;
};

}  // namespace engine
