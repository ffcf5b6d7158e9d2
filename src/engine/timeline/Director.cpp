/*
 * Plays a timeline against bound objects and actions. Play puts the director on the
 * DirectorSystem's list; each Advance then moves the time, switches targets, fires the signals
 * passed and, in wrap mode None, stops at the end. Targets and signals run game code that may call
 * back into the director, so the state is updated before such calls and serial_ is compared after
 * them. Pause and Stop leave the list again.
 */
#include "engine/timeline/Director.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/timeline/DirectorSystem.hpp"

namespace engine {
namespace {

// At the very end a clip that reaches the end still counts, so the last frame holds it.
bool ActiveAt(const ActivationTrack& track, double at, double end) {
    // Clips are half-open except at the timeline's end: a clip 2 to 5 is off at 5 when the
    // timeline lasts 8, but still on at 5 when it lasts 5.
    for (const TimelineClip& clip : track.clips) {
        if (at < clip.start) continue;
        if (at < clip.end || (at >= end && clip.end >= end)) return true;
    }
    return false;
}

}  // namespace

Director::Director(std::shared_ptr<const Timeline> timeline) {
    SetTimeline(std::move(timeline));
}

void Director::SetTimeline(std::shared_ptr<const Timeline> timeline) {
    // Stopping comes first, so the stopped callback still sees the old timeline and bindings. The
    // new bindings follow the track order by index, which is why they are all reset to null.
    Stop();
    timeline_ = std::move(timeline);
    bindings_.assign(timeline_ ? timeline_->activationTracks().size() : 0, Ref<GameObject>());
}

bool Director::SetBinding(std::string_view track, GameObject* target) {
    const int index = timeline_ ? timeline_->FindTrack(track) : -1;
    // The size is checked as well because bindings_ was sized in SetTimeline and has no slot for a
    // track added to the timeline afterwards.
    if (index < 0 || static_cast<std::size_t>(index) >= bindings_.size()) return false;
    bindings_[static_cast<std::size_t>(index)] = Ref<GameObject>(target);
    return true;
}

GameObject* Director::GetBinding(std::string_view track) const {
    const int index = timeline_ ? timeline_->FindTrack(track) : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= bindings_.size()) return nullptr;
    return bindings_[static_cast<std::size_t>(index)].get();
}

void Director::BindSignal(std::string_view signal, std::function<void()> action) {
    for (SignalBinding& binding : signalBindings_) {
        if (binding.name == signal) {
            binding.action = std::move(action);
            return;
        }
    }
    signalBindings_.push_back({std::string(signal), std::move(action)});
}

float Director::duration() const {
    return timeline_ ? timeline_->duration() : 0.0f;
}

void Director::Play() {
    if (!timeline_ || !isActiveAndEnabled()) return;
    // Only a start from Stopped rewinds and takes a new serial; resuming from Paused keeps the
    // time and any pending start.
    if (playback_.state == PlayState::Stopped) {
        playback_.time = 0.0;
        playback_.startPending = true;
        playback_.applyAll = true;
        ++serial_;
    }
    playback_.state = PlayState::Playing;
    Listen(true);
}

void Director::Pause() {
    if (playback_.state != PlayState::Playing) return;
    playback_.state = PlayState::Paused;
    Listen(false);
}

void Director::Stop() {
    if (playback_.state == PlayState::Stopped) return;
    playback_.state = PlayState::Stopped;
    playback_.time = 0.0;
    playback_.startPending = false;
    playback_.applyAll = false;
    // The serial moves before the callback runs. If the callback calls Play, the state reads
    // Playing again, and only the changed serial tells an Advance under way that its run is over.
    ++serial_;
    Listen(false);
    if (stopped) {
        const std::function<void()> callback = stopped;  // the callback may replace itself
        callback();
    }
}

void Director::SetTime(float seconds) {
    // Without a timeline the duration is 0, so the time becomes 0. A stopped director rewinds on
    // Play, so a jump lasts only while playing or paused.
    playback_.time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(duration()));
    playback_.startPending = false;
    playback_.applyAll = true;
}

void Director::Listen(bool listed) {
    if (listed) {
        gameObject().world().System<DirectorSystem>().Add(*this);
    } else if (activeSlot_.listed()) {
        if (DirectorSystem* system = gameObject().world().FindSystem<DirectorSystem>()) system->Remove(*this);
    }
}

bool Director::StillPlaying(std::uint32_t serial) const {
    // The state alone is not enough: a stop followed by a restart inside one callback also reads
    // as Playing, but with another serial.
    return playback_.state == PlayState::Playing && serial_ == serial && isActiveAndEnabled();
}

void Director::Advance(float deltaTime) {
    if (playback_.state != PlayState::Playing || !timeline_) return;
    const std::shared_ptr<const Timeline> hold = timeline_;  // an operation may swap the timeline
    const std::uint32_t serial = serial_;
    const double end = hold->duration();
    const bool includeFrom = playback_.startPending;
    // Cleared before any game code runs, so the signals at the starting time are included in one
    // advance only.
    playback_.startPending = false;
    const double from = playback_.time;
    // Time never runs backwards or past the end. Under Hold, later frames have from equal to to,
    // so nothing switches or fires again.
    const double to = std::min(from + std::max(0.0f, deltaTime), end);
    playback_.time = to;
    if (!ApplyActivations(from, to, serial)) return;
    if (!FireSignals(from, to, includeFrom, serial)) return;
    if (to >= end && wrapMode == DirectorWrapMode::None) Stop();
}

bool Director::ApplyActivations(double from, double to, std::uint32_t serial) {
    // Targets switch when playback crosses a clip edge, so game code may switch them in between
    // (an object that turns itself off inside its clip is not turned on again every frame).
    const bool all = playback_.applyAll;
    playback_.applyAll = false;
    if (!all && from == to) return true;
    const std::vector<ActivationTrack>& tracks = timeline_->activationTracks();
    const double end = timeline_->duration();
    const std::size_t count = std::min(tracks.size(), bindings_.size());
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* target = bindings_[i].get();
        if (target == nullptr) continue;
        const bool wanted = ActiveAt(tracks[i], to, end);
        // With a clip from 2 to 5, a step from 1.9 to 2.1 switches the target on, while one from
        // 2.1 to 2.3 leaves it as game code set it.
        if (!all && ActiveAt(tracks[i], from, end) == wanted) continue;
        if (target->activeSelf() == wanted) continue;
        target->SetActive(wanted);
        if (!StillPlaying(serial)) return false;
    }
    return true;
}

bool Director::FireSignals(double from, double to, bool includeFrom, std::uint32_t serial) {
    for (const TimelineSignal& signal : timeline_->signals()) {
        const double at = signal.time;
        // A step covers times after from up to and including to, so a signal at 0.5 fires in the
        // step 0 to 0.5 and not again in 0.5 to 1. The first step also takes signals at from
        // itself.
        if (includeFrom ? at < from : at <= from) continue;
        // Breaking here relies on the timeline keeping its signals sorted by time.
        if (at > to) break;
        Run(signal.name);
        if (!StillPlaying(serial)) return false;
    }
    return true;
}

void Director::Run(std::string_view signal) {
    for (const SignalBinding& binding : signalBindings_) {
        if (binding.name != signal || !binding.action) continue;
        const std::function<void()> action = binding.action;  // the operation may rebind its signal
        action();
        // The loop must end here: the action may call BindSignal, which can reallocate the list
        // being walked.
        return;
    }
}

void Director::OnEnable() {
    if (playOnAwake) Play();
}

void Director::OnDisable() {
    Stop();
}

}  // namespace engine
