#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rider/props/PropRider.h"

namespace game {

class PlayerController;

// Lets a PlayerController answer the props: added to the rider's object the first time a prop meets it, it
// passes every request on to the rider.
class PlayerPropRider : public engine::Component, public IPropRider {
  public:
    explicit PlayerPropRider(PlayerController& rider) : _rider(&rider) {}

    // The adapter of the rider (made on its object when missing).
    static IPropRider& For(PlayerController& rider);

    engine::Vec3 GetHorizontalPush() const override;
    float GetVerticalPush() const override;
    bool IsRailing() const override;
    void SmashObstacle(IHittable* hittable) override;
    engine::Vec3 SetDirectionalSpeed(const engine::Vec3& velocity) override;
    Cameraman* CameramanInstance() const override;
    bool Seated() const override;
    void SetSeated(bool value) override;
    void SetAction(bool value) override;
    void Sit() override;
    void SetIsKinematic(bool value) override;
    void ResetCameraman(bool withWarp) override;
    void WarpToPosition(const engine::Vec3& pos, const engine::Quat& rot, float duration,
                        std::function<void()> onComplete, bool ignoreCameraman) override;
    engine::Component& PropRiderComponent() override;

  private:
    PlayerController& Rider() const { return *_rider; }

    PlayerController* _rider;  // on the same object: lives as long as this adapter
};

}  // namespace game
