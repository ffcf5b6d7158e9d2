/*
 * Keeps a moving object's recent positions as an age-sorted run at the front of a fixed array,
 * where only the first count_ entries are live. Each LateUpdate ages and expires points before it
 * may append one, so a new point starts at age zero.
 */
#include "engine/fx/TrailRenderer.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= count_) return Vector3(0.0f);
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::DropOldest(int howMany) {
    if (howMany <= 0) return;
    // Moving forward handles the overlap, since the destination starts before the source; howMany
    // must not exceed count_.
    std::move(points_.begin() + howMany, points_.begin() + count_, points_.begin());
    count_ -= howMany;
}

void TrailRenderer::LateUpdate() {
    const float step = gameObject().world().clock().deltaTime;
    const auto end = points_.begin() + count_;
    for (auto point = points_.begin(); point != end; ++point)
        point->age += step;
    const auto expired = std::find_if(points_.begin(), end, [this](const Point& p) { return p.age < time; });
    DropOldest(static_cast<int>(expired - points_.begin()));  // ages fall from front to back

    if (!emitting) return;
    const Vector3 head = transform().position();
    if (count_ > 0 && Distance(points_[static_cast<std::size_t>(count_ - 1)].position, head) < minVertexDistance) return;
    // At 256 points the oldest leaves first, keeping the write below within the array.
    if (count_ >= kMaxPoints) DropOldest(1);
    points_[static_cast<std::size_t>(count_++)] = {head, 0.0f};
}

}  // namespace engine
