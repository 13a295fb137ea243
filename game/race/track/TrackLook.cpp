/*
 * Supplies the colours, light and scenery settings of a track, either built in or read from a look
 * file. Find is the forgiving way in: it tries the built-in names, then the file, and ends at the
 * winter look, so its caller gets a complete look in every case. The two ReadConfig overloads
 * overwrite fields of an object that already holds values, and check ranges after reading. They
 * share the helpers in fields, which is why the engine overload at the end reaches back into the
 * game namespace.
 */
#include "game/race/track/TrackLook.h"

#include <algorithm>
#include <string>

#include "engine/assets/ConfigFile.h"
#include "engine/assets/ConfigReader.h"
#include "engine/core/Log.h"

namespace game {

namespace fields {

// Colours of the light are RGB: "#rrggbb" or [r, g, b].
void ReadRgb(engine::ConfigReader& reader, std::string_view field, engine::Vec3& value) {
    // Starts from the current value, so a colour that ReadColor leaves untouched comes back
    // unchanged. The alpha of 1 exists only to fit the four-component reader and is dropped again
    // below.
    engine::Vec4 color(value, 1.0f);
    reader.ReadColor(field, color);
    value = engine::Vec3(color);
}

// Both bounds are inclusive. Call it after the field has been read, since it judges the value
// passed in and uses the reader only for presence and for reporting.
void RequireWithin(engine::ConfigReader& reader, std::string_view field, float value, float low, float high) {
    // A field the document leaves out is not judged, so a default is never reported as the user's
    // mistake.
    if (reader.Has(field) && (value < low || value > high)) {
        // std::to_string gives six decimals; four characters keep the bounds short, so 0.9 reads
        // "0.90" and 95 reads "95.0".
        reader.Member(field).Fail("expected a number from " + std::to_string(low).substr(0, 4) + " to " +
                                  std::to_string(high).substr(0, 4));
    }
}

}  // namespace fields

void ReadConfig(engine::ConfigReader& reader, TrackLook& look) {
    using fields::ReadRgb;
    using fields::RequireWithin;
    // A new field needs its name here as well as a read below. The snow, dye line, bank, skirt and
    // slope colours are not among the names and are not read below, so this function leaves them
    // as they were.
    reader.AllowOnly({"horizon", "zenith", "fogStart", "sunTravel", "sunColor", "skyAmbient", "groundAmbient",
                      "sky", "trees", "pine", "bannerA", "bannerB", "floodlightSpacing", "floodlightColor",
                      "floodlightReach", "spectators", "cabins", "fences"});
    // The pairs hold pointers, so each read writes straight into the look.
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
        .ReadColor("pine", look.pine)
        .ReadColor("bannerA", look.bannerA)
        .ReadColor("bannerB", look.bannerB)
        .Read("floodlightSpacing", look.floodlightSpacing)
        .Read("floodlightReach", look.floodlightReach)
        .Read("spectators", look.spectators)
        .Read("cabins", look.cabins)
        .Read("fences", look.fences);
    // Tests the length rather than exact zeros, so a tiny vector such as [0.0005, 0, 0], too short
    // to give a dependable direction, is refused too.
    if (reader.Has("sunTravel") && glm::length(look.sunTravel) < 1e-3f) {
        reader.Member("sunTravel").Fail("expected a direction, not [0, 0, 0]");
    }
    RequireWithin(reader, "fogStart", look.fogStart, 0.0f, 95.0f);
    // "trees": how many pines beside the run, 0..2 of the winter's (one spot every 7 m a side).
    float trees = 1.0f;
    // Read into a local because the look has no such field: the number is turned into a chance and
    // a spacing below.
    reader.Read("trees", trees);
    RequireWithin(reader, "trees", trees, 0.0f, 2.0f);
    if (reader.Has("trees")) {
        look.treeChance = trees > 0.0f ? 1.0f : 0.0f;
        // More trees means closer spots: 2 gives 7 / 2 = 3.5 m and 0.5 gives 14 m, each spot
        // filled. The floor of 0.05 prevents a division by zero: 0 gives 140 m, with the chance
        // already at 0.
        look.treeSpacing = TrackLook::Winter().treeSpacing / std::max(trees, 0.05f);
    }
    // Exactly 0 passes as "none"; 5 fails, and so does any negative number.
    if (reader.Has("floodlightSpacing") && look.floodlightSpacing != 0.0f && look.floodlightSpacing < 10.0f) {
        reader.Member("floodlightSpacing").Fail("expected 0 (none) or 10 metres or more");
    }
    RequireWithin(reader, "floodlightReach", look.floodlightReach, 1.0f, 60.0f);
    // Needs no presence test, as the defaults of 12 spectators and 2 cabins lie inside their
    // ranges.
    if (look.spectators < 0 || look.spectators > 64) {
        reader.Member("spectators").Fail("expected a whole number from 0 to 64");
    }
    if (look.cabins < 0 || look.cabins > 16) {
        reader.Member("cabins").Fail("expected a whole number from 0 to 16");
    }
}

const TrackLook& TrackLook::Winter() {
    // Built on the first call from the member defaults in the header and kept until the program
    // ends, so references and pointers to it may be held.
    static const TrackLook look{};
    return look;
}

const TrackLook& TrackLook::Sunny() {
    // A warm sun high over the riders' right shoulder, a deep clear sky, snow that reads
    // white (warmer than the winter's blue-grey) with friendly orange edge lines, and an
    // open slope with pines here and there.
    static const TrackLook look = [] {
        // Begins as the winter look; whatever is not assigned here, such as the pine colour,
        // banners and spectators, stays the winter's.
        TrackLook sunny;
        sunny.horizon = {0.74f, 0.86f, 0.98f};
        sunny.zenith = {0.10f, 0.36f, 0.88f};
        sunny.sunTravel = {-0.25f, -0.9f, 0.35f};
        sunny.sunColor = {0.86f, 0.78f, 0.60f};
        sunny.skyAmbient = {0.36f, 0.44f, 0.60f};
        sunny.groundAmbient = {0.50f, 0.49f, 0.50f};
        sunny.fogStart = 60.0f;
        sunny.snow = {0.80f, 0.81f, 0.84f, 1.0f};
        sunny.dyeLine = {0.95f, 0.50f, 0.12f, 1.0f};
        sunny.bank = {0.74f, 0.77f, 0.84f, 1.0f};
        sunny.bankTop = {0.50f, 0.58f, 0.76f, 1.0f};
        sunny.skirt = {0.64f, 0.68f, 0.78f, 1.0f};
        sunny.slopeSnow = {0.84f, 0.85f, 0.89f, 1.0f};
        sunny.treeSpacing = 11.0f;
        sunny.treeChance = 0.45f;
        sunny.sky.sunColor = {1.0f, 0.96f, 0.86f};
        sunny.sky.cloudCover = 0.15f;
        return sunny;
    }();
    return look;
}

// The match is exact and case-sensitive. The pointer refers to a shared static look, so callers
// must not delete it.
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

engine::AssetResult<TrackLook> TrackLook::Load(const engine::DataFolder& data, std::string_view name) {
    return engine::ConfigFile::Load<TrackLook>(data, "Tracks/Looks/" + std::string(name) + ".json");
}

TrackLook TrackLook::Find(const engine::DataFolder* data, std::string_view name) {
    // Built-in names win, so a file called sunny.json in the looks folder is not consulted here,
    // though Load would read it.
    if (const TrackLook* builtIn = Named(name)) {
        return *builtIn;
    }
    // Without a data folder an unknown name quietly becomes the winter look; nothing is logged.
    if (data == nullptr) {
        return Winter();
    }
    engine::AssetResult<TrackLook> look = Load(*data, name);
    if (!look) {
        engine::Log::Error(look.Error());
        return Winter();
    }
    // Dereferencing a named result gives an lvalue, so the explicit move is what avoids copying
    // the look.
    return std::move(*look);
}

}  // namespace game

namespace engine {

// Sky fields absent from the document keep what the caller's object held, which for a track look
// means the sky already in it.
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
    // These pairs copy the numbers, unlike the pointer pairs above, so the loop has to come after
    // the reads or it would check the old values.
    for (const auto& [field, value] : {std::pair{"cloudCover", sky.cloudCover}, std::pair{"stars", sky.stars},
                                       std::pair{"aurora", sky.aurora}}) {
        game::fields::RequireWithin(reader, field, value, 0.0f, 1.0f);
    }
    game::fields::RequireWithin(reader, "farHeight", sky.farHeight, 0.0f, 0.5f);
    game::fields::RequireWithin(reader, "nearHeight", sky.nearHeight, 0.0f, 0.5f);
}

}  // namespace engine
