#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Color.hpp"

namespace engine {

// A named look: colours and numbers by property name ("_Color", "_EmissionColor", "_Cutoff", ...).
// The main colour is "_Color" (white unless set); its alpha is the material's opacity.
class Material final : public Object {
public:
    static constexpr std::string_view kColor = "_Color";

    explicit Material(std::string name = "Material");
    Material(const Material& other) = default;             // same values under a handle of its own
    Material& operator=(const Material& other) = default;  // values only; keeps this material's handle

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color color() const { return GetColor(kColor); }
    void SetColor(const Color& value) { SetColor(kColor, value); }

    // Room for this many colours and as many numbers, and a name this long, so refilling the material
    // from another that has no more than that allocates nothing.
    void Reserve(std::size_t properties, std::size_t nameLength);
    // Back to a new material's values, in place (no new material is made).
    void ResetValues();

    bool HasProperty(std::string_view property) const;
    // A property never set reads clear (colour) or 0 (number).
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);

private:
    std::string name_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
