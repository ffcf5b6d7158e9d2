#pragma once

#include <vector>

#include "engine/fx/Renderer.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"

namespace engine {

// Leaves a strip behind its moving object: while emitting, a point is dropped each time the object has moved
// `minVertexDistance` from the last one, and every point fades out `time` seconds (game time) after it was
// dropped. At most kMaxPoints are kept; the oldest goes first.
class TrailRenderer final : public Behaviour<TrailRenderer, Renderer> {
public:
    static constexpr int kMaxPoints = 256;

    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Removes every point.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; zero out of range.
    Vector3 GetPosition(int index) const;

    void Awake() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position{0.0f};
        float age = 0.0f;
    };
    std::vector<Point> points_;
};

}  // namespace engine
