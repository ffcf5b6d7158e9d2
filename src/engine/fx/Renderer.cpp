/*
 * Gives each slot two parallel entries of equal count: slots_ holds the material shown, own_ this
 * renderer's private copy. A slot uses its own copy exactly when both point to the same material.
 * MaterialAt copies the shown values into the private copy and switches the slot to it; copying a
 * renderer has to re-aim such slots.
 */
#include "engine/fx/Renderer.hpp"

namespace engine {

namespace {

// Own copies are made with the renderer (and with each new slot), not at the first `material()` of play,
// with room to be refilled from a material of up to this many colours and numbers without allocating.
constexpr std::size_t kOwnProperties = 8;
constexpr std::size_t kOwnNameLength = 48;

std::unique_ptr<Material> MakeOwnCopy(const Material* from) {
    auto own = from != nullptr ? std::make_unique<Material>(*from) : std::make_unique<Material>();
    // Reserves after copying, because a copied list need not take over the capacity of its source.
    own->Reserve(kOwnProperties, kOwnNameLength);
    return own;
}

}  // namespace

Renderer::Renderer() : slots_(1), own_(1) {
    own_[0] = MakeOwnCopy(nullptr);
}

Renderer::Renderer(const Renderer& other) : Component(other), slots_(other.slots_), own_(other.own_.size()) {
    for (std::size_t i = 0; i < other.own_.size(); ++i) {
        own_[i] = MakeOwnCopy(other.own_[i].get());
        // The copied slot still points at the other renderer's private material; without this,
        // changing one renderer's look would change both.
        if (other.slots_[i].get() == other.own_[i].get()) slots_[i] = own_[i].get();
    }
}

Renderer& Renderer::operator=(const Renderer& other) {
    if (this == &other) return *this;
    Component::operator=(other);
    slots_ = other.slots_;
    if (own_.size() > other.own_.size()) own_.resize(other.own_.size());
    for (std::size_t i = 0; i < other.own_.size(); ++i) {
        // Existing copies take the values in place and keep their handles; only missing ones are
        // created, and each lands at index i because own_ grows in step with the loop.
        if (i < own_.size()) {
            *own_[i] = *other.own_[i];
        } else {
            own_.push_back(MakeOwnCopy(other.own_[i].get()));
        }
        if (other.slots_[i].get() == other.own_[i].get()) slots_[i] = own_[i].get();
    }
    return *this;
}

Material& Renderer::material() {
    // Slot 0 exists in every renderer, so the result is never null.
    return *MaterialAt(0);
}

void Renderer::SetMaterialCount(int count) {
    const std::size_t size = static_cast<std::size_t>(count < 1 ? 1 : count);
    // Both lists change together to keep their indices matched. Shrinking deletes the private
    // copies of the dropped slots, so references to those end here.
    slots_.resize(size);
    own_.resize(size);
    for (std::unique_ptr<Material>& own : own_) {
        if (!own) own = MakeOwnCopy(nullptr);
    }
}

Material* Renderer::SharedMaterialAt(int index) const {
    if (index < 0 || index >= materialCount()) return nullptr;
    return slots_[static_cast<std::size_t>(index)].get();
}

void Renderer::SetSharedMaterialAt(int index, Ref<Material> value) {
    if (index < 0 || index >= materialCount()) return;
    slots_[static_cast<std::size_t>(index)] = value;
}

Material* Renderer::MaterialAt(int index) {
    if (index < 0 || index >= materialCount()) return nullptr;
    const std::size_t slot = static_cast<std::size_t>(index);
    Material& own = OwnCopy(slot);
    Material* current = slots_[slot].get();
    // Already switched, so edits made earlier through this copy stay.
    if (current == &own) return &own;
    if (current != nullptr) {
        own = *current;  // refills the same copy: no new material per call
    } else {
        // An empty slot starts from default values, not from what the copy held when it was last
        // shown.
        own.ResetValues();
    }
    slots_[slot] = &own;
    return &own;
}

bool Renderer::UsesOwnMaterial(int index) const {
    if (index < 0 || index >= materialCount()) return false;
    const std::size_t slot = static_cast<std::size_t>(index);
    // Compares identity, not values; an empty slot gives false because the private copy always
    // exists.
    return slots_[slot].get() == own_[slot].get();
}

Material& Renderer::OwnCopy(std::size_t index) {
    return *own_[index];
}

}  // namespace engine
