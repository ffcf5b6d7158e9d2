/*
 * Scrolls a content rectangle by dragging and lets it coast after release. Drag events move the
 * content at once, while LateUpdate derives a velocity from how far it moved in the frame and,
 * once the drag ends, uses that velocity to keep it going and slow it down. Moves pass through
 * Contained, which in Clamped mode keeps the content against the view and cancels velocity on an
 * axis it corrects.
 */
#include "engine/ui/ScrollView.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

namespace {
// Multiplied by the frame time to get the blend weight: at 60 frames per second about 0.17 of the
// newest speed is mixed in, which smooths out a jerky last frame.
constexpr float kDragVelocityResponse = 10.0f;  // per second: how fast the release velocity follows the finger
constexpr float kRestingSpeed = 1.0f;           // reference pixels per second
}  // namespace

Vector2 ScrollView::contentPosition() const {
    const RectShape* shown = content.get();
    return shown != nullptr ? shown->anchoredPosition() : Vector2(0.0f);
}

void ScrollView::SetContentPosition(Vector2 position) {
    if (RectShape* shown = content.get()) shown->SetAnchoredPosition(Contained(position));
}

void ScrollView::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    StopMovement();
    // Starting from the current position keeps earlier movement out of the first velocity sample.
    lastPosition_ = contentPosition();
}

void ScrollView::OnDrag(const PointerEventData& data) {
    const Canvas* canvas = Canvas::Of(gameObject());
    // Pointer deltas are screen pixels and content moves in reference pixels: at scale factor 2, a
    // 10 pixel drag moves it 5.
    const float scale = canvas != nullptr && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
    MoveContent(data.delta / scale);
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollView::LateUpdate() {
    const float dt = gameObject().world().clock().unscaledDeltaTime;
    const Vector2 position = contentPosition();
    if (dragging_) {
        if (dt > 0.0f) velocity = Lerp(velocity, (position - lastPosition_) / dt, dt * kDragVelocityResponse);
    } else if (!inertia) {
        StopMovement();
    } else if (velocity != Vector2(0.0f) && dt > 0.0f) {
        MoveContent(velocity * dt);
        // decelerationRate is the share of speed left after one second; raising it to dt makes the
        // slowdown independent of frame rate.
        velocity *= std::pow(decelerationRate, dt);
        // Multiplying alone would only creep towards zero, so slow movement is ended here. Squared
        // values save a square root.
        if (SqrMagnitude(velocity) < kRestingSpeed * kRestingSpeed) StopMovement();
    }
    // Refreshed every frame, dragging or not, so the next sample covers one frame of movement.
    lastPosition_ = contentPosition();
}

void ScrollView::MoveContent(Vector2 step) {
    RectShape* shown = content.get();
    if (shown == nullptr) return;
    if (!horizontal) step.x = 0.0f;
    if (!vertical) step.y = 0.0f;
    shown->SetAnchoredPosition(Contained(shown->anchoredPosition() + step));
}

Vector2 ScrollView::Contained(Vector2 position) {
    const RectShape* view = GetComponent<RectShape>();
    const RectShape* shown = content.get();
    // The content's position is comparable with the view's rectangle only when the content is a
    // direct child, so other setups are left unclamped.
    if (movementType != ScrollMovement::Clamped || view == nullptr || shown == nullptr ||
        shown->transform().parent() != &transform()) {
        return position;
    }
    const Rect viewRect = view->LocalRect();
    const Rect own = shown->LocalRect();
    const Vector3 scale = shown->transform().localScale();
    const Vector2 low = position + Vector2(own.x * scale.x, own.y * scale.y);
    const Vector2 extent(own.width * scale.x, own.height * scale.y);
    const Vector2 high = low + extent;
    for (int axis = 0; axis < 2; ++axis) {
        float shift = 0.0f;
        // Content that fits is pinned to the left or the top. Larger content may not leave a gap:
        // with a view from -100 to 100 and content 400 wide starting at -50, the shift is -50 and
        // it then spans -100 to 300.
        if (extent[axis] <= (axis == 0 ? viewRect.width : viewRect.height)) {
            shift = axis == 0 ? viewRect.xMin() - low.x : viewRect.yMax() - high.y;
        } else if (low[axis] > viewRect.min()[axis]) {
            shift = viewRect.min()[axis] - low[axis];
        } else if (high[axis] < viewRect.max()[axis]) {
            shift = viewRect.max()[axis] - high[axis];
        }
        if (shift != 0.0f) {
            position[axis] += shift;
            velocity[axis] = 0.0f;
        }
    }
    return position;
}

}  // namespace engine
