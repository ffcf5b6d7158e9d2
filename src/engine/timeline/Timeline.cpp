/*
 * Builds the track and signal lists that directors read. Adding a clip or signal stretches the
 * duration when it reaches further, and bad times throw before anything is changed.
 */
#include "engine/timeline/Timeline.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

Timeline::Timeline(std::string name, float duration) : name_(std::move(name)), duration_(std::max(0.0f, duration)) {}

void Timeline::AddActivation(std::string_view track, float start, float end) {
    // Written as a negated test so that NaN is rejected too; a clip of zero length is accepted.
    if (!(start >= 0.0f && end >= start))
        throw std::invalid_argument(name_ + ": bad clip on '" + std::string(track) + "'");
    int index = FindTrack(track);
    if (index < 0) {
        tracks_.push_back({std::string(track), {}});
        index = static_cast<int>(tracks_.size()) - 1;
    }
    tracks_[static_cast<std::size_t>(index)].clips.push_back({start, end});
    duration_ = std::max(duration_, end);
}

void Timeline::AddSignal(float time, std::string name) {
    if (!(time >= 0.0f)) throw std::invalid_argument(name_ + ": bad signal time for '" + name + "'");
    // The search finds the first strictly later signal: adding 2 to times 1, 2, 3 inserts it just
    // before the 3.
    auto later = std::upper_bound(signals_.begin(), signals_.end(), time,
                                  [](float at, const TimelineSignal& signal) { return at < signal.time; });
    signals_.insert(later, {time, std::move(name)});
    duration_ = std::max(duration_, time);
}

int Timeline::FindTrack(std::string_view name) const {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
