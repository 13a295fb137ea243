#pragma once

#include "game/race/track/TrackLook.h"

namespace engine {
class Scene;
}

namespace game {

struct TrackLook;

// The mountains' light over a scene: the sun ("Sun", with its sky and ground
// ambient) and the sky (gradient, sun disc, clouds, mountains, stars, aurora) of
// a track's look (the winter one by default). Fog is left to the caller: the tracks have it, the small stages
// do not.
namespace WinterSky {

void AddSunAndSky(engine::Scene& scene);
void AddSunAndSky(engine::Scene& scene, const TrackLook& look);

}  // namespace WinterSky
}  // namespace game
