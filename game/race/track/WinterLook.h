#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/SkyLook.h"

namespace game {

// The colours and light of the winter mountains: a clear cold sky, a low
// warm sun from behind the riders' shoulders, blue-grey shade on the snow.
namespace WinterLook {

inline const engine::Vec3 c_horizon{0.80f, 0.87f, 0.95f};  // also the fog
inline const engine::Vec3 c_zenith{0.30f, 0.52f, 0.86f};
// The way sunlight travels: downhill (+Z) and down, from the right.
inline const engine::Vec3 c_sunTravel{-0.35f, -0.8f, 0.5f};
inline const engine::Vec3 c_sunColor{0.80f, 0.76f, 0.66f};
inline const engine::Vec3 c_skyAmbient{0.42f, 0.50f, 0.66f};
inline const engine::Vec3 c_groundAmbient{0.55f, 0.57f, 0.64f};
inline constexpr float c_fogStart = 35.0f;

// The clear day's sky: the sun high to the right, fair-weather clouds, blue
// ranges with white tops round the horizon.
inline engine::SkyLook DaySky() {
    engine::SkyLook sky;
    sky.sunDirection = glm::normalize(engine::Vec3(0.55f, 0.35f, 0.76f));
    sky.sunColor = {1.0f, 0.95f, 0.82f};
    sky.cloudCover = 0.3f;
    sky.farHeight = 0.09f;
    sky.nearHeight = 0.06f;
    return sky;
}

}  // namespace WinterLook
}  // namespace game
