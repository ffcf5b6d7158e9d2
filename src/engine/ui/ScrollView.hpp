#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectShape.hpp"

namespace engine {

enum class ScrollMovement : std::uint8_t {
    Unrestricted,  // the content goes wherever it is dragged
    Clamped,       // the content keeps covering the view (a smaller one stays at the left and top edges)
};

// A view (this object's RectShape) over a content rectangle that drags move and that glides on after the
// release. It runs on real time, so it scrolls while the game clock stands still behind a panel.
class ScrollView final : public Behaviour<ScrollView>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    Ref<RectShape> content;  // a child of this object
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    Vector2 velocity{0.0f};           // reference pixels per second

    Vector2 contentPosition() const;
    void SetContentPosition(Vector2 position);
    void StopMovement() { velocity = Vector2(0.0f); }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;

    void VisitRefs(RefVisitor& visit) override { visit(content); }

private:
    // Moves the content by a step on the scrolling axes, kept inside the view when clamped.
    void MoveContent(Vector2 step);
    Vector2 Contained(Vector2 position);

    bool dragging_ = false;
    Vector2 lastPosition_{0.0f};  // content position at the previous LateUpdate
};

}  // namespace engine
