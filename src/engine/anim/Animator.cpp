/*
 * Runs a state machine over a shared controller, with this animator's own parameter values,
 * current state and time. Setters only store values; Advance later tests the transitions, moves
 * the time and sends the events passed on the way to the object's components. Handlers may call
 * back into the animator, so serial_ changes with every state entry or rebind, and event delivery
 * stops once it differs. Enabling registers the animator with AnimationSystem, and disabling
 * removes it.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

// Bounds the work of one huge real-time step on a very short looping state.
constexpr double kMaxLoopsPerAdvance = 64.0;

// GetCurrentStateName returns a reference, so its answer for no state must outlive the call.
const std::string kNoState;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

// Values are filled in the controller's parameter order, because FindValue and Holds use the same
// index for both lists. The serial rises even with no controller, which stops an event delivery in
// progress.
void Animator::Rebind() {
    values_.clear();
    state_ = -1;
    ++serial_;
    if (!controller_) return;
    for (const AnimatorParameter& parameter : controller_->parameters()) {
        values_.push_back({parameter.defaultBool, parameter.defaultInt, parameter.defaultFloat});
    }
    if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), 0.0f);
}

// A name of another type counts as not found, so SetBool on a trigger or an unknown name does
// nothing.
Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType type) {
    if (!controller_) return nullptr;
    const int index = controller_->FindParameter(name);
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) return nullptr;
    if (controller_->parameters()[static_cast<std::size_t>(index)].type != type) return nullptr;
    return &values_[static_cast<std::size_t>(index)];
}

const Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType a,
                                           AnimatorParameterType b) const {
    if (!controller_) return nullptr;
    const int index = controller_->FindParameter(name);
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) return nullptr;
    const AnimatorParameterType type = controller_->parameters()[static_cast<std::size_t>(index)].type;
    return type == a || type == b ? &values_[static_cast<std::size_t>(index)] : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* slot = FindValue(name, AnimatorParameterType::Bool)) slot->flag = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* slot = FindValue(name, AnimatorParameterType::Int)) slot->integer = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* slot = FindValue(name, AnimatorParameterType::Float)) slot->number = value;
}

void Animator::SetTrigger(std::string_view name) {
    if (Value* slot = FindValue(name, AnimatorParameterType::Trigger)) slot->flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* slot = FindValue(name, AnimatorParameterType::Trigger)) slot->flag = false;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* slot = FindValue(name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    return slot != nullptr && slot->flag;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* slot = FindValue(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    return slot != nullptr ? slot->integer : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* slot = FindValue(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    return slot != nullptr ? slot->number : 0.0f;
}

// An unknown name leaves the state alone, while naming the current state restarts it.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) return;
    const int index = controller_->FindState(stateName);
    if (index >= 0) Enter(index, normalizedTime);
}

const AnimatorState* Animator::CurrentState() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->states()[static_cast<std::size_t>(state_)];
}

const std::string& Animator::GetCurrentStateName() const {
    const AnimatorState* state = CurrentState();
    return state != nullptr ? state->name : kNoState;
}

bool Animator::IsInState(std::string_view name) const {
    const AnimatorState* state = CurrentState();
    return state != nullptr && state->name == name;
}

// Counts loops in its whole part: 5 seconds into a looping 2 second state gives 2.5. A state
// without length reports 1, so an exit time of up to 1 is met at once.
float Animator::normalizedTime() const {
    const AnimatorState* state = CurrentState();
    if (state == nullptr) return 0.0f;
    if (state->length <= 0.0f) return 1.0f;
    return static_cast<float>(time_ / state->length);
}

// For a 2 second state, a normalizedTime of 1.5 starts a looping state at 3 seconds but a
// non-looping one at its end, 2 seconds. Events at the start time are left to the next Advance
// that moves time.
void Animator::Enter(int state, float normalizedTime) {
    const AnimatorState& target = controller_->states()[static_cast<std::size_t>(state)];
    state_ = state;
    const bool loops = target.loop && target.length > 0.0f;
    const double start = static_cast<double>(std::max(0.0f, normalizedTime)) * target.length;
    time_ = loops ? start : std::min(start, static_cast<double>(target.length));
    ++serial_;
    entryPending_ = true;
}

// All conditions must hold, and a transition with neither conditions nor exit time always does. It
// changes nothing; triggers are spent in Take.
bool Animator::Holds(const AnimatorTransition& transition) const {
    if (transition.hasExitTime && normalizedTime() < transition.exitTime) return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        const Value& value = values_[static_cast<std::size_t>(condition.parameterIndex)];
        const AnimatorParameterType type =
            controller_->parameters()[static_cast<std::size_t>(condition.parameterIndex)].type;
        const double number = type == AnimatorParameterType::Int ? value.integer : value.number;
        const double threshold = condition.threshold;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value.flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !value.flag;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& transition) {
    // A trigger is spent by the transition that used it.
    for (const AnimatorCondition& condition : transition.conditions) {
        const std::size_t index = static_cast<std::size_t>(condition.parameterIndex);
        if (controller_->parameters()[index].type == AnimatorParameterType::Trigger) values_[index].flag = false;
    }
    Enter(transition.to, 0.0f);
}

// Needs a current state. List order is priority, with the any-state transitions first. These skip
// the current state, since a condition that stays true would otherwise restart it every frame; a
// state's own transition may lead back to itself.
void Animator::EvaluateTransitions() {
    for (const AnimatorTransition& transition : controller_->anyStateTransitions()) {
        if (transition.to != state_ && Holds(transition)) {
            Take(transition);
            return;
        }
    }
    for (const AnimatorTransition& transition : CurrentState()->transitions) {
        if (Holds(transition)) {
            Take(transition);
            return;
        }
    }
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || state_ < 0) return;
    EvaluateTransitions();  // one transition a frame at most, taken at once (no blending)

    const double step = static_cast<double>(deltaTime) * std::max(0.0f, speed);
    // A zero step still allowed a transition above, but entry events stay pending until time
    // moves. A negative speed counts as zero, and the negated test also stops a NaN step.
    if (!(step > 0.0)) return;
    const AnimatorState& state = *CurrentState();
    // Keeps the controller alive should an event's handler swap it; a state without events runs none.
    std::shared_ptr<const AnimatorController> hold;
    if (!state.events.empty()) hold = controller_;
    if (entryPending_) {
        // Cleared before the events fire, because a handler that calls Play sets it again for the
        // new state.
        entryPending_ = false;
        // On false, a handler has changed the state or disabled the animator, so the step must not
        // be applied to what is there now.
        if (!FireEvents(time_, time_, true)) return;
    }
    const double from = time_;
    const bool loops = state.loop && state.length > 0.0f;
    time_ = loops ? from + step : std::min(from + step, static_cast<double>(state.length));
    // A non-looping state resting at its end no longer advances, so its last events do not repeat.
    if (time_ > from) FireEvents(from, time_, false);
}

// Fires events after from and up to to, including from itself only on entry, so adjoining steps
// never send one twice. In a looping 2 second state, a step from 1.9 to 2.2 covers loops 0 and 1,
// and an event at 0.1 fires at 2.1. Returns false when the caller must stop.
bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorState& state = *CurrentState();
    if (state.events.empty()) return true;
    const std::uint32_t serial = serial_;
    const bool loops = state.loop && state.length > 0.0f;
    const double length = state.length;
    double firstLoop = 0.0;
    double lastLoop = 0.0;
    if (loops) {
        firstLoop = std::floor(from / length);
        lastLoop = std::floor(to / length);
        // After a huge step only the last loops send events; the earlier ones are dropped, though
        // time_ has moved the full distance.
        firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerAdvance);
    }
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
        const double base = loop * length;
        for (const AnimationEvent& event : state.events) {
            const double at = base + event.time;
            const bool after = includeFrom ? at >= from : at > from;
            if (!after) continue;
            // Leaving the loop here relies on the state's events being sorted by time.
            if (at > to) break;
            if (!Deliver(event, serial)) return false;
        }
    }
    return true;
}

// Offers the event to every component present at the start; those added by a handler miss it.
// Disabling the animator stops this at once, whereas a state change lets the remaining components
// receive the event and only then returns false.
bool Animator::Deliver(const AnimationEvent& event, std::uint32_t serial) {
    // Indexes, not iterators: a handler may add components; removal waits for the end of the frame.
    const GameObject& object = gameObject();
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        if (!isActiveAndEnabled()) return false;
        object.components()[i]->OnAnimationEvent(event);
    }
    return isActiveAndEnabled() && serial_ == serial;
}

void Animator::OnEnable() {
    gameObject().world().System<AnimationSystem>().Add(*this);
}

// Unless keepStateOnDisable is set, parameters and state return to their defaults, and the default
// state's entry events become due again after enabling. The system is looked up with a null check,
// as it may be absent by now.
void Animator::OnDisable() {
    if (AnimationSystem* system = gameObject().world().FindSystem<AnimationSystem>()) system->Remove(*this);
    if (!keepStateOnDisable) Rebind();
}

}  // namespace engine
