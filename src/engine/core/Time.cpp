/*
 * Gives static access to the current world's clock, looked up on each call, so a change of world
 * takes effect at once.
 */
#include "engine/core/Time.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace engine {

Clock& Time::Current() {
    static Clock fallback;  // no world yet: a still clock at scale 1
    World* world = World::Current();
    return world ? world->clock() : fallback;
}

float Time::timeScale() { return Current().timeScale; }

// A negative scale is stored as 0. With no world the value goes into the fallback clock and stays
// there for later calls.
void Time::SetTimeScale(float scale) { Current().timeScale = std::max(0.0f, scale); }

float Time::deltaTime() {
    const Clock& clock = Current();
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}

float Time::unscaledDeltaTime() { return Current().unscaledDeltaTime; }

float Time::fixedDeltaTime() { return Current().fixedDeltaTime; }

float Time::time() { return static_cast<float>(Current().time); }

float Time::unscaledTime() { return static_cast<float>(Current().unscaledTime); }

std::int64_t Time::frameCount() { return Current().frameCount; }

}  // namespace engine
