#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A mixer asset with named float parameters (volumes in the mixer's own units).
class AudioMixer {
public:
    explicit AudioMixer(std::string name);

    const std::string& name() const { return name_; }

    // Exposes a parameter; adding one again only moves its default.
    void AddParameter(std::string name, float defaultValue = 0.0f);
    // False, and nothing changes, when the mixer does not expose the parameter.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the default.
    bool ClearFloat(std::string_view name);

private:
    struct Parameter {
        std::string name;
        float defaultValue = 0.0f;
        float value = 0.0f;
    };

    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;

    std::string name_;
    std::vector<Parameter> parameters_;
};

}  // namespace engine
