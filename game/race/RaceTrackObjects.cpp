#include "game/race/RaceTrackObjects.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/race/Checkpoint.h"
#include "game/race/FinishLine.h"
#include "game/race/ResetPoint.h"
#include "game/race/track/BuiltTrack.h"
#include "game/race/track/SkiLiftRig.h"
#include "game/race/track/TrackScene.h"
#include "game/race/track/TrackVisuals.h"
#include "game/rider/props/SkiLift.h"

namespace game {

namespace {

int SeatCount(engine::GameObject& lift) {
    const engine::Transform* chair = lift.GetTransform().Find("Chair");
    return chair ? static_cast<int>(SkiLift::SeatsBelow(*chair).size()) : 0;
}

// A working copy of a lift template: the same rig beside it, animated.
SkiLift* CopyLift(engine::GameObject& prefab,
                  const std::shared_ptr<const engine::AnimationControllerData>& anim) {
    engine::Transform* parent = prefab.GetTransform().Parent();
    engine::GameObject& copy = parent ? parent->GetGameObject().CreateChild(prefab.Name())
                                      : prefab.GetScene().CreateObject(prefab.Name());
    copy.GetTransform().SetLocalPosition(prefab.GetTransform().LocalPosition());
    copy.GetTransform().SetLocalRotation(prefab.GetTransform().LocalRotation());
    const SkiLiftRig rig = SkiLiftRig::Build(copy, std::max(1, SeatCount(prefab)));
    auto* lift = copy.AddComponent<SkiLift>();
    lift->anim = rig.chair->AddComponent<engine::AnimationController>(anim);
    lift->seats = SkiLift::SeatsBelow(rig.chair->GetTransform());
    copy.SetActive(true);
    return lift;
}

}  // namespace

FinishLine* AttachRaceObjects(const BuiltTrack& track,
                              std::shared_ptr<const engine::AnimationControllerData> liftAnimation) {
    for (const TrackPiece& piece : track.checkpoints) {
        engine::GameObject* gate = piece.object.Get();
        if (!gate || piece.index >= track.description.checkpoints.size()) {
            continue;
        }
        const TrackCheckpoint& data = track.description.checkpoints[piece.index];
        auto* checkpoint = gate->AddComponent<Checkpoint>();
        checkpoint->checkpointOrder = data.order;
        checkpoint->checkpointId = data.id;
        checkpoint->textMessage = data.message;
        checkpoint->resetPosition = gate->GetTransform().Find("ResetPosition");
    }
    if (engine::GameObject* floor = track.resetFloor.Get()) {
        floor->AddComponent<ResetPoint>();
    }
    for (const TrackPiece& piece : track.resetSurfaces) {
        if (engine::GameObject* surface = piece.object.Get()) {
            surface->AddComponent<ResetPoint>();
        }
    }
    engine::GameObject* finish = track.finishLine.Get();
    if (!finish) {
        engine::Log::Error("Track '" + track.description.name + "' has no finish line");
        return nullptr;
    }
    auto* line = finish->AddComponent<FinishLine>();
    line->skiliftPrefabFinish = track.finishLift;
    line->skiliftPrefabStart = track.startLift;
    line->queueWarpPos = track.Anchor("QueuePoint") ? &track.Anchor("QueuePoint")->GetTransform() : nullptr;
    line->copyLift = [liftAnimation](engine::GameObject& prefab) { return CopyLift(prefab, liftAnimation); };
    return line;
}

void RegisterRaceTrackScene(engine::SceneManager& scenes, const engine::DataFolder& data,
                            const std::string& id) {
    auto animation = engine::AnimationControllerData::Load(data, c_skiLiftAnimationPath);
    std::shared_ptr<const engine::AnimationControllerData> liftAnimation;
    if (animation) {
        liftAnimation = *animation;
    } else {
        engine::Log::Error(animation.Error());
    }
    RegisterTrackScene(scenes, data, id, [liftAnimation](engine::Scene& scene, const BuiltTrack& track) {
        AttachRaceObjects(track, liftAnimation);
        TrackVisuals::Decorate(track, scene);
    });
}

}  // namespace game
