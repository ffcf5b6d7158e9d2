#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"

namespace engine {

struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
};

// An effect's play state and settings. Particles themselves are not simulated: the system counts what it
// would have emitted. Switching its object on plays it when `playOnAwake` is set; switching it off stops and
// clears it. A system that does not loop stops by itself once `duration` has run.
class ParticleSystem final : public Behaviour<ParticleSystem> {
public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;  // game time by default
    Color startColor = Color::white;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    EmissionModule emission;

    // `withChildren` reaches the systems on every descendant object that is active.
    // Play resumes a paused system, leaves a playing one alone and restarts a stopped one from time 0.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const { return isPlaying() && emission.enabled; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // Particles emitted since the last start from stopped or Clear.
    std::int64_t emittedCount() const { return emitted_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Action { Play, Stop, Pause, Clear };
    void Apply(Action action, bool withChildren);
    void ApplyHere(Action action);

    float time_ = 0.0f;
    float emitCarry_ = 0.0f;  // fraction of a particle owed to the next frame
    std::int64_t emitted_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
