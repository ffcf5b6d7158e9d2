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
    added.Wake();
    added.GoLive();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (!isPrefab_) world_->RequestActivation(*this);
}

bool GameObject::ShouldBeActive() const {
    if (isPrefab_ || !activeSelf_ || transform_->destroying_) return false;
    const GameObject* parent = ParentObject();
    return parent == nullptr || parent->activeInHierarchy_;
}

// Activate and Deactivate run only inside a world's activation walk, which holds back every other
// activation change until it is done; so neither needs to watch its own flags change under it.
void GameObject::Activate() {
    activeInHierarchy_ = true;
    // Indexes, not iterators: hooks may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        component.Wake();
        component.GoLive();
    }
    world_->WalkChildren(*this);
}

void GameObject::Deactivate() {
    activeInHierarchy_ = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        // Routines belong to an active object; switching it off ends them.
        if (component.firstRoutine_ >= 0) world_->routines().StopAll(component);
        component.GoDark();
    }
    world_->WalkChildren(*this);
}

}  // namespace engine
