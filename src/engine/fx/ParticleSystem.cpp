/*
 * Tracks an effect's play state and turns elapsed time into a count of emitted particles. The
 * public calls go through Apply, which changes this system first and then, if asked, those on
 * active descendants. OnEnable and OnDisable change this system alone. Update advances time and
 * count only while the system plays unpaused.
 */
#include "engine/fx/ParticleSystem.hpp"

#include <cmath>

#include "engine/core/World.hpp"

namespace engine {
namespace {

// Depth first over active descendants, without building a list.
template <class Visit>
void EachDescendantSystem(const Transform& root, Visit& visit) {
    for (Transform* child : root.children()) {
        GameObject& object = child->gameObject();
        // Skips the whole branch, since nothing below an inactive object is active in the
        // hierarchy.
        if (!object.activeInHierarchy()) continue;
        if (ParticleSystem* system = object.GetComponent<ParticleSystem>()) visit(*system);
        EachDescendantSystem(*child, visit);
    }
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    Apply(Action::Play, withChildren);
}

void ParticleSystem::Stop(bool withChildren) {
    Apply(Action::Stop, withChildren);
}

void ParticleSystem::Pause(bool withChildren) {
    Apply(Action::Pause, withChildren);
}

void ParticleSystem::Clear(bool withChildren) {
    Apply(Action::Clear, withChildren);
}

void ParticleSystem::Apply(Action action, bool withChildren) {
    ApplyHere(action);
    if (!withChildren) return;
    auto visit = [action](ParticleSystem& system) { system.ApplyHere(action); };
    EachDescendantSystem(transform(), visit);
}

void ParticleSystem::ApplyHere(Action action) {
    switch (action) {
        case Action::Play:
            if (!gameObject().activeInHierarchy()) return;  // an inactive effect cannot play
            // Only a stopped system starts over. Pausing leaves playing_ set, so a paused one
            // keeps its time and count and merely resumes.
            if (!playing_ && !paused_) {
                time_ = 0.0f;
                emitCarry_ = 0.0f;
                emitted_ = 0;
            }
            playing_ = true;
            paused_ = false;
            break;
        case Action::Stop:
            playing_ = false;
            paused_ = false;
            break;
        case Action::Pause:
            if (playing_) paused_ = true;
            break;
        case Action::Clear:
            emitCarry_ = 0.0f;
            emitted_ = 0;
            break;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        // Forces the stopped state first, so Play restarts from time 0.
        playing_ = false;
        paused_ = false;
        ApplyHere(Action::Play);
    }
}

void ParticleSystem::OnDisable() {
    ApplyHere(Action::Stop);
    ApplyHere(Action::Clear);
    time_ = 0.0f;
}

void ParticleSystem::Update() {
    if (!isPlaying()) return;
    const Clock& clock = gameObject().world().clock();
    const float step = useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    float emitTime = step;
    time_ += step;
    if (time_ >= duration) {
        if (loop && duration > 0.0f) {
            // Keeps the overshoot, even across several cycles: with duration 5, a time of 5.15
            // becomes 0.15.
            time_ = std::fmod(time_, duration);
        } else {
            // With duration 5, a step of 0.25 from 4.9 reaches 5.15, leaving 0.1 s to emit in. A
            // zero duration leaves nothing.
            emitTime -= time_ - duration;  // nothing is emitted past the end
            time_ = duration;
            playing_ = false;
        }
    }
    if (emission.enabled && emission.rateOverTime > 0.0f && emitTime > 0.0f) {
        // At 10 per second and 0.016 s steps each frame adds 0.16; the seventh reaches 1.12, which
        // counts one particle and carries 0.12.
        emitCarry_ += emission.rateOverTime * emitTime;
        const float whole = std::floor(emitCarry_);
        emitted_ += static_cast<std::int64_t>(whole);
        emitCarry_ -= whole;
    }
}

}  // namespace engine
