/*
 * Runs finished races of several kinds through the high score service's entry point and checks
 * which ones start an online save. Every case boots its own rig, connects a guest or an account,
 * records a short ride and then hands over the finish time, so no log line or pending response
 * carries over to the next case.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/race/RaceHighscores.h"
#include "tests/game/core/GameRig.h"

namespace game::testing {
namespace {

// A finished run goes to the online high scores only when the mode saves them, the
// player has an account and the run took at most the longest time that counts.
TEST(RaceHighscores, AFinishedRunIsStoredUpToTheLongestTimeThatCounts) {
    struct Case {
        const char* what;
        bool guest;
        bool save;
        float time;
        bool stored;
    };
    const Case cases[] = {
        {"a run of exactly the longest time", false, true, 800.0f, true},
        {"a run under it", false, true, 83.5f, true},
        {"a run just over it", false, true, 800.01f, false},
        {"a mode that saves nothing", false, false, 83.5f, false},
        {"a guest's run", true, true, 83.5f, false},
    };
    for (const Case& c : cases) {
        GameRig rig;
        rig.BootToTitle();
        const int device = c.guest ? rig.service.ConnectGuest("Guest") : rig.Account("P0", 0);
        rig.Frames(2);
        // This runner calls work and done in the caller, with no thread, so the checks below need
        // no waiting.
        RaceHighscores highscores(rig.service, [](auto work, auto done) {
            work();
            done();
        });
        auto* recorder =
            rig.runtime.Scenes().ActiveScene().CreateObject("Rider").AddComponent<GhostRecorder>();
        recorder->SetSampleSource([] { return GhostRiderSample{}; });
        recorder->StartRecording();
        // 40 steps of 0.02 s feed the recorder 0.8 s of ride.
        for (int i = 0; i < 40; ++i) {
            recorder->FixedUpdate(0.02f);
        }
        MapDataConfig map;
        map.mapName = "Pinewood Run";
        engine::LogCapture log;
        const bool started = highscores.Finished(rig.Player(device), recorder, c.time, c.save, 800.0f, map);
        EXPECT_EQ(started, c.stored) << c.what;
        // Recording has to stop in the refused cases too, not just when a save starts.
        EXPECT_FALSE(recorder->IsRecording()) << c.what;
        EXPECT_EQ(log.Contains("Begin saving higscores"), c.stored) << c.what;
        EXPECT_EQ(log.Contains("Hiscore saving canceled"), !c.stored) << c.what;
        // The save is still waiting for its response here, hence 1.
        EXPECT_EQ(highscores.PendingResponses(), c.stored ? 1 : 0) << c.what;
    }
}

}  // namespace
}  // namespace game::testing
