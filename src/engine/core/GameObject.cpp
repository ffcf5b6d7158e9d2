#include "engine/core/GameObject.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name, bool isPrefab)
    : world_(&world), name_(std::move(name)), isPrefab_(isPrefab) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->owner_ = this;
    transform->sequence_ = world.nextSequence_++;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Newest first, the transform last, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

int GameObject::ChildCount() const { return transform_->childCount(); }

GameObject* GameObject::ChildObject(int index) const {
    Transform* child = transform_->GetChild(index);
    return child ? &child->gameObject() : nullptr;
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = transform_->parent();
    return parent ? &parent->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner_ = this;
    added.sequence_ = world_->nextSequence_++;
    added.priority_ = added.ExecutionOrder();
    components_.push_back(std::move(component));
    if (isPrefab_) return;
    world_->Register(added);
    if (!activeInHierarchy_ || world_->loading()) return;
    added.awoken_ = true;
    added.Awake();
    if (added.enabled_ && !added.live_ && activeInHierarchy_) {
        added.live_ = true;
        added.OnEnable();
        world_->QueueStart(added);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (isPrefab_) return;
    const GameObject* parent = ParentObject();
    if (parent != nullptr && !parent->activeInHierarchy_) return;
    if (value) {
        Activate();
    } else if (activeInHierarchy_) {
        Deactivate();
    }
}

void GameObject::Activate() {
    activeInHierarchy_ = true;
    if (!world_->loading()) {
        // Indexes, not iterators: hooks may add components or children.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (!activeInHierarchy_) return;  // a hook switched this object off again
            Component& component = *components_[i];
            if (component.destroying_) continue;  // a hook moved a dying object under a live parent
            if (!component.awoken_) {
                component.awoken_ = true;
                component.Awake();
            }
            if (component.enabled_ && !component.live_ && activeInHierarchy_) {
                component.live_ = true;
                component.OnEnable();
                world_->QueueStart(component);
            }
        }
    }
    for (int i = 0; i < ChildCount(); ++i) {
        if (!activeInHierarchy_) return;
        GameObject* child = ChildObject(i);
        if (child->activeSelf_ && !child->activeInHierarchy_) child->Activate();
    }
}

void GameObject::Deactivate() {
    activeInHierarchy_ = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        // Routines belong to an active object; switching it off ends them.
        if (component.firstRoutine_ >= 0) world_->routines().StopAll(component);
        if (component.live_) {
            component.live_ = false;
            component.OnDisable();
        }
    }
    for (int i = 0; i < ChildCount(); ++i) {
        GameObject* child = ChildObject(i);
        if (child->activeInHierarchy_) child->Deactivate();
    }
}

}  // namespace engine
