#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/ActiveList.hpp"
#include "engine/common/NeverCopied.hpp"
#include "engine/core/Component.hpp"
#include "engine/timeline/Timeline.hpp"

namespace engine {

// Hold: at the end the director stays playing at its last frame. None: it stops there.
// Either way the objects keep the activation state of the last frame.
enum class DirectorWrapMode { Hold, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime };
enum class PlayState { Stopped, Playing, Paused };

// Plays a Timeline: switches the objects bound to its activation tracks and runs the operations bound
// to its signals. Advanced by the DirectorSystem in FramePhase::Animation.
class Director final : public Behaviour<Director> {
public:
    Director() = default;
    explicit Director(std::shared_ptr<const Timeline> timeline);

    bool playOnAwake = true;  // plays from the start each time the director is switched on
    DirectorWrapMode wrapMode = DirectorWrapMode::Hold;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    // Runs whenever playback stops: Stop(), the end in wrap mode None, or the director switched off.
    std::function<void()> stopped;

    // Stops playback and drops the track bindings; signal bindings stay.
    void SetTimeline(std::shared_ptr<const Timeline> timeline);
    const Timeline* timeline() const { return timeline_.get(); }
    // False when the timeline has no such track.
    bool SetBinding(std::string_view track, GameObject* target);
    GameObject* GetBinding(std::string_view track) const;
    // Binds the operation that signals of this name run; binding a name again replaces it.
    void BindSignal(std::string_view signal, std::function<void()> action);

    // From the start when stopped, on from where it was when paused; nothing while playing.
    // Refused on an inactive or disabled director.
    void Play();
    void Pause();
    void Stop();

    PlayState state() const { return playback_.state; }
    float time() const { return static_cast<float>(playback_.time); }
    // Jumps without running the signals passed over; activations follow at the next advance.
    void SetTime(float seconds);
    float duration() const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visit) override { visit.Each(bindings_); }

private:
    friend class DirectorSystem;
    friend class ActiveList<Director>;

    struct SignalBinding {
        std::string name;
        std::function<void()> action;
    };

    struct PlaybackState {
        PlayState state = PlayState::Stopped;
        double time = 0.0;
        bool startPending = false;  // the next advance also runs the signals at the current time
        bool applyAll = false;      // the next advance sets every target, not only those crossing an edge
    };
    // Playback is never copied: a clone (or a spare filled from a source) starts stopped.
    using Playback = NeverCopied<PlaybackState>;

    void Advance(float deltaTime);
    bool unscaledTime() const { return timeUpdateMode == DirectorUpdateMode::UnscaledGameTime; }
    bool StillPlaying(std::uint32_t serial) const;
    // Both return false once a switched object or an operation has stopped or paused this director.
    bool ApplyActivations(double from, double to, std::uint32_t serial);
    bool FireSignals(double from, double to, bool includeFrom, std::uint32_t serial);
    void Run(std::string_view signal);
    void Listen(bool listed);

    std::shared_ptr<const Timeline> timeline_;
    std::vector<Ref<GameObject>> bindings_;  // one per activation track
    std::vector<SignalBinding> signalBindings_;
    Playback playback_;
    std::uint32_t serial_ = 0;  // moves on with every start and stop
    ActiveSlot activeSlot_;
};

}  // namespace engine
