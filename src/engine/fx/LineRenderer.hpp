#pragma once

#include <span>
#include <vector>

#include "engine/fx/Renderer.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"

namespace engine {

// A strip through a list of points, its width going from `startWidth` to `endWidth` along the strip.
class LineRenderer final : public Behaviour<LineRenderer, Renderer> {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    bool useWorldSpace = true;  // else the points are in the object's own space
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Negative counts are taken as 0; new points start at zero.
    void SetPositionCount(int count);
    // Zero out of range.
    Vector3 GetPosition(int index) const;
    // Ignored out of range.
    void SetPosition(int index, const Vector3& position);
    // Replaces every point.
    void SetPositions(std::span<const Vector3> positions);
    // The width at t along the strip (0 start, 1 end).
    float WidthAt(float t) const { return Lerp(startWidth, endWidth, t); }

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
