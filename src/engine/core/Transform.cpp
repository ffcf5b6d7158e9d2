/*
 * Works out world position, rotation and scale on each call by recursing through PosedParent, and
 * turns world values back into local ones against parent_. Setters write the local fields and then
 * call Touch; Translate, RotateAround and LookAt build on SetPosition and SetRotation. The tree is
 * linked both ways, through parent_ and children_, and SetParent changes the two sides together.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Math.hpp"

namespace engine {
namespace {

// A flattened axis gives 0 instead of infinity: (2, 0, 4) becomes (0.5, 0, 0.25).
Vector3 SafeInverseScale(const Vector3& scale) {
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(scale.x), inv(scale.y), inv(scale.z)};
}

}  // namespace

// Copies the local pose but not the parent, children or version.
Transform::Transform(const Transform& other)
    : Behaviour<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      identity_(other.identity_) {}

Transform& Transform::operator=(const Transform& other) {
    Behaviour<Transform>::operator=(other);
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    Touch();
    return *this;
}

// Takes the highest version from here to the root, so 5, 9 and 7 give 9. A newer ancestor thus
// counts for this node without being written to it.
std::uint64_t Transform::WorldVersion() const {
    std::uint64_t newest = version_;
    for (const Transform* at = parent_; at != nullptr; at = at->parent_) newest = std::max(newest, at->version_);
    return newest;
}

Vector3 Transform::position() const {
    const Transform* posed = PosedParent();
    return posed ? posed->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    const Transform* posed = PosedParent();
    return posed ? posed->rotation() * localRotation_ : localRotation_;
}

// Multiplies scales axis by axis and leaves rotation out, so the skew of a turned child under an
// uneven scale is not shown.
Vector3 Transform::lossyScale() const {
    const Transform* posed = PosedParent();
    return posed ? posed->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& value) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(value) : value;
    Touch();
}

void Transform::SetRotation(const Quaternion& value) {
    const Quaternion world = glm::normalize(value);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // again keeps rounding errors from building up.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    Touch();
}

// Each step depends on the parent's pose and not on the other step, so their order does not
// matter.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }

Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees.x, degrees.y, degrees.z)); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = Euler(degrees.x, degrees.y, degrees.z);
    Touch();
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }

Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }

Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::SetForward(const Vector3& direction) { SetRotation(LookRotation(direction)); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scales, then rotates, then moves: with scale 2, no rotation and position (5, 0, 0), the
    // point (1, 0, 0) becomes (7, 0, 0).
    const Vector3 inParent = identity_ ? local : localPosition_ + localRotation_ * (localScale_ * local);
    const Transform* posed = PosedParent();
    return posed ? posed->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* posed = PosedParent();
    // The ancestors are undone first, then this node's own steps in reverse: 7 becomes (7 - 5) / 2
    // = 1. On an axis of scale 0 the result is 0.
    const Vector3 inParent = posed ? posed->InverseTransformPoint(world) : world;
    if (identity_) return inParent;
    return SafeInverseScale(localScale_) * (glm::inverse(localRotation_) * (inParent - localPosition_));
}

// Applies rotation alone, so scale does not change the length.
Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& delta, Space space) {
    // A delta in own space is turned but not scaled, so it counts in world units even under a
    // scaled parent.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion turn = Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
    if (space == Space::Self) {
        // Multiplying on the right turns about the node's own axes, while the left side below
        // turns about the world's.
        localRotation_ = glm::normalize(localRotation_ * turn);
        Touch();
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    // Only the offset from the point is turned: from (3, 0, 0) around (1, 0, 0), half a turn about
    // y gives (-1, 0, 0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    if (glm::dot(direction, direction) == 0.0f) return;  // looking at itself: keep the current heading
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

Transform* Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) at = at->parent_;
    return at;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    GameObject& object = gameObject();
    // Prefabs and live objects cannot be parents of each other; such a call changes nothing.
    if (newParent != nullptr && newParent->gameObject().isPrefab() != object.isPrefab()) return;

    // Read before the links change, since these getters follow the parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    Touch();

    // Without this the local values stay as they were and the object moves with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divides by the new parent's scale: a world scale of 6 under a parent of 2 gives 3.
        localScale_ = parent_ ? worldScale * SafeInverseScale(parent_->lossyScale()) : worldScale;
        Touch();
    }

    if (!object.isPrefab()) object.world().RequestActivation(object);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->gameObject().name() == name) return child;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index is the place in the final order: moving A of A, B, C
    // to 5 clamps to 2 and gives B, C, A.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    // The count is one past the last place, and SetSiblingIndex clamps it.
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &other) return true;
    }
    return false;
}

// Each call takes the child out of children_, which ends the loop; starting at the back leaves the
// other entries in place.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr);
}

}  // namespace engine
