/*
 * Turns the bare objects of a built track into working props by adding components to them. Attach
 * walks the track's pieces, looks up each one's description by index and adds the behaviour its
 * kind calls for, then hands both lifts to AttachLift, which can also be called by itself for a
 * further lift. Effects, sounds and box templates come from the prop kit in the settings. The
 * components are given plain pointers to tricks, poses and effects, so the lists and the kit must
 * outlive them.
 */
#include "game/race/track/TrackProps.h"

#include <functional>
#include <type_traits>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/race/track/BuiltTrack.h"
#include "game/rider/powerups/PosePowerup.h"
#include "game/rider/powerups/PowerupBoxLook.h"
#include "game/rider/powerups/PowerupSpawner.h"
#include "game/rider/powerups/TrickPowerup.h"
#include "game/rider/props/Bounceable.h"
#include "game/rider/props/Destructable.h"
#include "game/rider/props/PropKit.h"
#include "game/rider/props/PropVoice.h"
#include "game/rider/props/SkiLift.h"
#include "game/rider/tricks/PosesCollection.h"
#include "game/rider/tricks/TricksCollection.h"
#include "game/services/AnimatorEventPlaySounds.h"

namespace game {

namespace {

// The n-th entry of a list, over again from the first past its end (null for an empty list).
template <class Collection>
auto NthOf(const Collection& list, std::size_t n) {
    // Ids count from 1, hence the + 1 after the modulo: with 3 entries, n = 0, 1, 2 gives ids 1,
    // 2, 3 and n = 3 gives 1 again.
    return list.GetFromId(static_cast<std::uint8_t>(n % list.Count() + 1));
}

// The pointer aims into the optional itself, so it is good only while that optional lives and
// keeps its value.
template <class T>
const T* Of(const std::optional<T>& value) {
    return value ? &*value : nullptr;
}

// A spawner on a box's place: each box it spawns holds `item` (of Box), is `size` across and leaves
// the kit's pickup effect when taken.
template <class Box, class Item>
void AddSpawner(engine::GameObject& place, const PropKit::Box& kit, const Item* item, float size,
                std::uint64_t seed) {
    // Checked before the component is added, so a place without templates gets no spawner at all.
    if (kit.prefabs.empty()) {
        engine::Log::Warning("Box '" + place.Name() +
                             "' stands on no track: its prop kit has no box templates");
        return;
    }
    auto* spawner = place.AddComponent<PowerupSpawner>();
    spawner->prefabs = kit.prefabs;
    spawner->respawnTime = kit.respawnTime;
    spawner->SetRandomSeed(seed);
    const engine::Template* pickupFx = Of(kit.pickupFx);
    // The spawner keeps this function beyond the end of AddSpawner, so it captures copies of the
    // pointers and the size, not references to locals.
    spawner->prepareBox = [item, size, pickupFx](PickupPowerup& spawned) {
        auto* box = dynamic_cast<Box*>(&spawned);
        if (box == nullptr) {
            engine::Log::Error("Box template '" + spawned.GetGameObject().Name() +
                               "' holds the wrong kind of box");
            return;
        }
        // The branch is picked at compile time: a PosePowerup needs no trick member and a
        // TrickPowerup no pose member.
        if constexpr (std::is_same_v<Box, TrickPowerup>) {
            box->trick = item;
        } else {
            box->pose = item;
        }
        box->pickupFx = pickupFx;
        // A trigger of another collider type keeps the size its template gave it.
        if (auto* volume = dynamic_cast<engine::BoxCollider*>(box->trigger.Get())) {
            volume->SetSize(engine::Vec3(size));
        }
        if (engine::GameObject* model = box->destructableObject.Get()) {
            if (auto* look = model->GetComponent<PowerupBoxLook>()) {
                look->SetSize(size);
            }
        }
    };
}

void DressObstacle(Destructable& obstacle, const PropKit::Obstacle& kit) {
    obstacle.fxToSpawnOnImpact = Of(kit.impactFx);
    obstacle.destroyedObject = Of(kit.destroyedObject);
    obstacle.breakSounds = kit.breakSounds;
    obstacle.volumeScale = kit.volumeScale;
}

// Overload resolution picks this version for bouncers; unlike the one for breakables it leaves the
// kit's destroyedObject unused.
void DressObstacle(Bounceable& obstacle, const PropKit::Obstacle& kit) {
    obstacle.collisionFx = Of(kit.impactFx);
    obstacle.breakSounds = kit.breakSounds;
    obstacle.volumeScale = kit.volumeScale;
}

// The kit's lift sounds on the chair's animation, played on the lift's own voice.
void AddLiftSounds(engine::GameObject& lift, engine::GameObject& chair, const TrackPropSettings& settings) {
    // Leaving before anything is added keeps a silent lift free of both sound components.
    if (!settings.kit || settings.kit->liftSounds.empty() || settings.audio == nullptr) {
        return;
    }
    auto* voice = lift.AddComponent<PropVoice>();
    voice->Setup(settings.audio, "machine", std::hash<std::string>{}(lift.Name()));
    std::vector<AnimatorEventPlaySounds::SoundEvent> events;
    for (const PropKit::LiftSound& sound : settings.kit->liftSounds) {
        events.push_back({sound.event, sound.clips, voice->Voice(), sound.volumeScale});
    }
    chair.AddComponent<AnimatorEventPlaySounds>(std::move(events), voice->SoundRandom());
}

}  // namespace

TrackProps TrackProps::Attach(const BuiltTrack& track, const TrackPropSettings& settings) {
    std::size_t trickBoxes = 0;
    std::size_t poseBoxes = 0;
    const PropKit noKit;
    // With no kit an empty one takes its place, so the cases below can read it without null
    // checks.
    const PropKit& kit = settings.kit ? *settings.kit : noKit;
    for (const TrackPiece& piece : track.props) {
        engine::GameObject* object = piece.object.Get();
        // The index is tested here because it is used directly on the description's props below.
        if (object == nullptr || piece.index >= track.description.props.size()) {
            continue;
        }
        const TrackProp& prop = track.description.props[piece.index];
        // Mixing in the index gives two props that share an id different seeds.
        const std::uint64_t seed = std::hash<std::string>{}(prop.id) ^ piece.index;
        switch (prop.kind) {
            case TrackProp::Kind::Breakable: {
                auto* obstacle = object->AddComponent<Destructable>();
                obstacle->SetMinimumImpactVelocity(settings.minimumImpactVelocity);
                obstacle->destructionCoolness = settings.destructionCoolness;
                DressObstacle(*obstacle, kit.breakable);
                break;
            }
            case TrackProp::Kind::Bouncer:
                DressObstacle(*object->AddComponent<Bounceable>(), kit.bouncer);
                break;
            case TrackProp::Kind::Flag:
                break;
            case TrackProp::Kind::TrickBox:
                // NthOf divides by the count, so an empty list must be ruled out first. The
                // counter moves on only for boxes that get this far: with 2 tricks, the third such
                // box holds the first trick again.
                if (settings.tricks != nullptr && settings.tricks->Count() > 0) {
                    AddSpawner<TrickPowerup>(*object, kit.trickBox, NthOf(*settings.tricks, trickBoxes++),
                                             prop.size, seed);
                }
                break;
            case TrackProp::Kind::PoseBox:
                if (settings.poses != nullptr && settings.poses->Count() > 0) {
                    AddSpawner<PosePowerup>(*object, kit.poseBox, NthOf(*settings.poses, poseBoxes++),
                                            prop.size, seed);
                }
                break;
        }
    }
    TrackProps props;
    // A track may lack either lift; its pointer in the result then stays null.
    if (engine::GameObject* lift = track.finishLift.Get()) {
        props.finishLift = AttachLift(*lift, settings);
    }
    if (engine::GameObject* lift = track.startLift.Get()) {
        props.startLift = AttachLift(*lift, settings);
    }
    return props;
}

// Returns null, with an error logged, when the lift has no chair; callers must allow for that.
SkiLift* TrackProps::AttachLift(engine::GameObject& lift, const TrackPropSettings& settings) {
    engine::GameObject* chair = lift.Find("Chair");
    if (chair == nullptr) {
        engine::Log::Error("ski lift '" + lift.Name() + "' has no \"Chair\"");
        return nullptr;
    }
    auto* anim = chair->GetComponent<engine::AnimationController>();
    // A controller already on the chair is reused, so the chair doesn't end up with two.
    if (anim == nullptr) {
        anim = chair->AddComponent<engine::AnimationController>();
    }
    if (settings.liftAnimation) {
        anim->SetData(settings.liftAnimation);
    }
    auto* skiLift = lift.AddComponent<SkiLift>();
    skiLift->anim = anim;
    skiLift->seats = SkiLift::SeatsBelow(chair->GetTransform());
    // The sounds go on the chair, beside the controller whose animation events they answer.
    AddLiftSounds(lift, *chair, settings);
    return skiLift;
}

}  // namespace game
