#include "game/race/RaceTrackObjects.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/anim/AnimationControllerData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/race/EndPodium.h"
#include "game/race/FinishLine.h"
#include "game/race/ResetPoint.h"
#include "game/race/TrackGuide.h"
#include "game/race/track/BuiltTrack.h"
#include "game/race/track/SkiLiftRig.h"
#include "game/race/track/TrackProps.h"
#include "game/race/track/TrackScene.h"
#include "game/race/track/TrackVisuals.h"
#include "game/race/tutorial/TutorialLesson.h"
#include "game/rider/config/RiderAssets.h"
#include "game/rider/props/Checkpoint.h"
#include "game/rider/props/PropKit.h"
#include "game/rider/props/SkiLift.h"
#include "game/services/PoolsManager.h"

namespace game {

namespace {

// A working copy of a lift template: the same rig beside it, with its props.
SkiLift* CopyLift(engine::GameObject& prefab, const TrackPropSettings& props) {
    // The copy gets the same parent as the template, or the scene's top level if it has none, so
    // the local position and rotation below put it in the same spot.
    engine::Transform* parent = prefab.GetTransform().Parent();
    engine::GameObject& copy = parent ? parent->GetGameObject().CreateChild(prefab.Name())
                                      : prefab.GetScene().CreateObject(prefab.Name());
    copy.GetTransform().SetLocalPosition(prefab.GetTransform().LocalPosition());
    copy.GetTransform().SetLocalRotation(prefab.GetTransform().LocalRotation());
    const engine::Transform* chair = prefab.GetTransform().Find("Chair");
    const int seats = chair ? static_cast<int>(SkiLift::SeatsBelow(*chair).size()) : 0;
    // The seat count is taken from the template's chair: four seats give four, while a missing
    // chair or one without seats still gives one.
    SkiLiftRig::Build(copy, std::max(1, seats));
    // Needs the rig to be there already, as the lift is attached to what `Build` made.
    SkiLift* lift = TrackProps::AttachLift(copy, props);
    // Activated explicitly and last, once the rig and its lift are complete.
    copy.SetActive(true);
    return lift;
}

// Each lesson is a checkpoint "Lesson n" of order n (riders who reset try it again from its retry
// position) and the volume that gives riders the lesson as their objective; a gap before the next lesson
// is the reset that ends a failed try.
void AttachLessons(const BuiltTrack& track) {
    const auto& lessons = track.description.lessons;
    for (const TrackPiece& piece : track.lessons) {
        engine::GameObject* volume = piece.object.Get();
        if (!volume || piece.index >= lessons.size()) {
            continue;
        }
        const TrackLesson& data = lessons[piece.index];
        const std::string pathId = "Lesson " + std::to_string(piece.index + 1);
        engine::Transform* retry = volume->GetTransform().Find("RetryPosition");
        auto* checkpoint = volume->AddComponent<Checkpoint>();
        checkpoint->checkpointOrder = static_cast<int>(piece.index) + 1;
        checkpoint->checkpointId = pathId;
        checkpoint->resetPosition = retry;
        auto* lesson = volume->AddComponent<TutorialLesson>();
        lesson->pathId = pathId;
        lesson->retryResetPosition = retry;
        // The checkpoint shows the same line as the lesson, whichever the HUD hears first.
        checkpoint->textMessage = lesson->ObjectiveText();
        const float until =
            piece.index + 1 < lessons.size() ? lessons[piece.index + 1].at : track.line->Length();
        for (const TrackPiece& gap : track.gaps) {
            const TrackGap& hole = track.description.gaps[gap.index];
            if (gap.object && hole.at >= data.at && hole.at < until) {
                lesson->endResetPoint = gap.object->GetComponent<ResetPoint>();
            }
        }
    }
}

// The kit of that id, loaded on first use (a bad one is logged once and stays empty).
std::shared_ptr<const PropKit> KitOf(std::map<std::string, std::shared_ptr<const PropKit>>& kits,
                                     const engine::DataFolder& data, const std::string& id) {
    auto found = kits.find(id);
    if (found != kits.end()) {
        return found->second;
    }
    std::shared_ptr<const PropKit> kit;
    if (auto loaded = PropKit::Load(data, id)) {
        kit = std::make_shared<const PropKit>(std::move(*loaded));
    } else {
        engine::Log::Error(loaded.Error());
    }
    kits.emplace(id, kit);
    return kit;
}

}  // namespace

FinishLine* AttachRaceObjects(const BuiltTrack& track, const TrackPropSettings& props) {
    TrackProps::Attach(track, props);
    if (engine::GameObject* root = track.root.Get()) {
        auto* guide = root->AddComponent<TrackGuide>();
        guide->description = track.description;
        guide->line = track.line;
        guide->tricks = props.tricks;
        guide->poses = props.poses;
    }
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
    for (const TrackPiece& piece : track.gaps) {
        if (engine::GameObject* floor = piece.object.Get()) {
            floor->AddComponent<ResetPoint>();
        }
    }
    AttachLessons(track);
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
    line->copyLift = [props](engine::GameObject& prefab) { return CopyLift(prefab, props); };
    line->worldFxLap = c_lapFxTemplate;
    return line;
}

void RegisterRaceTrackScene(engine::SceneManager& scenes, const engine::DataFolder& data,
                            const std::string& id) {
    auto animation = engine::AnimationControllerData::Load(data, c_skiLiftAnimationPath);
    TrackPropSettings props;
    if (animation) {
        props.liftAnimation = *animation;
    } else {
        engine::Log::Error(animation.Error());
    }
    // The boxes hand out the catalogue's tricks and poses; the scene keeps the catalogue alive
    // for as long as its boxes can be taken.
    std::shared_ptr<const RiderAssets> catalogue;
    if (auto assets = RiderAssets::Load(data)) {
        catalogue = *assets;
        props.tricks = &catalogue->tricks;
        props.poses = &catalogue->poses;
    } else {
        engine::Log::Error(assets.Error());
    }
    std::vector<ObjectPoolProfile> pools;
    if (auto profile = ObjectPoolProfile::Load(data, c_racePoolsPath)) {
        pools.push_back(std::move(*profile));
    } else {
        engine::Log::Error(profile.Error());
    }
    // A kit is read the first time a track names it and kept: the props point at its templates.
    auto kits = std::make_shared<std::map<std::string, std::shared_ptr<const PropKit>>>();
    const engine::DataFolder* folder = &data;
    RegisterTrackScene(
        scenes, data, id,
        [props, catalogue, pools, kits, folder](engine::Scene& scene, const BuiltTrack& track) {
            scene.CreateObject("Pools").AddComponent<PoolsManager>(pools);
            TrackPropSettings settings = props;
            settings.kit = KitOf(*kits, *folder, track.description.propKit);
            settings.audio = engine::AudioSystem::Main();
            AttachRaceObjects(track, settings);
            engine::GameObject* anchor = track.Anchor("EndPodium");
            if (auto* podium = anchor ? anchor->GetComponent<EndPodium>() : nullptr; podium && catalogue) {
                podium->overrideProfile = catalogue->FindCameraProfile(c_podiumCameraProfile);
            }
            // The look is only drawn: a run that draws no frames goes without it.
            if (scene.GetRuntime().DrawsFrames()) {
                TrackVisuals::Decorate(track, scene, TrackLook::Find(folder, track.description.look));
            }
        });
}

}  // namespace game
