/*
 * Keeps colours and numbers in two separate lists, searched from the front by exact property name.
 * Reads go through FindValue and writes through StoreValue, which overwrites an existing entry, so
 * a name appears at most once in a list. The same name may still hold both a colour and a number.
 */
#include "engine/fx/Material.hpp"

namespace engine {
namespace {

// The pointer leads into the list, so it holds only until an entry is added or the list is
// cleared.
template <class Value>
const Value* FindValue(const std::vector<std::pair<std::string, Value>>& values, std::string_view property) {
    for (const auto& [key, value] : values) {
        if (key == property) return &value;
    }
    return nullptr;
}

template <class Value>
void StoreValue(std::vector<std::pair<std::string, Value>>& values, std::string_view property, const Value& value) {
    for (auto& [key, stored] : values) {
        if (key == property) {
            stored = value;
            return;
        }
    }
    values.emplace_back(std::string(property), value);
}

}  // namespace

Material::Material(std::string name) : name_(std::move(name)) {
    colors_.emplace_back(std::string(kColor), Color::white);
}

void Material::ResetValues() {
    name_ = "Material";
    // Clearing keeps the lists' capacity, so room made by Reserve survives the reset.
    colors_.clear();
    floats_.clear();
    SetColor(Color::white);
}

void Material::Reserve(std::size_t properties, std::size_t nameLength) {
    colors_.reserve(properties);
    floats_.reserve(properties);
    name_.reserve(nameLength);
}

bool Material::HasProperty(std::string_view property) const {
    return FindValue(colors_, property) != nullptr || FindValue(floats_, property) != nullptr;
}

Color Material::GetColor(std::string_view property) const {
    const Color* value = FindValue(colors_, property);
    // The clear fallback differs from the white that construction and ResetValues store under the
    // main colour.
    return value ? *value : Color::clear;
}

void Material::SetColor(std::string_view property, const Color& value) {
    StoreValue(colors_, property, value);
}

float Material::GetFloat(std::string_view property) const {
    const float* value = FindValue(floats_, property);
    return value ? *value : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    StoreValue(floats_, property, value);
}

}  // namespace engine
