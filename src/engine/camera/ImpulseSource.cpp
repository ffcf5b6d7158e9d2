/*
 * Turns the source's settings into a CameraImpulse and hands it to the world's CameraRig; the
 * other overloads end in the one that takes a velocity.
 */
#include "engine/camera/ImpulseSource.hpp"

#include <algorithm>

#include "engine/camera/CameraRig.hpp"
#include "engine/core/World.hpp"

namespace engine {

void ImpulseSource::GenerateImpulse() {
    GenerateImpulse(defaultVelocity);
}

void ImpulseSource::GenerateImpulse(float force) {
    GenerateImpulse(defaultVelocity * force);
}

void ImpulseSource::GenerateImpulse(const Vector3& velocity) {
    if (gameObject().isPrefab()) return;
    CameraImpulse impulse;
    impulse.velocity = velocity * amplitudeGain;
    impulse.frequency = frequencyGain;
    // Negative times count as zero, so a negative one cannot shorten the other.
    impulse.sustain = std::max(0.0f, sustainTime);
    impulse.decay = std::max(0.0f, decayTime);
    impulse.realTime = ignoreTimeScale;
    if (impulse.sustain + impulse.decay <= 0.0f) return;  // a shake of no length shows nothing
    gameObject().world().System<CameraRig>().AddImpulse(impulse);
}

}  // namespace engine
