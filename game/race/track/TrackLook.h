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

// How a track looks: its time of day (sky, sun, fog), the colours of its snow, how thick
// and what colour the trees stand around it, and the landmarks along the run (the start
// gate's banners, floodlights, fences, cabins, spectators). The description names one
// ("look"): "winter", the high mountains in a clear cold light (the default, and what
// the fields below start from), "sunny", a nursery slope under a warm high sun, or a
// look of data/Tracks/Looks/<look>.json, whose fields left out keep the winter's.
struct TrackLook {
    engine::Vec3 horizon = WinterLook::c_horizon;  // also the fog
    engine::Vec3 zenith = WinterLook::c_zenith;
    engine::Vec3 sunTravel = WinterLook::c_sunTravel;  // the way sunlight travels
    engine::Vec3 sunColor = WinterLook::c_sunColor;
    engine::Vec3 skyAmbient = WinterLook::c_skyAmbient;
    engine::Vec3 groundAmbient = WinterLook::c_groundAmbient;
    float fogStart = WinterLook::c_fogStart;
    // The snow of the run: the running surface, the dye lines at its edges, the banks,
    // the bank tops and the skirt below them. Kept below white so the sun never washes
    // the snow out; the dye lines and the dark bank tops show the edges.
    engine::Vec4 snow{0.80f, 0.84f, 0.91f, 1.0f};
    engine::Vec4 dyeLine{0.35f, 0.52f, 0.88f, 1.0f};
    engine::Vec4 bank{0.72f, 0.78f, 0.89f, 1.0f};
    engine::Vec4 bankTop{0.38f, 0.47f, 0.72f, 1.0f};
    engine::Vec4 skirt{0.60f, 0.66f, 0.80f, 1.0f};
    engine::Vec4 slopeSnow{0.86f, 0.89f, 0.95f, 1.0f};  // the mountain beyond the banks
    float treeSpacing = 7.0f;                    // metres along the line between scenery spots, per side
    float treeChance = 1.0f;                     // share of the spots that get a pine or a rock
    engine::SkyLook sky = WinterLook::DaySky();  // sun disc, clouds, mountains, stars, aurora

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

    static const TrackLook& Winter();
    static const TrackLook& Sunny();
    // The built-in look of that name, or null.
    static const TrackLook* Named(std::string_view name);
    // The built-in look, the winter one for an unknown name.
    static const TrackLook& Of(std::string_view name);
    // A look file, data/Tracks/Looks/<name>.json.
    static engine::AssetResult<TrackLook> Load(const engine::DataFolder& data, std::string_view name);
    // The built-in look of that name, else its file; the winter (with the error logged) when
    // it cannot be read.
    static TrackLook Find(const engine::DataFolder* data, std::string_view name);
};

void ReadConfig(engine::ConfigReader& reader, TrackLook& look);

}  // namespace game

namespace engine {
// A look's "sky" (found by the config reader beside the type).
void ReadConfig(ConfigReader& reader, SkyLook& sky);
}  // namespace engine
