#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationEvent.hpp"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

// If/IfNot test a bool (If also a trigger); the others compare an int or float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    int parameterIndex = -1;  // filled in by the controller

    static AnimatorCondition If(std::string parameter) { return {AnimatorConditionMode::If, std::move(parameter)}; }
    static AnimatorCondition IfNot(std::string parameter) {
        return {AnimatorConditionMode::IfNot, std::move(parameter)};
    }
    static AnimatorCondition Trigger(std::string parameter) { return If(std::move(parameter)); }
    static AnimatorCondition Greater(std::string parameter, float threshold) {
        return {AnimatorConditionMode::Greater, std::move(parameter), threshold};
    }
    static AnimatorCondition Less(std::string parameter, float threshold) {
        return {AnimatorConditionMode::Less, std::move(parameter), threshold};
    }
    static AnimatorCondition Equals(std::string parameter, float threshold) {
        return {AnimatorConditionMode::Equals, std::move(parameter), threshold};
    }
    static AnimatorCondition NotEqual(std::string parameter, float threshold) {
        return {AnimatorConditionMode::NotEqual, std::move(parameter), threshold};
    }
};

struct AnimatorTransition {
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;  // normalized time of the source state, counting loops
};

struct AnimatorState {
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;           // by time
    std::vector<AnimatorTransition> transitions;  // tried in the order added
};

// A shared, data-only state machine: states with their timed events, transitions and parameters.
// Authoring errors (unknown names, a condition that does not fit its parameter) throw
// std::invalid_argument, so a broken asset fails while the scene is built rather than in play.
class AnimatorController {
public:
    static constexpr float kNoExitTime = -1.0f;

    explicit AnimatorController(std::string name);

    const std::string& name() const { return name_; }

    void AddBool(std::string name, bool defaultValue = false);
    void AddInteger(std::string name, int defaultValue = 0);
    void AddFloat(std::string name, float defaultValue = 0.0f);
    void AddTrigger(std::string name);

    // The first state added is the default until SetDefaultState names another.
    void AddState(std::string name, float length, bool loop);
    void SetDefaultState(std::string_view name);
    // `time` is in seconds and must lie within the state's length.
    void AddEvent(std::string_view state, float time, std::string functionName, std::string stringParameter = {},
                  int intParameter = 0, float floatParameter = 0.0f);
    // A negative exit time means none.
    void AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                       float exitTime = kNoExitTime);
    // Tried before the current state's own transitions; never taken into the state already playing.
    void AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                               float exitTime = kNoExitTime);

    int FindParameter(std::string_view name) const;  // -1 when absent
    int FindState(std::string_view name) const;      // -1 when absent
    int defaultState() const { return defaultState_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyStateTransitions_; }

private:
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type);
    int RequireState(std::string_view name) const;
    AnimatorTransition MakeTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                                      float exitTime) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyStateTransitions_;
    int defaultState_ = -1;
};

}  // namespace engine
