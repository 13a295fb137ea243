#pragma once

namespace engine {
class Scene;
}

namespace game {

struct TrackLook;

// The mountains' light over a scene: the sun ("Sun", with its sky and ground
// ambient) and the sky gradient, in a track's look (the WinterLook colours by
// default). Fog is left to the caller: the tracks have it, the small stages do not.
namespace WinterSky {

void AddSunAndSky(engine::Scene& scene);
void AddSunAndSky(engine::Scene& scene, const TrackLook& look);

}  // namespace WinterSky
}  // namespace game
