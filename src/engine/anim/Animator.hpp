#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/common/ActiveList.hpp"
#include "engine/core/Component.hpp"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController on its object: keeps the parameter values and the current state, and,
// advanced by the AnimationSystem, takes transitions and sends the state's events to every component.
class Animator final : public Behaviour<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    float speed = 1.0f;  // 0 pauses clip time and events; below 0 reads as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Off: switching the animator off returns it to the default state with default parameters.
    bool keepStateOnDisable = false;

    // Binds the controller and enters its default state with default parameter values.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Unknown names and names of another type are ignored.
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;  // also whether a trigger is set
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Back to the default state and the default parameter values.
    void Rebind();
    // Jumps to the state at the given normalized time; an unknown name is ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    const std::string& GetCurrentStateName() const;  // empty without a controller
    bool IsInState(std::string_view name) const;
    // Counts loops in a looping state; a finished non-looping state reads 1.
    float normalizedTime() const;
    float stateTime() const { return static_cast<float>(time_); }  // seconds since the state began

    void OnDisable() override;
    void OnEnable() override;

private:
    friend class AnimationSystem;
    friend class ActiveList<Animator>;

    struct Value {
        bool flag = false;
        int integer = 0;
        float number = 0.0f;
    };

    Value* FindValue(std::string_view name, AnimatorParameterType type);
    const Value* FindValue(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const;
    const AnimatorState* CurrentState() const;
    void Enter(int state, float normalizedTime);
    bool Holds(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    void EvaluateTransitions();
    // Called by the system with this frame's delta in the animator's own time.
    void Advance(float deltaTime);
    bool unscaledTime() const { return updateMode == AnimatorUpdateMode::UnscaledTime; }
    // Fires the state's events in [from, to] or (from, to]; false once a handler has moved or stopped us.
    bool FireEvents(double from, double to, bool includeFrom);
    bool Deliver(const AnimationEvent& event, std::uint32_t serial);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int state_ = -1;
    double time_ = 0.0;          // seconds since the state began, counting loops
    std::uint32_t serial_ = 0;   // moves on with every state entry
    bool entryPending_ = false;  // events at the entry time wait until clip time first moves
    ActiveSlot activeSlot_;
};

}  // namespace engine
