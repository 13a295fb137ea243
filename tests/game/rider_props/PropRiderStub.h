#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/rider/props/PropRider.h"

namespace game::testing {

// A rider as far as the props care: fixed motion, and a journal of what the props asked of it.
class PropRiderStub : public engine::Component, public IPropRider {
  public:
    engine::Vec3 push{0.0f};
    float vertical = 0.0f;
    bool railing = false;
    std::vector<std::string> journal;
    std::vector<IHittable*> smashed;
    engine::Vec3 velocity{0.0f};
    engine::Vec3 warpedTo{0.0f};
    bool seated = true;

    engine::Vec3 GetHorizontalPush() const override { return push; }
    float GetVerticalPush() const override { return vertical; }
    bool IsRailing() const override { return railing; }
    void SmashObstacle(IHittable* hittable) override { smashed.push_back(hittable); }
    engine::Vec3 SetDirectionalSpeed(const engine::Vec3& v) override { return velocity = v; }

    Cameraman* CameramanInstance() const override { return nullptr; }
    bool Seated() const override { return seated; }
    void SetSeated(bool value) override {
        seated = value;
        journal.push_back(value ? "seated" : "unseated");
    }
    void SetAction(bool value) override { journal.push_back(value ? "action" : "no action"); }
    void Sit() override { journal.push_back("sit"); }
    void SetIsKinematic(bool value) override { journal.push_back(value ? "kinematic" : "dynamic"); }
    void ResetCameraman(bool withWarp) override {
        journal.push_back(withWarp ? "camera reset warp" : "camera reset");
    }
    // Completes within the call whatever the duration, and drops the rotation. The journal entry
    // is written before onComplete runs, so entries made by the callback come after it.
    // std::to_string prints six decimals: a zero duration reads "warp 0.000000".
    void WarpToPosition(const engine::Vec3& pos, const engine::Quat& /*rot*/, float duration,
                        std::function<void()> onComplete, bool ignoreCameraman) override {
        warpedTo = pos;
        GetTransform().SetPosition(pos);
        journal.push_back("warp " + std::to_string(duration) + (ignoreCameraman ? " without camera" : ""));
        if (onComplete) {
            onComplete();
        }
    }
    engine::Component& PropRiderComponent() override { return *this; }
};

}  // namespace game::testing
