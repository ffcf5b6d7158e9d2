#pragma once

#include <string>
#include <utility>

namespace engine {

// A named sound asset; headless, so only its length matters.
class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length > 0.0f ? length : 0.0f) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds

private:
    std::string name_;
    float length_;
};

}  // namespace engine
