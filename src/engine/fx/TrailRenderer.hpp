#pragma once

#include <array>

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
    void Clear() { count_ = 0; }
    int positionCount() const { return count_; }
    // Oldest first; zero out of range.
    Vector3 GetPosition(int index) const;

    void LateUpdate() override;

private:
    struct Point {
        Vector3 position{0.0f};
        float age = 0.0f;
    };
    // Held in place, so that a trail first switched on in play allocates nothing.
    std::array<Point, kMaxPoints> points_{};
    int count_ = 0;

    void DropOldest(int howMany);
};

}  // namespace engine
