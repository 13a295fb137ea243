#pragma once

#include <string_view>

#include "engine/assets/AssetResult.h"
#include "engine/core/MathTypes.h"
#include "engine/render/SkyLook.h"
#include "game/race/track/WinterLook.h"

namespace engine {
class ConfigReader;
class DataFolder;
}  // namespace engine

namespace game {

// A track's time of day and its dressing: the light, sky and fog the race
// cameras see, the forest's density and colour, and the landmarks along the
// run (the start gate's banners, floodlights, fences, cabins, spectators).
// data/Tracks/Looks/<name>.json, named by the track description's "look";
// fields left out keep the clear winter day below.
struct TrackLook {
    engine::Vec3 horizon = WinterLook::c_horizon;  // also the fog
    engine::Vec3 zenith = WinterLook::c_zenith;
    float fogStart = WinterLook::c_fogStart;
    engine::Vec3 sunTravel = WinterLook::c_sunTravel;  // the way sunlight travels
    engine::Vec3 sunColor = WinterLook::c_sunColor;
    engine::Vec3 skyAmbient = WinterLook::c_skyAmbient;
    engine::Vec3 groundAmbient = WinterLook::c_groundAmbient;
    engine::SkyLook sky = WinterLook::DaySky();

    float trees = 1.0f;  // how many pines beside the run (0..2 of the usual)
    engine::Vec4 pine{0.13f, 0.34f, 0.27f, 1.0f};
    engine::Vec4 bannerA{0.85f, 0.12f, 0.16f, 1.0f};  // the start gate's banners, in turn
    engine::Vec4 bannerB{0.10f, 0.30f, 0.75f, 1.0f};
    // Floodlight towers on both sides every `floodlightSpacing` metres (0: none).
    float floodlightSpacing = 0.0f;
    engine::Vec3 floodlightColor{1.0f, 0.88f, 0.62f};
    float floodlightReach = 24.0f;
    int spectators = 12;  // at the start and the finish
    int cabins = 2;       // wooden huts on the slopes beside the run
    bool fences = true;   // orange safety nets at the start and the finish

    static engine::AssetResult<TrackLook> Load(const engine::DataFolder& data, std::string_view name);
    // The named look, or the clear day (with the error logged) when it cannot be read.
    static TrackLook Find(const engine::DataFolder* data, std::string_view name);
};

void ReadConfig(engine::ConfigReader& reader, TrackLook& look);

}  // namespace game

namespace engine {
// A look's "sky" (found by the config reader beside the type).
void ReadConfig(ConfigReader& reader, SkyLook& sky);
}  // namespace engine
