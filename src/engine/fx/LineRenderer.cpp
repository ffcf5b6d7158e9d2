/*
 * Stores the strip's points and bounds every indexed access by the current count, so SetPosition
 * never grows the strip and the caller has to size it first through SetPositionCount or
 * SetPositions.
 */
#include "engine/fx/LineRenderer.hpp"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0.0f);
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

}  // namespace engine
