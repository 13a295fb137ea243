#pragma once

namespace engine {
class Scene;
}

namespace game {

// The winter mountains' light over a scene: the sun ("Sun", with its sky and
// ground ambient) and the sky gradient, both in the WinterLook colours. Fog is
// left to the caller: the tracks have it, the small stages do not.
namespace WinterSky {

void AddSunAndSky(engine::Scene& scene);

}  // namespace WinterSky
}  // namespace game
