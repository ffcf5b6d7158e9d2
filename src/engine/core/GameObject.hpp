/*
 * Defines the object that owns a set of components and answers searches over them and over the
 * hierarchy. AddComponent builds a component and hands it to Attach, which links it to the object
 * and, outside prefabs, registers it with the world and tries to wake it. SetActive changes only
 * the object's own flag and asks the world for the rest; Activate and Deactivate then set the
 * state in the hierarchy. Parent and child links live in the Transform, so tree searches go
 * through it.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Component;
class Transform;
class World;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name, bool isPrefab);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    bool isPrefab() const { return isPrefab_; }
    bool isDestroyed() const { return destroyPending_; }
    World& world() const { return *world_; }
    Transform& transform() const { return *transform_; }

    // On an active object Awake and OnEnable may already have run inside Attach when this returns,
    // so values set through the returned reference come too late for them.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            // The cast also matches derived types, so asking for a base type returns the first fit
            // in the order the components were added.
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    // Appends to `out` without clearing it, which lets GetComponentsInChildren gather a whole tree
    // in one vector.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
        }
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Hierarchy shortcuts that do not need the Transform definition.
    int ChildCount() const;
    GameObject* ChildObject(int index) const;  // null out of range
    GameObject* ParentObject() const;

private:
    friend class World;
    friend class Component;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // Whether the object should be active in the hierarchy by its own flag and its parent's state.
    bool ShouldBeActive() const;
    void Activate();
    void Deactivate();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false even though activeSelf_ starts true; it changes in Activate and Deactivate, so
    // it can lag behind while the world holds a change back.
    bool activeInHierarchy_ = false;
    bool isPrefab_;
    bool destroyPending_ = false;
    Transform* transform_ = nullptr;
    std::size_t slot_ = 0;  // index in the world's object list
    Ref<GameObject> origin_;  // on a clone's root: the prefab (or object) its tree was first copied from
    // Held by pointer so that a component's address stays put when the vector grows. The Transform
    // is the first entry and is destroyed last.
    std::vector<std::unique_ptr<Component>> components_;
};

// Depth first, this object before its children. Without includeInactive, an inactive object ends
// the search of its whole subtree.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0, n = ChildCount(); i < n; ++i) {
        if (T* found = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (int i = 0, n = ChildCount(); i < n; ++i) ChildObject(i)->GetComponentsInChildren<T>(out, includeInactive);
}

// Starts at this object and climbs to the root, whether or not the objects on the way are active.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* at = this; at != nullptr; at = at->ParentObject()) {
        if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
