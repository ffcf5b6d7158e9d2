#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

// Sends camera shakes to every listening virtual camera. A shake holds for `sustainTime`, then fades out
// over `decayTime`; its direction and size are the velocity times `amplitudeGain`.
class ImpulseSource final : public Behaviour<ImpulseSource> {
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    float sustainTime = 0.2f;
    float decayTime = 0.7f;
    Vector3 defaultVelocity{0.0f, -1.0f, 0.0f};
    bool ignoreTimeScale = false;  // shakes age on game time by default

    void GenerateImpulse();
    void GenerateImpulse(const Vector3& velocity);
    // The default velocity scaled by force.
    void GenerateImpulse(float force);
};

}  // namespace engine
