#pragma once

#include "engine/camera/VirtualCamera.hpp"

namespace engine {

struct AxisState {
    float value = 0.0f;
};

// One ring of the orbit: height above the follow target and distance from it on the ground plane.
struct CameraOrbit {
    float height = 0.0f;
    float radius = 0.0f;
};

// Orbits its follow target on a surface through three rings and looks at its look-at target (or the follow
// target when there is none). The heading is in world space: x axis 0 looks along +z, 90 along +x.
class FreeLookCamera final : public Behaviour<FreeLookCamera, VirtualCamera> {
public:
    AxisState xAxis;        // heading, degrees
    AxisState yAxis{0.5f};  // 0 the bottom ring, 0.5 the middle, 1 the top; kept within 0..1
    CameraOrbit topRig{4.5f, 1.75f};
    CameraOrbit middleRig{2.5f, 3.0f};
    CameraOrbit bottomRig{0.4f, 1.3f};

    // Height and radius at a vertical axis value, linear between neighbouring rings.
    CameraOrbit OrbitAt(float y) const;

protected:
    void PlaceCamera() override;
};

}  // namespace engine
