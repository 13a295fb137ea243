// Each shipped track's look: it loads, it differs from the others, the race scene gets its sky, fog, lamps
// and landmarks; bad look files are errors naming the field.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ConfigFile.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "game/race/track/TrackBuilder.h"
#include "game/race/track/TrackLoader.h"
#include "game/race/track/TrackLook.h"
#include "game/race/track/TrackVisuals.h"

namespace game {
namespace {

// Each shipped track is loaded with its look, built and decorated in a scene, and the resulting
// render settings are compared with the look's values. A second scene dressed with a stripped copy
// of the same look shows how much geometry the landmarks add. The other test feeds small broken
// look texts to the config reader and checks the fallback for an unknown name. Both tests share
// the data folder opened here on first use.
const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// The test below expects as many different horizons as there are ids here, and it picks out the
// night tracks by id, so a new night track must be added to that condition too.
const std::vector<std::string> c_tracks{"pinewood_run", "glacier_gully", "summit_sprint", "midnight_pipe",
                                        "aurora_ridge"};

// Triangles of the dressed static look.
std::size_t StaticTriangles(engine::Scene& scene) {
    std::size_t triangles = 0;
    for (const engine::StaticBatch* batch : scene.FindComponents<engine::StaticBatch>()) {
        for (const engine::StaticChunk& chunk : batch->Chunks()) {
            triangles += chunk.mesh->TriangleCount();
        }
    }
    return triangles;
}

TEST(TrackLooksTest, EveryTrackHasItsOwnTimeOfDaySkyAndLandmarks) {
    // Equal colours collapse into one entry, so the size at the end counts the distinct skies. The
    // comparison is exact: a tiny difference in one channel already counts as a different sky.
    std::set<std::tuple<float, float, float>> horizons;
    for (const std::string& id : c_tracks) {
        SCOPED_TRACE(id);
        auto description = TrackLoader::Load(Data(), id);
        ASSERT_TRUE(description) << description.Error();
        auto look = TrackLook::Load(Data(), description->look);
        ASSERT_TRUE(look) << look.Error();
        horizons.insert({look->horizon.r, look->horizon.g, look->horizon.b});

        engine::Runtime runtime;
        engine::Scene& scene = runtime.Scenes().ActiveScene();
        const BuiltTrack& track = TrackBuilder::Build(*description, scene);
        TrackVisuals::Decorate(track, scene, *look);
        const engine::SceneRenderSettings& settings = engine::SceneRenderSettings::Of(scene);
        // Fog in the horizon's colour lets distant snow fade into the sky without a visible edge.
        EXPECT_EQ(settings.fog.color, look->horizon);
        EXPECT_EQ(settings.sky.zenith, look->zenith);
        EXPECT_GT(settings.sky.look.nearHeight, 0.0f) << "no mountains on the horizon";
        // Spectators, fences and cabins add to the dressing.
        engine::Runtime plainRuntime;
        engine::Scene& plain = plainRuntime.Scenes().ActiveScene();
        // Only the landmarks are taken out of the copy, so both scenes have the same track and any
        // difference in triangles comes from them.
        TrackLook bare = *look;
        bare.spectators = 0;
        bare.cabins = 0;
        bare.fences = false;
        TrackVisuals::Decorate(TrackBuilder::Build(*description, plain), plain, bare);
        // The margin demands a visible amount of dressing: if the plain scene had 20000 triangles,
        // the full one would need at least 20501.
        EXPECT_GT(StaticTriangles(scene), StaticTriangles(plain) + 500);

        const bool night = id == "midnight_pipe" || id == "aurora_ridge";
        EXPECT_EQ(settings.sky.look.stars > 0.0f, night);
        // Compared with the flag, so it checks both ways: channels of 0.2, 0.3 and 0.4 add up to
        // 0.9 and count as night, while 0.5 each gives 1.5 and must belong to a day track.
        EXPECT_EQ(look->horizon.r + look->horizon.g + look->horizon.b < 1.0f, night) << "a dark sky at night";
        if (id == "midnight_pipe") {
            EXPECT_GE(settings.lamps.size(), 10u) << "floodlights down the whole run";
        }
        EXPECT_EQ(settings.sky.look.aurora > 0.0f, id == "aurora_ridge");
    }
    EXPECT_EQ(horizons.size(), c_tracks.size()) << "two tracks share a sky";
}

TEST(TrackLooksTest, BadLooksNameTheFieldAndAMissingOneIsTheClearDay) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text has one faulty field, either unknown, of the wrong type or out of range, and the
    // error must contain that field's name.
    const std::vector<Case> cases{
        {R"({"fog": 3})", "fog"},
        {R"({"sky": {"cloudCover": 1.5}})", "cloudCover"},
        {R"({"sky": {"moon": true}})", "moon"},
        {R"({"sunTravel": [0, 0, 0]})", "sunTravel"},
        {R"({"spectators": -2})", "spectators"},
        {R"({"floodlightSpacing": 4})", "floodlightSpacing"},
        {R"({"horizon": "blue"})", "horizon"},
        {R"({"trees": 3})", "trees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Parses the text from memory; the path is there for the error to name.
        auto look = engine::ConfigFile::ReadText<TrackLook>(c.text, "Looks/bad.json");
        ASSERT_FALSE(look);
        EXPECT_NE(look.Error().find("Looks/bad.json"), std::string::npos) << look.Error();
        EXPECT_NE(look.Error().find(c.error), std::string::npos) << look.Error();
    }
    // Unlike Load, which reports an error, Find hands back a usable look for an unknown name,
    // equal here to a default-built one in its horizon.
    const TrackLook day = TrackLook::Find(&Data(), "no_such_look");
    EXPECT_EQ(day.horizon, TrackLook{}.horizon);
    EXPECT_EQ(day.floodlightSpacing, 0.0f);
}

}  // namespace
}  // namespace game
