#pragma once

#include "game/race/track/TrackLook.h"

namespace engine {
class Scene;
}

namespace game {

// The winter mountains' light over a scene: the sun ("Sun", with its sky and
// ground ambient) and the sky (gradient, sun disc, clouds, mountains) of a
// track's look, the clear day by default. Fog is left to the caller: the
// tracks have it, the small stages do not.
namespace WinterSky {

void AddSunAndSky(engine::Scene& scene, const TrackLook& look = {});

}  // namespace WinterSky
}  // namespace game
