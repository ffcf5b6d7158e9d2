#pragma once

#include <cstdint>

namespace engine {

// The world's clock. Real frame time comes from the front-end; game time is real time times the scale.
struct Clock {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool inFixedStep = false;
};

// Static view of the current world's clock, so game code reads like the rule it implements.
class Time {
public:
    static float timeScale();
    static void SetTimeScale(float scale);
    // Inside FixedUpdate this is the fixed step, as physics code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static std::int64_t frameCount();

private:
    static Clock& Current();
};

}  // namespace engine
