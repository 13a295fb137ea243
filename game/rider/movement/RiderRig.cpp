/*
 * Assembles a complete rider in the scene: physics body, a hierarchy of transforms for model and
 * held boxes, and a controller wired to them. The object stays inactive while parts are added and
 * the controller's pointers are filled in, and is activated as the last step. The caller gets a
 * reference to the controller, which lives on the created object.
 */
#include "game/rider/movement/RiderRig.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/rider/PlayerController.h"

namespace game {

PlayerController& RiderRig::Create(engine::Scene& scene, const PlayerControllerConfig& config,
                                   const engine::Vec3& position, const engine::Quat& rotation,
                                   std::shared_ptr<const engine::AnimationControllerData> animation,
                                   const ControllerMaker& makeController) {
    engine::GameObject& rider = scene.CreateObject("Rider");
    // Built inactive so the rider wakes with its parts in place.
    rider.SetActive(false);
    rider.SetTag("Player");
    rider.GetTransform().SetPositionAndRotation(position, rotation);
    auto* body = rider.AddComponent<engine::Rigidbody>();
    body->SetMass(c_mass);
    body->SetUseGravity(false);
    body->SetFriction(0.0f);
    body->SetConstraints(engine::kFreezeRotation);
    auto* capsule = rider.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(c_radius);
    capsule->SetHeight(c_height);
    // Half the height, 0.8, puts the capsule's ends at 0 and 1.6 above the origin.
    capsule->SetCenter(engine::Vec3(0.0f, c_height * 0.5f, 0.0f));

    // Each node is a child of the one before, so turning Trick also carries Spin. The box roots
    // hang from the rider itself and therefore don't follow the model's trick or spin rotation.
    engine::GameObject& model = rider.CreateChild("Model");
    engine::GameObject& trick = model.CreateChild("Trick");
    engine::GameObject& spin = trick.CreateChild("Spin");
    engine::GameObject& poseBox = rider.CreateChild("PoseBoxRoot");
    poseBox.GetTransform().SetLocalPosition(engine::Vec3(-0.5f, 1.2f, 0.0f));
    // A held box rides small beside the shoulder: at its size on the track it would
    // fill the view of the camera behind the rider.
    poseBox.GetTransform().SetLocalScale(engine::Vec3(c_heldBoxScale));
    engine::GameObject& trickBox = rider.CreateChild("TrickBoxRoot");
    trickBox.GetTransform().SetLocalPosition(engine::Vec3(0.5f, 1.2f, 0.0f));
    trickBox.GetTransform().SetLocalScale(engine::Vec3(c_heldBoxScale));

    // An empty maker tests false and gives a plain PlayerController. A supplied maker should add
    // its controller to this same object, since the roots assigned below belong to it.
    PlayerController* controller =
        makeController ? &makeController(rider) : rider.AddComponent<PlayerController>();
    controller->config = &config;
    controller->geometryRoot = &model.GetTransform();
    controller->trickRoot = &trick.GetTransform();
    controller->spinRoot = &spin.GetTransform();
    controller->poseBoxRoot = &poseBox.GetTransform();
    controller->trickBoxRoot = &trickBox.GetTransform();
    // Without animation data the model gets no AnimationController and geoAnim is left as the
    // controller initialised it.
    if (animation) {
        controller->geoAnim = model.AddComponent<engine::AnimationController>(std::move(animation));
    }
    rider.SetActive(true);
    return *controller;
}

}  // namespace game
