/*
 * Keeps a small list of named values, each beside the default it can return to. Every access goes
 * through a linear search by name, and an unknown name is reported as false.
 */
#include "engine/audio/AudioMixer.hpp"

#include <utility>

namespace engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

void AudioMixer::AddParameter(std::string name, float defaultValue) {
    if (Parameter* existing = Find(name)) {
        // The current value stays: a parameter set to -10 and added again with default -5 reads
        // -10 until ClearFloat makes it -5.
        existing->defaultValue = defaultValue;
        return;
    }
    parameters_.push_back({std::move(name), defaultValue, defaultValue});
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    Parameter* parameter = Find(name);
    if (parameter == nullptr) return false;
    parameter->value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* parameter = Find(name);
    if (parameter == nullptr) return false;
    value = parameter->value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    Parameter* parameter = Find(name);
    if (parameter == nullptr) return false;
    parameter->value = parameter->defaultValue;
    return true;
}

AudioMixer::Parameter* AudioMixer::Find(std::string_view name) {
    // The cast is sound because this overload runs only on a non-const mixer; as_const selects the
    // other overload and prevents endless recursion.
    return const_cast<Parameter*>(std::as_const(*this).Find(name));
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

}  // namespace engine
