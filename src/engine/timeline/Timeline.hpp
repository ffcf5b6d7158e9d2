#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TimelineClip {
    float start = 0.0f;
    float end = 0.0f;
};

// Switches its bound object on inside any of its clips and off outside them.
struct ActivationTrack {
    std::string name;
    std::vector<TimelineClip> clips;
};

// At `time` the director runs the game operation bound to `name`.
struct TimelineSignal {
    float time = 0.0f;
    std::string name;
};

// A shared sequence asset. It names its tracks and signals; each Director binds them to its own
// objects and operations.
class Timeline {
public:
    Timeline(std::string name, float duration);

    const std::string& name() const { return name_; }
    // At least as long as the last clip end or signal.
    float duration() const { return duration_; }

    // Adds a clip [start, end) to the named track, making the track on first use.
    void AddActivation(std::string_view track, float start, float end);
    // Signals keep time order; equal times keep the order added.
    void AddSignal(float time, std::string name);

    int FindTrack(std::string_view name) const;  // -1 when absent
    const std::vector<ActivationTrack>& activationTracks() const { return tracks_; }
    const std::vector<TimelineSignal>& signals() const { return signals_; }

private:
    std::string name_;
    float duration_;
    std::vector<ActivationTrack> tracks_;
    std::vector<TimelineSignal> signals_;
};

}  // namespace engine
