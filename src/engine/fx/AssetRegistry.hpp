#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.hpp"
#include "engine/fx/Material.hpp"

namespace engine {

// The world's shared assets, found by name. They live as long as the world; renderers and game fields
// hold them through Refs.
class AssetRegistry final : public WorldSystem {
public:
    explicit AssetRegistry(World&) {}

    Material& CreateMaterial(std::string name);
    // The first material of that name, or null.
    Material* FindMaterial(std::string_view name) const;
    int materialCount() const { return static_cast<int>(materials_.size()); }
    // Null out of range.
    Material* MaterialAt(int index) const;

private:
    std::vector<std::unique_ptr<Material>> materials_;
};

}  // namespace engine
