#include "game/race/track/TrackLook.h"

#include <string>

#include "engine/assets/ConfigFile.h"
#include "engine/assets/ConfigReader.h"
#include "engine/core/Log.h"

namespace game {

namespace fields {

// Colours of the light are RGB: "#rrggbb" or [r, g, b].
void ReadRgb(engine::ConfigReader& reader, std::string_view field, engine::Vec3& value) {
    engine::Vec4 color(value, 1.0f);
    reader.ReadColor(field, color);
    value = engine::Vec3(color);
}

void RequireWithin(engine::ConfigReader& reader, std::string_view field, float value, float low, float high) {
    if (reader.Has(field) && (value < low || value > high)) {
        reader.Member(field).Fail("expected a number from " + std::to_string(low).substr(0, 4) + " to " +
                                  std::to_string(high).substr(0, 4));
    }
}

}  // namespace fields

void ReadConfig(engine::ConfigReader& reader, TrackLook& look) {
    using fields::ReadRgb;
    using fields::RequireWithin;
    reader.AllowOnly({"horizon", "zenith", "fogStart", "sunTravel", "sunColor", "skyAmbient", "groundAmbient",
                      "sky", "trees", "pine", "bannerA", "bannerB", "floodlightSpacing", "floodlightColor",
                      "floodlightReach", "spectators", "cabins", "fences"});
    for (const auto& [field, color] :
         {std::pair{"horizon", &look.horizon}, std::pair{"zenith", &look.zenith},
          std::pair{"sunColor", &look.sunColor}, std::pair{"skyAmbient", &look.skyAmbient},
          std::pair{"groundAmbient", &look.groundAmbient},
          std::pair{"floodlightColor", &look.floodlightColor}}) {
        ReadRgb(reader, field, *color);
    }
    reader.Read("fogStart", look.fogStart)
        .Read("sunTravel", look.sunTravel)
        .Read("sky", look.sky)
        .Read("trees", look.trees)
        .ReadColor("pine", look.pine)
        .ReadColor("bannerA", look.bannerA)
        .ReadColor("bannerB", look.bannerB)
        .Read("floodlightSpacing", look.floodlightSpacing)
        .Read("floodlightReach", look.floodlightReach)
        .Read("spectators", look.spectators)
        .Read("cabins", look.cabins)
        .Read("fences", look.fences);
    if (reader.Has("sunTravel") && glm::length(look.sunTravel) < 1e-3f) {
        reader.Member("sunTravel").Fail("expected a direction, not [0, 0, 0]");
    }
    RequireWithin(reader, "fogStart", look.fogStart, 0.0f, 95.0f);
    RequireWithin(reader, "trees", look.trees, 0.0f, 2.0f);
    if (reader.Has("floodlightSpacing") && look.floodlightSpacing != 0.0f && look.floodlightSpacing < 10.0f) {
        reader.Member("floodlightSpacing").Fail("expected 0 (none) or 10 metres or more");
    }
    RequireWithin(reader, "floodlightReach", look.floodlightReach, 1.0f, 60.0f);
    if (look.spectators < 0 || look.spectators > 64) {
        reader.Member("spectators").Fail("expected a whole number from 0 to 64");
    }
    if (look.cabins < 0 || look.cabins > 16) {
        reader.Member("cabins").Fail("expected a whole number from 0 to 16");
    }
}

engine::AssetResult<TrackLook> TrackLook::Load(const engine::DataFolder& data, std::string_view name) {
    return engine::ConfigFile::Load<TrackLook>(data, "Tracks/Looks/" + std::string(name) + ".json");
}

TrackLook TrackLook::Find(const engine::DataFolder* data, std::string_view name) {
    if (data == nullptr) {
        return {};
    }
    engine::AssetResult<TrackLook> look = Load(*data, name);
    if (!look) {
        engine::Log::Error(look.Error());
        return {};
    }
    return std::move(*look);
}

}  // namespace game

namespace engine {

void ReadConfig(ConfigReader& reader, SkyLook& sky) {
    reader.AllowOnly({"sunDirection", "sunColor", "sunSize", "sunGlow", "cloudColor", "cloudCover",
                      "farRange", "nearRange", "snowCaps", "farHeight", "nearHeight", "skyline", "stars",
                      "auroraColor", "aurora"});
    reader.Read("sunDirection", sky.sunDirection)
        .Read("sunSize", sky.sunSize)
        .Read("sunGlow", sky.sunGlow)
        .Read("cloudCover", sky.cloudCover)
        .Read("farHeight", sky.farHeight)
        .Read("nearHeight", sky.nearHeight)
        .Read("skyline", sky.skyline)
        .Read("stars", sky.stars)
        .Read("aurora", sky.aurora);
    for (const auto& [field, color] :
         {std::pair{"sunColor", &sky.sunColor}, std::pair{"cloudColor", &sky.cloudColor},
          std::pair{"farRange", &sky.farRange}, std::pair{"nearRange", &sky.nearRange},
          std::pair{"snowCaps", &sky.snowCaps}, std::pair{"auroraColor", &sky.auroraColor}}) {
        game::fields::ReadRgb(reader, field, *color);
    }
    if (reader.Has("sunDirection") && glm::length(sky.sunDirection) < 1e-3f) {
        reader.Member("sunDirection").Fail("expected a direction, not [0, 0, 0]");
    }
    game::fields::RequireWithin(reader, "sunSize", sky.sunSize, 0.9f, 1.0f);
    for (const auto& [field, value] : {std::pair{"cloudCover", sky.cloudCover}, std::pair{"stars", sky.stars},
                                       std::pair{"aurora", sky.aurora}}) {
        game::fields::RequireWithin(reader, field, value, 0.0f, 1.0f);
    }
    game::fields::RequireWithin(reader, "farHeight", sky.farHeight, 0.0f, 0.5f);
    game::fields::RequireWithin(reader, "nearHeight", sky.nearHeight, 0.0f, 0.5f);
}

}  // namespace engine
