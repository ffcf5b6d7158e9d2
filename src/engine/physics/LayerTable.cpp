/*
 * Keeps 32 layer names and a symmetric collision matrix, in which bit b of entry a tells whether
 * layers a and b collide. An empty name marks a free index, and naming refuses duplicates, so a
 * name leads to one index.
 */
#include "engine/physics/LayerTable.hpp"

namespace engine {
namespace {

bool InRange(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

}  // namespace

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    collisionMask_.fill(kAllLayers);
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Free indices hold empty names, so the loop would otherwise return the first free one, such
    // as 3 in a new table.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names_[layer] == name) return layer;
    }
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return InRange(layer) ? names_[layer] : kNone;
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (const std::string_view name : names) {
        const int layer = NameToLayer(name);
        // "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool LayerTable::DefineLayer(int layer, std::string_view name) {
    if (!InRange(layer)) return false;
    const int existing = NameToLayer(name);
    // Giving a layer the name it already has succeeds.
    if (existing >= 0 && existing != layer) return false;
    names_[layer] = std::string(name);
    return true;
}

int LayerTable::AddLayer(std::string_view name) {
    if (name.empty()) return -1;
    if (const int existing = NameToLayer(name); existing >= 0) return existing;
    for (int layer = kFirstGameLayer; layer < kLayerCount; ++layer) {
        if (names_[layer].empty()) {
            names_[layer] = std::string(name);
            return layer;
        }
    }
    return -1;
}

void LayerTable::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) return;
    if (ignore) {
        // Both entries change to keep the matrix symmetric.
        collisionMask_[a] &= ~(1u << b);
        collisionMask_[b] &= ~(1u << a);
    } else {
        collisionMask_[a] |= 1u << b;
        collisionMask_[b] |= 1u << a;
    }
}

bool LayerTable::GetIgnoreLayerCollision(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return !Collide(a, b);
}

}  // namespace engine
