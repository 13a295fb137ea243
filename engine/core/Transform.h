#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a GameObject and its place in the hierarchy.
// Local values are stored; world values are derived and cached, recomputed only
// after something above or at this transform changed (dirty flags).
// Axes: Forward() is +Z, Right() is +X, Up() is +Y of the rotated frame (see MathTypes.h).
//
// The transform owns its children's objects; a child's lifetime ends with its parent.
class Transform final : public Object {
  public:
    explicit Transform(GameObject& gameObject);
    ~Transform() override;

    GameObject& GetGameObject() const { return _gameObject; }

    // --- hierarchy
    Transform* Parent() const { return _parent; }
    // Moves this object under `parent` (nullptr: a root of its scene). With
    // worldPositionStays the world pose is kept, else the local values are. A
    // parent inside this transform's own subtree is refused (logged).
    // The object moves into the parent's scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(size_t index) const;
    // The child (or path of children "a/b/c") with that name, or nullptr.
    Transform* Find(std::string_view path) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    size_t SiblingIndex() const;
    // Moves this transform to that place among its siblings (or its scene's roots);
    // later siblings draw over earlier ones in UI. Beyond the end: the last place.
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // --- local values
    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

    // --- world values
    Vec3 Position() const;
    Quat Rotation() const;
    // World scale ignoring rotation and skew (product of the local scales).
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    // Euler angles in degrees (applied Z, then X, then Y).
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    // Turns the transform so Forward() points at `target` with Up() near `up`.
    void LookAt(const Vec3& target, const Vec3& up = kVecUp);
    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(const Quat& localDelta) { SetLocalRotation(_localRotation * localDelta); }

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Rotation only (no scale).
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;
    // Rotation and scale, no translation.
    Vec3 TransformVector(const Vec3& local) const;
    Vec3 InverseTransformVector(const Vec3& world) const;

    // Bumped whenever the world pose changes; lets caches (renderers, bodies) skip work.
    uint64_t Version() const;

  private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentLifecycle;

    void MarkDirty();
    void UpdateWorld() const;
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(Transform* parent, std::unique_ptr<GameObject> self);

    GameObject& _gameObject;
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;

    Vec3 _localPosition{0.0f};
    Quat _localRotation = kIdentityRotation;
    Vec3 _localScale{1.0f};

    mutable Mat4 _localToWorld{1.0f};
    mutable Quat _worldRotation = kIdentityRotation;
    mutable Vec3 _lossyScale{1.0f};
    mutable bool _dirty = true;
    mutable uint64_t _version = 0;
};

}  // namespace engine
