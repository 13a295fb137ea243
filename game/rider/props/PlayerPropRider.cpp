/*
 * Forwards the props' requests to one PlayerController, so props depend on the IPropRider
 * interface alone. For is the way in: it finds the rider's adapter or adds one, and later calls
 * get the same adapter back. The adapter holds no state besides the rider pointer, so each answer
 * is the rider's current one.
 */
#include "game/rider/props/PlayerPropRider.h"

#include <utility>

#include "game/rider/PlayerController.h"

namespace game {

IPropRider& PlayerPropRider::For(PlayerController& rider) {
    for (PlayerPropRider* adapter : rider.GetGameObject().GetComponents<PlayerPropRider>()) {
        // Compared by rider, so an adapter made for another controller on the same object is not
        // handed out by mistake.
        if (adapter->_rider == &rider) {
            return *adapter;
        }
    }
    // The new adapter becomes a component of the rider's object; callers get a reference and do
    // not own it.
    return *rider.GetGameObject().AddComponent<PlayerPropRider>(rider);
}

engine::Vec3 PlayerPropRider::GetHorizontalPush() const {
    return Rider().GetHorizontalPush();
}
float PlayerPropRider::GetVerticalPush() const {
    return Rider().GetVerticalPush();
}
bool PlayerPropRider::IsRailing() const {
    return Rider().IsRailing();
}
void PlayerPropRider::SmashObstacle(IHittable* hittable) {
    Rider().SmashObstacle(hittable);
}
engine::Vec3 PlayerPropRider::SetDirectionalSpeed(const engine::Vec3& velocity) {
    return Rider().SetDirectionalSpeed(velocity);
}
Cameraman* PlayerPropRider::CameramanInstance() const {
    return Rider().CameramanInstance();
}
bool PlayerPropRider::Seated() const {
    return Rider().Seated();
}
void PlayerPropRider::SetSeated(bool value) {
    Rider().SetSeated(value);
}
void PlayerPropRider::SetAction(bool value) {
    Rider().SetAction(value);
}
void PlayerPropRider::Sit() {
    Rider().Sit();
}
void PlayerPropRider::SetIsKinematic(bool value) {
    Rider().SetIsKinematic(value);
}
void PlayerPropRider::ResetCameraman(bool withWarp) {
    Rider().ResetCameraman(withWarp);
}
void PlayerPropRider::WarpToPosition(const engine::Vec3& pos, const engine::Quat& rot, float duration,
                                     std::function<void()> onComplete, bool ignoreCameraman) {
    // The callback arrives by value and is moved on, which spares a copy of whatever it captured.
    Rider().WarpToPosition(pos, rot, duration, std::move(onComplete), ignoreCameraman);
}
engine::Component& PlayerPropRider::PropRiderComponent() {
    // Gives the controller and not this adapter: CollisionTriggerHelper compares the address with
    // each player's controller, and the adapter's own address would never match.
    return Rider();
}

}  // namespace game
