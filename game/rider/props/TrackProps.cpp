/*
 * Fits the props of a built track with their behaviour. Each piece's index leads to its
 * description, whose kind decides which component the piece's object gets. The finish and start
 * lifts are then prepared alike by AttachLift and handed back in the result.
 */
#include "game/rider/props/TrackProps.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/race/track/BuiltTrack.h"
#include "game/rider/props/Bounceable.h"
#include "game/rider/props/Destructable.h"
#include "game/rider/props/SkiLift.h"

namespace game {

TrackProps TrackProps::Attach(const BuiltTrack& track, const TrackPropSettings& settings) {
    for (const TrackPiece& piece : track.props) {
        engine::GameObject* object = piece.object.Get();
        // A piece without a live object, or with an index past the descriptions, is skipped so
        // that the lookup below stays in range.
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
            // Boxes of these kinds get no component here.
            case TrackProp::Kind::TrickBox:
            case TrackProp::Kind::PoseBox:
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
    // A controller already on the chair is reused, and it keeps its own data when the settings
    // bring no lift animation.
    auto* anim = chair->GetComponent<engine::AnimationController>();
    if (anim == nullptr) {
        anim = chair->AddComponent<engine::AnimationController>();
    }
    if (settings.liftAnimation) {
        anim->SetData(settings.liftAnimation);
    }
    auto* skiLift = lift.AddComponent<SkiLift>();
    skiLift->anim = anim;
    // SkiLift::Start searches for seats only when this list is empty.
    skiLift->seats = SkiLift::SeatsBelow(chair->GetTransform());
    return skiLift;
}

}  // namespace game
