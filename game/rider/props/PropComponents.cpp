/*
 * Binds the prop classes to string names in a ComponentRegistry, so that templates can create them
 * and fill the listed children and fields. Each registered name stands alone; the order of the
 * calls carries no data between them.
 */
#include "game/rider/props/PropComponents.h"

#include "engine/anim/AnimationController.h"
#include "game/rider/camera/CameraProfileOverride.h"
#include "game/rider/props/Bounceable.h"
#include "game/rider/props/CollisionTriggerHelper.h"
#include "game/rider/props/Destructable.h"
#include "game/rider/props/SkiLift.h"

namespace game {

void RegisterPropComponents(engine::ComponentRegistry& registry) {
    // Template values for minimumImpactVelocity pass through the setter SetMinimumImpactVelocity,
    // while volumeScale and destructionCoolness are bound straight to the members.
    registry.Register<Destructable>("Destructable")
        .Child("rootObjectToDestroy", &Destructable::rootObjectToDestroy)
        .Field("volumeScale", &Destructable::volumeScale)
        .Field("minimumImpactVelocity", &Destructable::SetMinimumImpactVelocity)
        .Field("destructionCoolness", &Destructable::destructionCoolness);
    registry.Register<Bounceable>("Bounceable")
        .Child("fxPoint", &Bounceable::fxPoint)
        .Field("volumeScale", &Bounceable::volumeScale);
    registry.Register<SkiLift>("SkiLift")
        .Child("anim", &SkiLift::anim)
        .Child("camOverride", &SkiLift::camOverride);
    registry.Register<CollisionTriggerHelper>("CollisionTriggerHelper");
}

}  // namespace game
