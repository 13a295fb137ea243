#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
std::uint64_t NextColliderId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The nearest live body at or above the object. Triggers never join a body: they stay volumes of their own
// that follow their object, so a body's solid parts and its trigger volumes never mix in one Bullet object.
Rigidbody* NearestBody(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        for (Rigidbody* body : o->GetComponents<Rigidbody>()) {
            if (body->Object() != nullptr) {
                return body;
            }
        }
    }
    return nullptr;
}
}  // namespace

Collider::Collider() : _id(NextColliderId()) {}

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    if (trigger != _isTrigger) {
        _isTrigger = trigger;
        ShapeChanged();
    }
}

void Collider::SetCenter(const Vec3& center) {
    if (center != _center) {
        _center = center;
        ShapeChanged();
    }
}

PhysicsObject* Collider::Object() const {
    if (_static != nullptr) {
        return _static.get();
    }
    return _body != nullptr ? _body->Object() : nullptr;
}

void Collider::OnEnable() {
    _live = true;
    _scene = &GetScene().GetOrAddSystem<PhysicsScene>();
    Build();
}

void Collider::OnDisable() {
    _live = false;
    Rigidbody* body = _body;
    Release();
    if (body != nullptr) {
        body->Rebuild();
    }
}

void Collider::ShapeChanged() {
    if (!_live) {
        return;
    }
    Rigidbody* previous = _body;
    Build();
    if (previous != nullptr && previous != _body) {
        previous->Rebuild();  // this collider left it (it became a trigger)
    }
}

void Collider::Build() {
    Release();
    if (!_live || _scene == nullptr) {
        return;
    }
    Rigidbody* body = NearestBody(GetGameObject());
    if (body != nullptr && !_isTrigger) {
        body->Rebuild();  // takes this collider in as one of its parts
        return;
    }
    // A volume carried by a body moves, so it is kinematic: it then also meets static geometry.
    const MotionType type = body != nullptr ? MotionType::Kinematic : MotionType::Static;
    Transform& transform = GetTransform();
    const Vec3 scale = transform.LossyScale();
    std::vector<ShapePart> parts{{MakeShape(scale), _center * scale, kIdentityRotation, this}};
    _static = std::make_unique<PhysicsObject>(std::move(parts), type, _isTrigger, GetGameObject().Layer());
    _static->SetOwner(this);
    _static->Teleport(transform.Position(), transform.Rotation());
    _placedVersion = transform.Version();
    _scene->AddStatic(*this);
}

void Collider::Release() {
    if (_static != nullptr) {
        _scene->RemoveStatic(*this);
        _static.reset();
    }
    _body = nullptr;
}

}  // namespace engine
