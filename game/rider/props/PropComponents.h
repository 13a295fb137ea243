#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace game {

// Registers the track props for templates: Destructable, Bounceable, SkiLift and CollisionTriggerHelper.
// Effect and debris templates and break sounds are set by the code that places the props; a SkiLift without
// listed seats takes the "Seat_i"/"CamPos_i" objects below its animated chair when it starts.
void RegisterPropComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Global());

}  // namespace game
