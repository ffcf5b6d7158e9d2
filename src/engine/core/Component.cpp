#include "engine/core/Component.hpp"

#include "engine/core/World.hpp"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    if (owner_ != nullptr && firstRoutine_ >= 0) owner_->world().routines().StopAll(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value || destroying_) return;
    enabled_ = value;
    if (owner_ == nullptr || owner_->isPrefab() || owner_->world().loading()) return;
    if (!owner_->activeInHierarchy()) return;
    if (value) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (enabled_ && !live_ && owner_->activeInHierarchy()) {
            live_ = true;
            OnEnable();
            owner_->world().QueueStart(*this);
        }
    } else if (live_) {
        live_ = false;
        OnDisable();
    }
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
