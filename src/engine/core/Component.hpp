#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct AnimationEvent;

// Which per-frame hooks a component type overrides; the world only iterates those.
enum HookBits : std::uint8_t {
    kHookUpdate = 1 << 0,
    kHookFixedUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
};

// Base of every engine and game component. Hooks are empty by default and public so that
// derived components override them as plain public members.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnAnimationEvent(const AnimationEvent&) {}
    virtual void OnApplicationQuit() {}

    // Lower runs first; fixes first-frame order where the game relies on it.
    virtual int ExecutionOrder() const { return 0; }
    // Lists every Ref field so a clone can re-point references inside the copied tree.
    virtual void VisitRefs(RefVisitor&) {}
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Takes `other`'s values as Clone() copies them, into a component of the same type that has never been
    // live (a spare, see World::KeepSpares); this component's object, order and lifecycle stay its own.
    virtual void CopyFrom(const Component& other) = 0;
    virtual std::uint8_t Hooks() const { return 0; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine up to its first wait; the routine stops with this component's object.
    RoutineHandle StartRoutine(Routine routine, const char* name = nullptr);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(const char* name);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    // Values only, for CopyFrom: the enabled flag, as the copy constructor takes it.
    Component& operator=(const Component& other) {
        enabled_ = other.enabled_;
        return *this;
    }

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend struct ComponentOrder;

    // The only places the activation hooks run. Awake once, the first time its object is active; OnEnable
    // when enabled, active and not yet live; OnDisable when live. None while the world loads or closes
    // (OnDisable is never sent while closing).
    void Wake();
    void GoLive();
    void GoDark();

    GameObject* owner_ = nullptr;
    std::uint64_t sequence_ = 0;  // creation order, for stable ordering at equal priority
    int priority_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;         // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
    std::int32_t firstRoutine_ = -1;  // owner's routines, an intrusive list in the scheduler
};

// Gives a component type its clone and its hook mask; derive as `class Foo : public engine::Behaviour<Foo>`
// or, below an intermediate base, `class Bar : public engine::Behaviour<Bar, Foo>`.
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    // Assignment with the copy constructor's meaning: a type whose copy leaves something out (a runtime
    // state, a registration) gives its assignment the same rule.
    void CopyFrom(const Component& other) override {
        static_cast<Derived&>(*this) = static_cast<const Derived&>(other);
    }

    std::uint8_t Hooks() const override {
        std::uint8_t bits = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>) bits |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>) {
            bits |= kHookFixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>) {
            bits |= kHookLateUpdate;
        }
        return bits;
    }
};

}  // namespace engine

#include "engine/core/GameObject.hpp"

namespace engine {

// In line: the frame's hook lists ask it of every component several times a frame.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
