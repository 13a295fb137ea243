#include "game/race/track/TrackLook.h"

#include "game/race/track/WinterLook.h"

namespace game {

const TrackLook& TrackLook::Winter() {
    static const TrackLook look{
        .horizon = WinterLook::c_horizon,
        .zenith = WinterLook::c_zenith,
        .sunTravel = WinterLook::c_sunTravel,
        .sunColor = WinterLook::c_sunColor,
        .skyAmbient = WinterLook::c_skyAmbient,
        .groundAmbient = WinterLook::c_groundAmbient,
        .fogStart = WinterLook::c_fogStart,
        // Kept below white so the sun never washes the snow out; the dye lines and the dark bank tops
        // show the edges.
        .snow = {0.80f, 0.84f, 0.91f, 1.0f},
        .dyeLine = {0.35f, 0.52f, 0.88f, 1.0f},
        .bank = {0.72f, 0.78f, 0.89f, 1.0f},
        .bankTop = {0.38f, 0.47f, 0.72f, 1.0f},
        .skirt = {0.60f, 0.66f, 0.80f, 1.0f},
        .slopeSnow = {0.86f, 0.89f, 0.95f, 1.0f},
        .treeSpacing = 7.0f,
        .treeChance = 1.0f,
    };
    return look;
}

const TrackLook& TrackLook::Sunny() {
    // A warm sun high over the riders' right shoulder, a deep clear sky, snow that reads
    // white (warmer than the winter's blue-grey) with friendly orange edge lines, and an
    // open slope with pines here and there.
    static const TrackLook look{
        .horizon = {0.74f, 0.86f, 0.98f},
        .zenith = {0.10f, 0.36f, 0.88f},
        .sunTravel = {-0.25f, -0.9f, 0.35f},
        .sunColor = {0.86f, 0.78f, 0.60f},
        .skyAmbient = {0.36f, 0.44f, 0.60f},
        .groundAmbient = {0.50f, 0.49f, 0.50f},
        .fogStart = 60.0f,
        .snow = {0.80f, 0.81f, 0.84f, 1.0f},
        .dyeLine = {0.95f, 0.50f, 0.12f, 1.0f},
        .bank = {0.74f, 0.77f, 0.84f, 1.0f},
        .bankTop = {0.50f, 0.58f, 0.76f, 1.0f},
        .skirt = {0.64f, 0.68f, 0.78f, 1.0f},
        .slopeSnow = {0.84f, 0.85f, 0.89f, 1.0f},
        .treeSpacing = 11.0f,
        .treeChance = 0.45f,
    };
    return look;
}

const TrackLook* TrackLook::Named(std::string_view name) {
    if (name == "winter") {
        return &Winter();
    }
    if (name == "sunny") {
        return &Sunny();
    }
    return nullptr;
}

const TrackLook& TrackLook::Of(std::string_view name) {
    const TrackLook* look = Named(name);
    return look ? *look : Winter();
}

}  // namespace game
