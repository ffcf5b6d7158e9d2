#include "engine/fx/TrailRenderer.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0.0f);
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Awake() {
    points_.reserve(kMaxPoints);
}

void TrailRenderer::LateUpdate() {
    const float step = gameObject().world().clock().deltaTime;
    for (Point& point : points_)
        point.age += step;
    const auto expired = std::find_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age < time; });
    points_.erase(points_.begin(), expired);  // ages fall from front to back

    if (!emitting) return;
    const Vector3 head = transform().position();
    if (!points_.empty() && Distance(points_.back().position, head) < minVertexDistance) return;
    if (points_.size() >= static_cast<std::size_t>(kMaxPoints)) points_.erase(points_.begin());
    points_.push_back({head, 0.0f});
}

}  // namespace engine
