#include "game/rider/props/PropComponents.h"

#include "engine/anim/AnimationController.h"
#include "game/rider/camera/CameraProfileOverride.h"
#include "game/rider/props/Bounceable.h"
#include "game/rider/props/CollisionTriggerHelper.h"
#include "game/rider/props/Destructable.h"
#include "game/rider/props/SimpleRotate.h"
#include "game/rider/props/SkiLift.h"
#include "game/rider/props/WobbleHelper.h"

namespace game {

void RegisterPropComponents(engine::ComponentRegistry& registry) {
    registry.Register<Destructable>("Destructable")
        .Child("rootObjectToDestroy", &Destructable::rootObjectToDestroy)
        .Field("volumeScale", &Destructable::volumeScale)
        .Field("minimumImpactVelocity", &Destructable::minimumImpactVelocity)
        .Field("destructionCoolness", &Destructable::destructionCoolness);
    registry.Register<Bounceable>("Bounceable")
        .Child("fxPoint", &Bounceable::fxPoint)
        .Field("volumeScale", &Bounceable::volumeScale);
    registry.Register<SkiLift>("SkiLift")
        .Child("anim", &SkiLift::anim)
        .Child("camOverride", &SkiLift::camOverride);
    registry.Register<CollisionTriggerHelper>("CollisionTriggerHelper");
    registry.Register<SimpleRotate>("SimpleRotate")
        .Child("trasformOverride", &SimpleRotate::trasformOverride)
        .Field("rotationSpeed", &SimpleRotate::rotationSpeed)
        .Enum("space", &SimpleRotate::space,
              {{"self", SimpleRotate::Space::Self}, {"world", SimpleRotate::Space::World}})
        .Field("visible", &SimpleRotate::visible);
    registry.Register<WobbleHelper>("WobbleHelper")
        .Field("xAmplitude", &WobbleHelper::xAmplitude)
        .Field("xFrequency", &WobbleHelper::xFrequency)
        .Field("yAmplitude", &WobbleHelper::yAmplitude)
        .Field("yFrequency", &WobbleHelper::yFrequency)
        .Field("zAmplitude", &WobbleHelper::zAmplitude)
        .Field("zFrequency", &WobbleHelper::zFrequency)
        .Child("overrideTransform", &WobbleHelper::overrideTransform)
        .Field("tX", &WobbleHelper::tX)
        .Field("tY", &WobbleHelper::tY)
        .Field("tZ", &WobbleHelper::tZ);
}

}  // namespace game
