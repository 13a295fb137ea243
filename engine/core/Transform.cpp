/*
 * Keeps the tree of game objects and their poses. A transform owns its child objects, while root
 * objects belong to their scene, so reparenting moves a unique_ptr from one owner to the other.
 * Only the local position, rotation and scale are authoritative: writes go to them and mark the
 * subtree dirty, and world values are rebuilt from the parent chain on the next read. World-space
 * setters first convert their input into the parent's space, which itself may trigger such a
 * rebuild.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Check.h"
#include "engine/core/ComponentLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathOps.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// One counter for every transform, so a version never repeats for an object.
uint64_t g_nextVersion = 0;

// Divides per axis and yields 0 where the divisor is 0, so a parent flattened on one axis gives no
// infinite or NaN local scale: (6, 6, 6) by (2, 0, 3) is (3, 0, 2).
Vec3 SafeDivide(const Vec3& a, const Vec3& b) {
    auto divide = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return Vec3(divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z));
}
}  // namespace

// The counter is incremented before use, so versions start at 1 and 0 never belongs to a
// transform.
Transform::Transform(GameObject& gameObject) : _gameObject(gameObject), _version(++g_nextVersion) {}

Transform::~Transform() {
    // Children go first, the last made first.
    while (!_children.empty()) {
        // The child leaves the list before it is destroyed, so code run by its destructor never
        // finds a half-destroyed entry in _children.
        std::unique_ptr<GameObject> child = std::move(_children.back());
        _children.pop_back();
        child.reset();
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // IsChildOf also answers true for the transform itself, so this refuses self-parenting too. A
    // cycle would make the walks up _parent endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot put object '" + _gameObject.Name() + "' under '" + parent->GetGameObject().Name() +
                   "', which is inside it.");
        return;
    }
    // The world pose must be read before detaching, because afterwards the old parent no longer
    // contributes to it.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();

    // From here this local holds the only ownership of the object until AttachTo or AddRoot takes
    // it.
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) {
        return;
    }
    if (parent) {
        AttachTo(parent, std::move(self));
        Scene& scene = parent->GetGameObject().GetScene();
        if (&scene != &_gameObject.GetScene()) {
            ComponentLifecycle::SetScene(_gameObject, scene);
        }
    } else {
        _gameObject.GetScene().AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        if (_parent) {
            // _parent is already the new parent here. With an unrotated parent at (10, 0, 0) and
            // scale 2, an object at world (14, 0, 0) with scale 1 gets local position (2, 0, 0)
            // and local scale 0.5.
            _localPosition = _parent->InverseTransformPoint(position);
            _localRotation = glm::normalize(glm::inverse(_parent->Rotation()) * rotation);
            _localScale = SafeDivide(scale, _parent->LossyScale());
        } else {
            _localPosition = position;
            _localRotation = rotation;
            _localScale = scale;
        }
    }
    // The local fields were written directly after the last marking, so the subtree has to be
    // marked again.
    MarkDirty();
    // Comes last so that it sees the final parent, scene and pose.
    ComponentLifecycle::RefreshHierarchy(_gameObject);
}

Transform& Transform::GetChild(size_t index) const {
    SPLITSLOPE_CHECK_FATAL(index < _children.size(), "a child index must be below ChildCount()");
    return _children[index]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Siblings may share a name: for "a/b", when the first "a" has no "b", the search goes on with
    // the next "a". A trailing slash leaves an empty rest, which finds nothing.
    for (const auto& child : _children) {
        if (child->Name() == name) {
            if (slash == std::string_view::npos) {
                return &child->GetTransform();
            }
            if (Transform* found = child->GetTransform().Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

size_t Transform::SiblingIndex() const {
    if (_parent) {
        for (size_t i = 0; i < _parent->_children.size(); ++i) {
            if (_parent->_children[i].get() == &_gameObject) {
                return i;
            }
        }
        return 0;
    }
    const Scene& scene = _gameObject.GetScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (&scene.GetRoot(i) == &_gameObject) {
            return i;
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(size_t index) {
    auto& siblings = _parent ? _parent->_children : _gameObject.GetScene()._roots;
    const auto from =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<GameObject>& o) { return o.get() == &_gameObject; });
    if (from == siblings.end()) {
        return;
    }
    // An index past the end means the last place. The list holds at least this object, so size() -
    // 1 cannot wrap.
    const auto to = siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size() - 1));
    // Rotating shifts only the entries between the two places and keeps their order. In A B C D,
    // moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else if (to < from) {
        std::rotate(to, from, from + 1);
    }
}

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    MarkDirty();
}

// Sets both with a single marking, so the subtree is walked once instead of twice.
void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    MarkDirty();
}

Vec3 Transform::Position() const {
    UpdateWorld();
    return Vec3(_localToWorld[3]);
}

Quat Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

Vec3 Transform::LossyScale() const {
    UpdateWorld();
    return _lossyScale;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

// World rotation is parent * local, so the parent's inverse has to be multiplied from the left.
void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (_parent) {
        SetLocalPositionAndRotation(_parent->InverseTransformPoint(p), glm::inverse(_parent->Rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

Vec3 Transform::EulerAngles() const {
    return MathOps::ToEuler(Rotation());
}

void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(MathOps::Euler(degrees));
}

Vec3 Transform::LocalEulerAngles() const {
    return MathOps::ToEuler(_localRotation);
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(MathOps::Euler(degrees));
}

Vec3 Transform::Forward() const {
    return Rotation() * kVecForward;
}

Vec3 Transform::Right() const {
    return Rotation() * kVecRight;
}

Vec3 Transform::Up() const {
    return Rotation() * kVecUp;
}

// A target at the transform's own position gives no direction, and the rotation then stays as it
// is.
void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - Position();
    if (glm::dot(direction, direction) > 0.0f) {
        SetRotation(MathOps::Look(direction, up));
    }
}

const Mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

// Inverted anew on each call; only the forward matrix is cached.
Mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

// Uses rotation alone, so the length is kept. With a world scale of 2, (1, 0, 0) stays length 1
// here but becomes length 2 in TransformVector.
Vec3 Transform::TransformDirection(const Vec3& local) const {
    return Rotation() * local;
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

// The 3x3 part applies rotation and scale but drops the translation.
Vec3 Transform::TransformVector(const Vec3& local) const {
    return Mat3(LocalToWorldMatrix()) * local;
}

Vec3 Transform::InverseTransformVector(const Vec3& world) const {
    return glm::inverse(Mat3(LocalToWorldMatrix())) * world;
}

uint64_t Transform::Version() const {
    return _version;
}

void Transform::MarkDirty() {
    // Every write bumps the version of the whole subtree, even when it is dirty
    // already: a cache may have read the version without reading the pose, and a
    // second write before the next read is a change it must still see.
    _dirty = true;
    _version = ++g_nextVersion;
    for (const auto& child : _children) {
        child->GetTransform().MarkDirty();
    }
}

void Transform::UpdateWorld() const {
    // A clean transform has clean ancestors, since marking reaches the whole subtree and the
    // parent is refreshed first below. That is why checking this one flag is enough.
    if (!_dirty) {
        return;
    }
    // Read from right to left: scale, then rotate, then translate.
    const Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                       glm::scale(Mat4(1.0f), _localScale);
    if (_parent) {
        _parent->UpdateWorld();
        _localToWorld = _parent->_localToWorld * local;
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        // A per-axis product that ignores rotation, so under a rotated, unevenly scaled parent it
        // only approximates the scale in the matrix.
        _lossyScale = _parent->_lossyScale * _localScale;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _dirty = false;
}

// Hands ownership to the caller; dropping the result destroys the object.
std::unique_ptr<GameObject> Transform::DetachFromOwner() {
    if (!_parent) {
        return _gameObject.GetScene().RemoveRoot(_gameObject);
    }
    auto& siblings = _parent->_children;
    std::unique_ptr<GameObject> self;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == &_gameObject) {
            self = std::move(*it);
            siblings.erase(it);
            break;
        }
    }
    _parent = nullptr;
    MarkDirty();
    return self;
}

void Transform::AttachTo(Transform* parent, std::unique_ptr<GameObject> self) {
    _parent = parent;
    parent->_children.push_back(std::move(self));
    MarkDirty();
}

}  // namespace engine
