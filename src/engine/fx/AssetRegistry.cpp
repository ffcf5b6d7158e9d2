/*
 * Keeps materials in creation order, each in its own allocation, so references handed out stay
 * valid as the list grows; duplicate names are accepted, and only the earliest is found by name.
 */
#include "engine/fx/AssetRegistry.hpp"

#include <utility>

namespace engine {

Material& AssetRegistry::CreateMaterial(std::string name) {
    materials_.push_back(std::make_unique<Material>(std::move(name)));
    return *materials_.back();
}

Material* AssetRegistry::FindMaterial(std::string_view name) const {
    for (const auto& material : materials_) {
        if (material->name() == name) return material.get();
    }
    return nullptr;
}

Material* AssetRegistry::MaterialAt(int index) const {
    if (index < 0 || index >= materialCount()) return nullptr;
    return materials_[static_cast<std::size_t>(index)].get();
}

}  // namespace engine
