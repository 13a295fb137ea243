#include "game/race/track/TrackProps.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/race/track/BuiltTrack.h"
#include "game/rider/powerups/PosePowerup.h"
#include "game/rider/powerups/TrickPowerup.h"
#include "game/rider/props/Bounceable.h"
#include "game/rider/props/Destructable.h"
#include "game/rider/props/SkiLift.h"
#include "game/rider/tricks/PosesCollection.h"
#include "game/rider/tricks/TricksCollection.h"

namespace game {

namespace {

// The n-th entry of a list, over again from the first past its end (null for an empty list).
template <class Collection>
auto NthOf(const Collection& list, std::size_t n) {
    return list.GetFromId(static_cast<std::uint8_t>(n % list.Count() + 1));
}

// The box's own trigger volume is what a rider rides through.
template <class Box>
Box& AddBox(engine::GameObject& object) {
    auto* box = object.AddComponent<Box>();
    box->trigger = object.GetComponent<engine::Collider>();
    return *box;
}

}  // namespace

TrackProps TrackProps::Attach(const BuiltTrack& track, const TrackPropSettings& settings) {
    std::size_t trickBoxes = 0;
    std::size_t poseBoxes = 0;
    for (const TrackPiece& piece : track.props) {
        engine::GameObject* object = piece.object.Get();
        if (object == nullptr || piece.index >= track.description.props.size()) {
            continue;
        }
        switch (track.description.props[piece.index].kind) {
            case TrackProp::Kind::Breakable: {
                auto* obstacle = object->AddComponent<Destructable>();
                obstacle->SetMinimumImpactVelocity(settings.minimumImpactVelocity);
                obstacle->destructionCoolness = settings.destructionCoolness;
                break;
            }
            case TrackProp::Kind::Bouncer:
                object->AddComponent<Bounceable>();
                break;
            case TrackProp::Kind::Flag:
                break;
            case TrackProp::Kind::TrickBox:
                if (settings.tricks != nullptr && settings.tricks->Count() > 0) {
                    AddBox<TrickPowerup>(*object).trick = NthOf(*settings.tricks, trickBoxes++);
                }
                break;
            case TrackProp::Kind::PoseBox:
                if (settings.poses != nullptr && settings.poses->Count() > 0) {
                    AddBox<PosePowerup>(*object).pose = NthOf(*settings.poses, poseBoxes++);
                }
                break;
        }
    }
    TrackProps props;
    if (engine::GameObject* lift = track.finishLift.Get()) {
        props.finishLift = AttachLift(*lift, settings);
    }
    if (engine::GameObject* lift = track.startLift.Get()) {
        props.startLift = AttachLift(*lift, settings);
    }
    return props;
}

SkiLift* TrackProps::AttachLift(engine::GameObject& lift, const TrackPropSettings& settings) {
    engine::GameObject* chair = lift.Find("Chair");
    if (chair == nullptr) {
        engine::Log::Error("ski lift '" + lift.Name() + "' has no \"Chair\"");
        return nullptr;
    }
    auto* anim = chair->GetComponent<engine::AnimationController>();
    if (anim == nullptr) {
        anim = chair->AddComponent<engine::AnimationController>();
    }
    if (settings.liftAnimation) {
        anim->SetData(settings.liftAnimation);
    }
    auto* skiLift = lift.AddComponent<SkiLift>();
    skiLift->anim = anim;
    skiLift->seats = SkiLift::SeatsBelow(chair->GetTransform());
    return skiLift;
}

}  // namespace game
