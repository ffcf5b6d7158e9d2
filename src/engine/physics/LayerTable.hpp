#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// Every layer but "Ignore Raycast" (2): what a ray cast tests unless told otherwise.
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

// A world's layer names and which layer pairs collide. Layers 0..7 are the engine's; game layers take
// the free indices from 8 up unless placed explicitly.
class LayerTable {
public:
    static constexpr int kFirstGameLayer = 8;

    LayerTable();

    // -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed layer or an index out of range.
    const std::string& LayerToName(int layer) const;
    // Bits of the named layers; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    // Names `layer`; refused (false) out of range or when another layer has the name. An empty name
    // frees the index.
    bool DefineLayer(int layer, std::string_view name);
    // The index of `name`, naming the first free game layer when it is new; -1 when none is free.
    int AddLayer(std::string_view name);

    // Symmetric; out-of-range layers are ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Both layers must be in range.
    bool Collide(int a, int b) const { return (collisionMask_[a] >> b) & 1u; }
    // The layers that `layer` collides with, as a mask.
    std::uint32_t CollisionMask(int layer) const { return collisionMask_[Sanitize(layer)]; }

    // Layers outside 0..31 read as Default (0).
    static int Sanitize(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }

private:
    std::array<std::string, kLayerCount> names_;
    std::array<std::uint32_t, kLayerCount> collisionMask_;
};

}  // namespace engine
