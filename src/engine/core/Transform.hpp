#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

enum class Space { Self, World };

// Pose and place in the hierarchy. Axes: +x right, +y up, +z forward.
class Transform final : public Behaviour<Transform> {
public:
    Transform() = default;
    Transform(const Transform& other);  // copies the local pose, never the hierarchy
    Transform& operator=(const Transform& other);  // the same

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& value) {
        localPosition_ = value;
        Touch();
    }
    void SetLocalRotation(const Quaternion& value) {
        localRotation_ = glm::normalize(value);
        Touch();
    }
    void SetLocalScale(const Vector3& value) {
        localScale_ = value;
        Touch();
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 eulerAngles() const;
    Vector3 localEulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& direction);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // Keeps the world pose unless told otherwise; refuses to make a cycle.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    // Room for this many children, so adding up to them allocates nothing.
    void ReserveChildren(int count) { children_.reserve(static_cast<std::size_t>(count < 0 ? 0 : count)); }
    // Null for an index out of range.
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    void DetachChildren();

    const std::vector<Transform*>& children() const { return children_; }

    // Pose versions, so that readers such as physics re-read only what moved. Every change of a local
    // pose or of the parent takes a new number from one count that only grows; the world pose of a
    // transform is unchanged while WorldVersion() (the newest along its chain of parents) is.
    std::uint64_t version() const { return version_; }
    std::uint64_t WorldVersion() const;
    // The newest number handed out by any transform so far.
    static std::uint64_t LatestVersion() { return latestVersion_; }

private:
    void Touch() {
        version_ = ++latestVersion_;
        identity_ = localPosition_ == Vector3(0.0f) && localRotation_ == Quaternion(1.0f, 0.0f, 0.0f, 0.0f) &&
                    localScale_ == Vector3(1.0f);
    }
    // The nearest ancestor whose pose is not the identity: those in between change nothing.
    const Transform* PosedParent() const {
        const Transform* at = parent_;
        while (at != nullptr && at->identity_) at = at->parent_;
        return at;
    }

    static inline std::uint64_t latestVersion_ = 0;

    friend class GameObject;
    friend class World;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    // Hierarchy links are kept by the engine, which clears them whenever an object dies.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = ++latestVersion_;
    bool identity_ = true;  // the local pose moves nothing: skipped when composing poses
};

}  // namespace engine
