/*
 * Moves a component through its lifecycle and forwards its routine calls to the world's scheduler.
 * Wake, GoLive and GoDark check their own conditions, so a repeated call does nothing, but Wake
 * and GoLive need an owner.
 */
#include "engine/core/Component.hpp"

#include "engine/core/World.hpp"

namespace engine {

// Owner, lifecycle flags and routines start at their defaults, so a clone wakes on its own.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    if (owner_ != nullptr && firstRoutine_ >= 0) owner_->world().routines().StopAll(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value || destroying_) return;
    enabled_ = value;
    if (owner_ == nullptr || owner_->isPrefab()) return;
    if (value) {
        // Wake comes first so that Awake runs before OnEnable; on an inactive object both calls do
        // nothing and activation makes up for them.
        Wake();
        GoLive();
    } else {
        GoDark();
    }
}

void Component::Wake() {
    if (awoken_ || destroying_ || !owner_->activeInHierarchy() || owner_->world().holdsHooks()) return;
    // Set before the call, so a hook that leads back here cannot run Awake twice.
    awoken_ = true;
    Awake();
}

void Component::GoLive() {
    if (live_ || !enabled_ || destroying_ || !owner_->activeInHierarchy() || owner_->world().holdsHooks()) return;
    live_ = true;
    OnEnable();
    owner_->world().QueueStart(*this);
}

void Component::GoDark() {
    if (!live_) return;
    // Cleared even while the world closes; only the hook is held back then.
    live_ = false;
    if (!owner_->world().tearingDown()) OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine, const char* name) {
    // Like the game expects: an inactive object cannot start a routine.
    if (owner_ == nullptr || owner_->isPrefab() || !owner_->activeInHierarchy()) return {};
    return owner_->world().routines().Start(*this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (owner_ != nullptr) owner_->world().routines().Stop(handle);
}

void Component::StopRoutine(const char* name) {
    if (owner_ != nullptr) owner_->world().routines().StopNamed(*this, name);
}

void Component::StopAllRoutines() {
    if (owner_ != nullptr) owner_->world().routines().StopAll(*this);
}

}  // namespace engine
