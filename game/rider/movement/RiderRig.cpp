/*
 * Builds a rider's object tree in a scene and connects it to its controller. Both Create functions
 * keep the same order: BuildBody makes the tree inactive, the controller is added, SetUp points it
 * at the tuning and the model's parts, and only then is the object switched on. Activating it
 * earlier would wake a controller whose pointers are not filled in yet.
 */
#include "game/rider/movement/RiderRig.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/rider/PlayerController.h"

namespace game {

namespace {

// The object and the parts its rider points at.
struct RigParts {
    // BuildBody fills in each of these pointers, so SetUp and the Create functions use them
    // without null checks.
    engine::GameObject* rider = nullptr;
    engine::GameObject* model = nullptr;
    engine::GameObject* trick = nullptr;
    engine::GameObject* spin = nullptr;
    engine::GameObject* poseBox = nullptr;
    engine::GameObject* trickBox = nullptr;
};

// The body and its parts, inactive so the rider wakes with its parts in place.
RigParts BuildBody(engine::Scene& scene, const engine::Vec3& position, const engine::Quat& rotation) {
    RigParts parts;
    engine::GameObject& rider = scene.CreateObject("Rider");
    rider.SetActive(false);
    rider.SetTag("Player");
    rider.GetTransform().SetPositionAndRotation(position, rotation);
    auto* body = rider.AddComponent<engine::Rigidbody>();
    body->SetMass(RiderRig::c_mass);
    body->SetUseGravity(false);
    body->SetFriction(0.0f);
    body->SetConstraints(engine::kFreezeRotation);
    auto* capsule = rider.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(RiderRig::c_radius);
    capsule->SetHeight(RiderRig::c_height);
    // The centre is the capsule's middle, so half of 1.6 lifts it by 0.8 and puts its lower end at
    // the rider's origin.
    capsule->SetCenter(engine::Vec3(0.0f, RiderRig::c_height * 0.5f, 0.0f));

    engine::GameObject& model = rider.CreateChild("Model");
    // Each part hangs under the one before, so turning Trick carries Spin along but leaves Model
    // as it is.
    engine::GameObject& trick = model.CreateChild("Trick");
    engine::GameObject& spin = trick.CreateChild("Spin");
    // The box roots hang on the rider and not on Model, so moving the model does not move a held
    // box.
    engine::GameObject& poseBox = rider.CreateChild("PoseBoxRoot");
    poseBox.GetTransform().SetLocalPosition(engine::Vec3(-0.5f, 1.2f, 0.0f));
    // A held box rides small beside the shoulder: at its size on the track it would
    // fill the view of the camera behind the rider.
    poseBox.GetTransform().SetLocalScale(engine::Vec3(RiderRig::c_heldBoxScale));
    engine::GameObject& trickBox = rider.CreateChild("TrickBoxRoot");
    trickBox.GetTransform().SetLocalPosition(engine::Vec3(0.5f, 1.2f, 0.0f));
    trickBox.GetTransform().SetLocalScale(engine::Vec3(RiderRig::c_heldBoxScale));
    return {&rider, &model, &trick, &spin, &poseBox, &trickBox};
}

void SetUp(RiderSetup& setup, const RigParts& parts, const PlayerControllerConfig& config,
           std::shared_ptr<const engine::AnimationControllerData> animation) {
    setup.config = &config;
    setup.geometryRoot = &parts.model->GetTransform();
    setup.trickRoot = &parts.trick->GetTransform();
    setup.spinRoot = &parts.spin->GetTransform();
    // Without animation data no component is added and geoAnim keeps the value it had.
    if (animation) {
        setup.geoAnim = parts.model->AddComponent<engine::AnimationController>(std::move(animation));
    }
}

}  // namespace

PlayerController& RiderRig::Create(engine::Scene& scene, const PlayerControllerConfig& config,
                                   const engine::Vec3& position, const engine::Quat& rotation,
                                   std::shared_ptr<const engine::AnimationControllerData> animation) {
    const RigParts parts = BuildBody(scene, position, rotation);
    auto* controller = parts.rider->AddComponent<PlayerController>();
    SetUp(*controller, parts, config, std::move(animation));
    // Set here and not in SetUp, because the other Create does not pass the box roots on.
    controller->poseBoxRoot = &parts.poseBox->GetTransform();
    controller->trickBoxRoot = &parts.trickBox->GetTransform();
    parts.rider->SetActive(true);
    return *controller;
}

RiderSetup& RiderRig::Create(engine::Scene& scene, const PlayerControllerConfig& config,
                             const engine::Vec3& position, const engine::Quat& rotation,
                             std::shared_ptr<const engine::AnimationControllerData> animation,
                             const ControllerMaker& makeController) {
    const RigParts parts = BuildBody(scene, position, rotation);
    // makeController must hold a callable and leave the object inactive, since the setup it
    // returns is not filled in yet. The same reference goes back to the caller, so it must not
    // refer to a local of the maker.
    RiderSetup& setup = makeController(*parts.rider);
    SetUp(setup, parts, config, std::move(animation));
    parts.rider->SetActive(true);
    return setup;
}

}  // namespace game
