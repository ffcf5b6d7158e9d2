#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/fx/Material.hpp"

namespace engine {

// Draws its object with one material per slot (at least one). `material()` gives this renderer its own copy
// of the slot's material, made with the slot and refilled in place, so changing it never touches a shared
// asset. Putting a material on a slot (`SetSharedMaterial`) sets the own copy aside until `material()` is
// asked for again, which then refills the same copy from the new material: to remember a look, keep the
// shared material, not the own copy.
class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& other);  // the clone gets copies of the own materials, not the same ones
    Renderer& operator=(const Renderer& other);  // the same, refilling this renderer's own copies

    // The material on the first slot: a shared asset, or this renderer's own copy once `material()` ran.
    Material* sharedMaterial() const { return SharedMaterialAt(0); }
    void SetSharedMaterial(Ref<Material> value) { SetSharedMaterialAt(0, value); }
    Material& material();

    int materialCount() const { return static_cast<int>(slots_.size()); }
    // At least one slot is kept; new slots start empty.
    void SetMaterialCount(int count);
    // Null out of range or when the slot is empty.
    Material* SharedMaterialAt(int index) const;
    // Ignored out of range.
    void SetSharedMaterialAt(int index, Ref<Material> value);
    // This renderer's own copy of the slot's material; null out of range.
    Material* MaterialAt(int index);
    // True while the slot shows this renderer's own copy.
    bool UsesOwnMaterial(int index = 0) const;

private:
    Material& OwnCopy(std::size_t index);

    std::vector<Ref<Material>> slots_;
    std::vector<std::unique_ptr<Material>> own_;  // per slot, made with the slot
};

}  // namespace engine
