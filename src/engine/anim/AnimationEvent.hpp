#pragma once

#include <string>

namespace engine {

// A timed call in an animation state: the named function with its optional arguments.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the state
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0.0f;
};

}  // namespace engine
