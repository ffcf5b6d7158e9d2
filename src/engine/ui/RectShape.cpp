/*
 * Converts a widget's rectangle between its own space and screen pixels. LocalRect gives the
 * rectangle around the pivot, ScreenCorners takes its corners through the object's transform and
 * the canvas, and ScreenRect and Contains both work from those corners. The screen methods need a
 * canvas that is not in world space and otherwise return an empty result or do nothing.
 */
#include "engine/ui/RectShape.hpp"

#include <cmath>
#include <glm/common.hpp>

#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// World point to canvas space, where a unit is a reference pixel, then to screen pixels; depth is
// dropped.
Vector2 ToScreen(const Canvas& canvas, const Vector3& world) {
    const Vector3 local = canvas.transform().InverseTransformPoint(world);
    return Vector2(local.x, local.y) * canvas.scaleFactor;
}

}  // namespace

Vector2 RectShape::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    return {local.x, local.y};
}

void RectShape::SetAnchoredPosition(Vector2 position) {
    // The local z is read back so that moving the widget keeps its depth.
    const Vector3 local = transform().localPosition();
    transform().SetLocalPosition({position.x, position.y, local.z});
}

Rect RectShape::LocalRect() const {
    // A 100 by 100 widget with pivot (0.5, 0.5) runs from -50 to 50 on both axes.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Canvas* RectShape::canvas() const {
    return Canvas::Of(gameObject());
}

bool RectShape::ScreenCorners(std::array<Vector2, 4>& corners) const {
    const Canvas* on = canvas();
    if (on == nullptr || on->worldSpace) return false;
    const Rect local = LocalRect();
    const Transform& own = transform();
    // Walks the outline in order; Contains relies on neighbouring entries sharing an edge.
    corners[0] = ToScreen(*on, own.TransformPoint({local.xMin(), local.yMin(), 0.0f}));
    corners[1] = ToScreen(*on, own.TransformPoint({local.xMax(), local.yMin(), 0.0f}));
    corners[2] = ToScreen(*on, own.TransformPoint({local.xMax(), local.yMax(), 0.0f}));
    corners[3] = ToScreen(*on, own.TransformPoint({local.xMin(), local.yMax(), 0.0f}));
    return true;
}

Rect RectShape::ScreenRect() const {
    std::array<Vector2, 4> corners;
    if (!ScreenCorners(corners)) return {};
    // Bounding box of the four corners, so a rotated widget reports more than its size: a 100
    // pixel square turned by 45 degrees gives about 141 by 141.
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vector2 RectShape::ScreenPosition() const {
    const Canvas* on = canvas();
    if (on == nullptr || on->worldSpace) return Vector2(0.0f);
    return ToScreen(*on, transform().position());
}

void RectShape::SetScreenPosition(Vector2 screenPoint) {
    const Canvas* on = canvas();
    if (on == nullptr || on->worldSpace || on->scaleFactor == 0.0f) return;
    const Transform& space = on->transform();
    const Vector2 reference = screenPoint / on->scaleFactor;
    // The reverse of ToScreen, with the pivot's current depth in canvas space put back so that
    // only x and y change.
    const float depth = space.InverseTransformPoint(transform().position()).z;
    transform().SetPosition(space.TransformPoint({reference.x, reference.y, depth}));
}

bool RectShape::Contains(Vector2 screenPoint) const {
    std::array<Vector2, 4> corners;
    if (!ScreenCorners(corners)) return false;
    // The drawn rectangle is a parallelogram; mirrored scales flip its winding, so compare against it.
    const float area = Cross(corners[1] - corners[0], corners[3] - corners[0]);
    // Without this, a rectangle shrunk to a point would have zero-length edges, every side test
    // would give 0 and every point would count as inside.
    if (std::abs(area) <= 1e-12f) return false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 edge = corners[(i + 1) % corners.size()] - corners[i];
        const float side = Cross(edge, screenPoint - corners[i]);
        // The point must lie on the same side of all four edges as the interior. A result of 0 is
        // on the edge line and passes, so borders count as inside.
        if (area > 0.0f ? side < 0.0f : side > 0.0f) return false;
    }
    return true;
}

}  // namespace engine
