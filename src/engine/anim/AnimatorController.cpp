/*
 * Builds a state machine piece by piece, checking each piece as it arrives. Transitions and the
 * default state are stored as indices into the state and parameter vectors, so whatever they name
 * must be added first. Nothing here removes or reorders those two vectors, which keeps stored
 * indices right as more entries follow. Bad input throws through Fail before any vector changes,
 * so a refused call leaves the controller as it was.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& controller, std::string_view what, std::string_view name) {
    throw std::invalid_argument(controller + ": " + std::string(what) + " '" + std::string(name) + "'");
}

// A trigger takes only If, so "not triggered" cannot be a condition. Numeric types accept whatever
// is not If or IfNot, so a mode added to the enum would pass for them unless it is excluded here.
bool FitsParameter(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Trigger:
            return mode == AnimatorConditionMode::If;
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    return false;
}

}  // namespace

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// The returned reference points into parameters_ and holds only until the next parameter is added,
// so callers write their default through it at once. Names are unique across types: a bool and a
// float cannot share one.
AnimatorParameter& AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
    if (FindParameter(name) >= 0) Fail(name_, "duplicate parameter", name);
    AnimatorParameter& parameter = parameters_.emplace_back();
    parameter.name = std::move(name);
    parameter.type = type;
    return parameter;
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool).defaultBool = defaultValue;
}

void AnimatorController::AddInteger(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Int).defaultInt = defaultValue;
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Float).defaultFloat = defaultValue;
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger);
}

void AnimatorController::AddState(std::string name, float length, bool loop) {
    if (name.empty() || FindState(name) >= 0) Fail(name_, "empty or duplicate state", name);
    AnimatorState& state = states_.emplace_back();
    state.name = std::move(name);
    // A negative length becomes 0, and so does NaN, because std::max keeps its first argument when
    // the comparison is false.
    state.length = std::max(0.0f, length);
    state.loop = loop;
    if (defaultState_ < 0) defaultState_ = 0;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    defaultState_ = RequireState(name);
}

void AnimatorController::AddEvent(std::string_view state, float time, std::string functionName,
                                  std::string stringParameter, int intParameter, float floatParameter) {
    AnimationEvent event;
    event.time = time;
    event.functionName = std::move(functionName);
    event.stringParameter = std::move(stringParameter);
    event.intParameter = intParameter;
    event.floatParameter = floatParameter;
    AnimatorState& target = states_[static_cast<std::size_t>(RequireState(state))];
    // The negated range also refuses a NaN time, which fails both comparisons. A state of length 0
    // accepts only time 0.
    if (!(event.time >= 0.0f && event.time <= target.length))
        Fail(name_, "event outside its state", event.functionName);
    auto& events = target.events;
    // Finds the first strictly later event, so equal times keep the order they were added in. With
    // events at 0.2, 0.5 and 0.9, a new one at 0.5 goes in at index 2.
    auto later = std::upper_bound(events.begin(), events.end(), event.time,
                                  [](float time, const AnimationEvent& e) { return time < e.time; });
    events.insert(later, std::move(event));
}

AnimatorTransition AnimatorController::MakeTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                                                      float exitTime) const {
    AnimatorTransition transition;
    transition.to = RequireState(to);
    for (AnimatorCondition& condition : conditions) {
        // Overwrites any index the caller supplied, so the name alone decides which parameter is
        // tested.
        condition.parameterIndex = FindParameter(condition.parameter);
        if (condition.parameterIndex < 0) Fail(name_, "unknown parameter", condition.parameter);
        const AnimatorParameterType type = parameters_[static_cast<std::size_t>(condition.parameterIndex)].type;
        if (!FitsParameter(condition.mode, type)) Fail(name_, "condition does not fit parameter", condition.parameter);
    }
    transition.conditions = std::move(conditions);
    // An exit time of 0 still counts as one. The default of -1 gives hasExitTime false and a
    // stored exitTime of 0.
    transition.hasExitTime = exitTime >= 0.0f;
    transition.exitTime = std::max(0.0f, exitTime);
    return transition;
}

void AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions, float exitTime) {
    // Both names and all conditions are resolved before the push, so a failure adds no half-built
    // transition.
    const int source = RequireState(from);
    AnimatorTransition transition = MakeTransition(to, std::move(conditions), exitTime);
    states_[static_cast<std::size_t>(source)].transitions.push_back(std::move(transition));
}

void AnimatorController::AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                                               float exitTime) {
    anyStateTransitions_.push_back(MakeTransition(to, std::move(conditions), exitTime));
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::RequireState(std::string_view name) const {
    const int index = FindState(name);
    if (index < 0) Fail(name_, "unknown state", name);
    return index;
}

}  // namespace engine
