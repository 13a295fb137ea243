// What the track loader refuses in a track's description, and what a look file sets.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SceneRenderSettings.h"
#include "game/race/track/TrackBuilder.h"
#include "game/race/track/TrackLoader.h"
#include "game/race/track/TrackLook.h"
#include "game/race/track/TrackScene.h"
#include "game/race/track/TrackVisuals.h"
#include "tests/game/track/BranchedTrack.h"

namespace game {
namespace {

// These tests damage a valid track description in one place at a time and check that the loader
// refuses it with an error a track's author can act on. Each table pairs an edit of the parsed
// JSON with a piece of the expected message; a loop applies the edit to a fresh document, hands it
// to TrackLoader::Read and searches the error text. The later tests load shipped tracks by id,
// build and decorate them to see which sky and fog they get, and try ids that must be refused. All
// of them read through this one data folder, opened on first use and kept until the program ends.
const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// A field of the valid test track changed, and what the error must name.
struct BadCase {
    // Printed when a check fails, since the cases share one loop and the failing line alone would
    // not tell them apart.
    const char* what;
    // A plain function pointer, so the lambdas in the tables cannot capture anything: an edit
    // works only on the document passed in, which it changes in place.
    void (*change)(nlohmann::json&);
    // Searched for as a substring, so a case may quote just the field's path or add the start of
    // the explanation. Rewording a loader message breaks the cases that quote that wording.
    const char* message;
};

TEST(TrackLoaderTest, BadDescriptionsNameTheFileAndTheField) {
    // Parsed once and kept const; the cases work on copies. The indices in the table refer to this
    // file's contents, so reordering its points, ramps, rails, checkpoints or props can make a
    // case edit a different item than its message names.
    const nlohmann::json valid = nlohmann::json::parse(*Data().ReadText("Tracks/test_track.json"));
    const std::vector<BadCase> cases{
        {"no points", [](nlohmann::json& j) { j.erase("points"); }, "field 'points': missing"},
        {"one point", [](nlohmann::json& j) { j["points"] = {j["points"][0]}; },
         "'points': needs at least two"},
        {"not a position", [](nlohmann::json& j) { j["points"][3]["at"] = "high"; }, "'points[3].at'"},
        {"tight turn",
         [](nlohmann::json& j) {
             // Moves a single point and leaves its neighbours where they are, so the line has to
             // bend sharply to pass through it. The message carries no field path, so this case
             // checks the reason alone.
             j["points"][4]["at"] = {140, 329, 200};
         },
         "turn too tight"},
        {"rail past the end", [](nlohmann::json& j) { j["rails"][1]["at"] = 5000; },
         "'rails[1].at': beyond the end"},
        {"ramp off the side", [](nlohmann::json& j) { j["ramps"][0]["offset"] = 30; },
         "'ramps[0].offset': sticks out"},
        {"id twice", [](nlohmann::json& j) { j["rails"][0]["id"] = "kicker_a"; },
         "'rails[0].id': the id \"kicker_a\""},
        {"order twice", [](nlohmann::json& j) { j["checkpoints"][1]["order"] = 1; },
         "'checkpoints[1].order'"},
        {"unknown prop", [](nlohmann::json& j) { j["props"][0]["kind"] = "rocket"; },
         "'props[0].kind': expected one of"},
        {"no prop kind", [](nlohmann::json& j) { j["props"][2].erase("kind"); }, "'props[2].kind': missing"},
        {"finish first", [](nlohmann::json& j) { j["finish"]["at"] = 2; }, "'finish.at'"},
        {"no seats", [](nlohmann::json& j) { j["startLift"]["seats"] = 0; }, "'startLift.seats'"},
        {"width", [](nlohmann::json& j) { j["width"] = -3; }, "'width': must lie between"},
        {"misspelt field", [](nlohmann::json& j) { j["ramps"][1]["heigth"] = 2; },
         "'ramps[1].heigth': unknown field"},
        {"prop kit outside its folder", [](nlohmann::json& j) { j["propKit"] = "../Configs/GameModes"; },
         "'propKit': must be a kit id"},
    };
    for (const BadCase& bad : cases) {
        // A fresh copy for each case keeps the edits from adding up: with a shared document, the
        // missing points of the first case would still be missing in all the later ones.
        nlohmann::json document = valid;
        bad.change(document);
        // The document is already parsed, so this path serves as the name that the error has to
        // repeat.
        auto result = TrackLoader::Read(document, "data/Tracks/bad.json");
        // An assertion that ends the test, because the checks below read the error, which a
        // successful result does not have. Later cases are then not run.
        ASSERT_FALSE(result.Ok()) << bad.what;
        EXPECT_NE(result.Error().find("data/Tracks/bad.json"), std::string::npos)
            << bad.what << ": " << result.Error();
        EXPECT_NE(result.Error().find(bad.message), std::string::npos) << bad.what << ": " << result.Error();
    }
    // The unedited document must pass; otherwise the refusals above could come from the base track
    // and not from the edits.
    EXPECT_TRUE(TrackLoader::Read(valid, "data/Tracks/test_track.json").Ok());
}

TEST(TrackLoaderTest, BadBranchesNameTheFieldAndTheProblem) {
    // The indices follow the layout of the branched test track: path 1 of the branch "split" is
    // the red lane and checkpoint 4 is its gate. A gate is matched to its lane by its id, which is
    // why renaming checkpoint 4 to "split_green" leaves it without a lane and "split_blue_2" makes
    // it a second gate for blue.
    const std::vector<BadCase> cases{
        {"unknown colour", [](nlohmann::json& j) { j["branches"][0]["paths"][1]["colour"] = "green"; },
         "'branches[0].paths[1].colour': must be \"blue\", \"red\" or \"black\""},
        {"colour twice", [](nlohmann::json& j) { j["branches"][0]["paths"][1]["colour"] = "blue"; },
         "'branches[0].paths[1].colour': the colour \"blue\" is used twice"},
        {"one path", [](nlohmann::json& j) { j["branches"][0]["paths"].erase(1); },
         "'branches[0].paths': a branch"},
        {"lanes too close", [](nlohmann::json& j) { j["branches"][0]["paths"][1]["offset"] = -1; },
         "'branches[0].paths[1].offset': paths go left to right"},
        {"lane off the snow", [](nlohmann::json& j) { j["branches"][0]["paths"][1]["offset"] = 10; },
         "'branches[0].paths[1].offset': the lane leaves the running surface"},
        {"past the end", [](nlohmann::json& j) { j["branches"][0]["to"] = 5000; },
         "'branches[0].to': beyond the end"},
        {"too short", [](nlohmann::json& j) { j["branches"][0]["to"] = 60; },
         "'branches[0].to': must lie at least"},
        {"overlap",
         [](nlohmann::json& j) {
             // Starts from a copy of a working branch, so its lanes are valid and the new range is
             // what clashes. It begins at 90, before "split" ends, and the error must name the
             // later entry, branches[1], as the one to move.
             nlohmann::json other = j["branches"][0];
             other["id"] = "other";
             other["from"] = 90;
             other["to"] = 140;
             j["branches"].push_back(other);
         },
         "'branches[1].from': overlaps the branch \"split\""},
        {"gate names no lane", [](nlohmann::json& j) { j["checkpoints"][4]["id"] = "split_green"; },
         "'checkpoints[4].id': lies on the branch \"split\""},
        {"a lane without its gate", [](nlohmann::json& j) { j["checkpoints"].erase(4); },
         "the path \"red\" of the branch \"split\" has no gate of this order"},
        {"two gates on one lane", [](nlohmann::json& j) { j["checkpoints"][4]["id"] = "split_blue_2"; },
         "the path \"blue\" has a gate of this order already"},
        {"shared order off the branch", [](nlohmann::json& j) { j["checkpoints"][4]["at"] = 300; },
         "'checkpoints[4].order': is shared with a gate of the branch"},
        {"gate at the branch's end", [](nlohmann::json& j) { j["checkpoints"][3]["at"] = 98; },
         "'checkpoints[3].at': must lie 5.0 m inside"},
        {"respawn on the divider", [](nlohmann::json& j) { j["checkpoints"][0]["resetAt"] = 80; },
         "'checkpoints[0].resetAt': riders would respawn on the divider"},
        {"ramp into the divider", [](nlohmann::json& j) { j["ramps"][0]["at"] = 60; },
         "'ramps[0].offset': runs into the divider of the branch \"split\""},
        {"start on the branch", [](nlohmann::json& j) { j["branches"][0]["from"] = 8; },
         "'spawn.at': lies on the branch"},
    };
    for (const BadCase& bad : cases) {
        // Built anew for each case, as the edits erase paths and gates that the next case needs.
        nlohmann::json document = testtrack::BranchedTrack(Data());
        bad.change(document);
        auto result = TrackLoader::Read(document, "data/Tracks/bad.json");
        ASSERT_FALSE(result.Ok()) << bad.what;
        EXPECT_NE(result.Error().find(bad.message), std::string::npos) << bad.what << ": " << result.Error();
    }
}

// The tutorial is the base here because it has the lessons and the gap that these edits need.
// Changing its distances can shift what a case hits: the ramp moved to 226 and the retry point
// moved to 230 must both stay inside "first_gap".
TEST(TrackLoaderTest, BadLessonsGapsAndLooksNameTheFieldAndTheProblem) {
    const nlohmann::json valid = nlohmann::json::parse(*Data().ReadText("Tracks/tutorial.json"));
    const std::vector<BadCase> cases{
        {"unknown look", [](nlohmann::json& j) { j["look"] = "Foggy Day"; },
         "'look': must be \"winter\", \"sunny\" or the name of a look in Tracks/Looks"},
        {"lesson id", [](nlohmann::json& j) { j["lessons"][0]["id"] = "Steer now"; },
         "'lessons[0].id': ids are"},
        {"lesson field", [](nlohmann::json& j) { j["lessons"][0]["message"] = "Steer"; },
         "'lessons[0].message': unknown field"},
        {"retry after the start", [](nlohmann::json& j) { j["lessons"][1]["retryAt"] = 210; },
         "'lessons[1].retryAt': riders try a lesson again from before its start"},
        {"lessons out of order", [](nlohmann::json& j) { j["lessons"][2]["at"] = 100; },
         "'lessons[2].at': lessons go along the track in order"},
        {"a checkpoint takes a lesson's order",
         [](nlohmann::json& j) {
             // Replaces the checkpoints with a single one. Lessons number their gates from 1, so
             // the tutorial's eight lessons use up the orders 1 to 8 and a checkpoint of order 3
             // collides with the third lesson.
             j["checkpoints"] = nlohmann::json::array({{{"id", "cp"}, {"order", 3}, {"at", 150}}});
         },
         "'checkpoints[0].order': the lessons take the orders 1 to 8"},
        {"gap too long", [](nlohmann::json& j) { j["gaps"][0]["length"] = 12; },
         "'gaps[0].length': must lie between"},
        {"gap past the end", [](nlohmann::json& j) { j["gaps"][0]["at"] = 5000; },
         "'gaps[0].at': beyond the end"},
        {"gaps overlap",
         [](nlohmann::json& j) {
             // The second gap runs from 230 to 234, and 230 already lies within "first_gap". The
             // error is expected at the entry added last, gaps[1], with the earlier gap named by
             // its id.
             j["gaps"].push_back({{"id", "second"}, {"at", 230}, {"length", 4}});
         },
         "'gaps[1].at': overlaps the gap \"first_gap\""},
        {"ramp in the gap", [](nlohmann::json& j) { j["ramps"][0]["at"] = 226; },
         "'ramps[0].at': lies in the gap \"first_gap\""},
        {"retry in the gap", [](nlohmann::json& j) { j["lessons"][2]["retryAt"] = 230; },
         "'lessons[2].retryAt': lies in the gap"},
        {"finish in the gap", [](nlohmann::json& j) { j["gaps"][0]["at"] = 858; },
         "'finish.at': lies in the gap"},
        {"unknown prop", [](nlohmann::json& j) { j["props"][0]["kind"] = "pole"; },
         "'props[0].kind': expected one of"},
    };
    for (const BadCase& bad : cases) {
        nlohmann::json document = valid;
        bad.change(document);
        auto result = TrackLoader::Read(document, "data/Tracks/bad.json");
        ASSERT_FALSE(result.Ok()) << bad.what;
        EXPECT_NE(result.Error().find(bad.message), std::string::npos) << bad.what << ": " << result.Error();
    }
    // Shows that the tutorial passes as shipped, so each refusal above is due to its edit.
    EXPECT_TRUE(TrackLoader::Read(valid, "data/Tracks/tutorial.json").Ok());
}

// The description's look chooses the scene's sky and fog: a track without one keeps the winter's.
TEST(TrackLookTest, TheDescriptionChoosesTheSkyAndTheFog) {
    for (const auto& [id, look] :
         {std::pair{"tutorial", &TrackLook::Sunny()}, std::pair{"test_track", &TrackLook::Winter()}}) {
        // Each track gets its own runtime and scene, so the settings read below cannot be left
        // over from the track before.
        engine::Runtime runtime;
        auto loaded = TrackLoader::Load(Data(), id);
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        engine::Scene& scene = runtime.Scenes().ActiveScene();
        // The track has to be built first, as decorating works on the built result. No look is
        // passed, so the choice must come from the description.
        TrackVisuals::Decorate(TrackBuilder::Build(*loaded, scene), scene);
        const engine::SceneRenderSettings& settings = engine::SceneRenderSettings::Of(scene);
        EXPECT_EQ(settings.sky.horizon, look->horizon) << id;
        EXPECT_EQ(settings.sky.zenith, look->zenith) << id;
        EXPECT_EQ(settings.fog.start, look->fogStart) << id;
    }
    // Guards the loop above: if both looks had the same horizon, that comparison would pass even
    // with the wrong look chosen.
    EXPECT_NE(TrackLook::Sunny().horizon, TrackLook::Winter().horizon);
    // An unknown name gives a null pointer and not a default look, so callers must check before
    // using the result.
    EXPECT_EQ(TrackLook::Named("sunset"), nullptr);
}

TEST(TrackLoaderTest, TrackIdsCannotLeaveTheTracksFolder) {
    // A well-formed id without a file gets past the name check, and its error names the file that
    // was looked for.
    auto missing = TrackLoader::Load(Data(), "no_such_track");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("Tracks/no_such_track.json"), std::string::npos) << missing.Error();
    // These fail on the form of the id: steps to a parent folder, an absolute path, capitals.
    // "Test_Track" differs from an existing track only in case, which some file systems would open
    // all the same.
    for (const char* id : {"../Config/x", "/etc/passwd", "", "Test_Track"}) {
        auto refused = TrackLoader::Load(Data(), id);
        ASSERT_FALSE(refused.Ok()) << id;
        EXPECT_NE(refused.Error().find("not a track name"), std::string::npos) << refused.Error();
    }
}

}  // namespace
}  // namespace game
