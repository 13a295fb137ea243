#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Lets templates carry the animation components:
//   {"type": "AnimationController", "controller": "Animation/rider.json"}
//   {"type": "Timeline", "timeline": "Timelines/intro.json", "playOnEnable": true}
// The named files are read from the main data folder and checked when the
// template is loaded; every instance shares them.
void RegisterAnimationComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace engine
