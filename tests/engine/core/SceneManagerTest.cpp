/*
 * Drives scene loading one frame at a time and checks what a caller can see on the way: the
 * operation's progress and outcome, the active scene's name, and the life-cycle calls written to a
 * shared journal. The tests register a builder under a name, start a load, then advance the
 * runtime by ticks, since a load does its work across frames. Recorder components placed by the
 * builders show when objects wake, update and die relative to the switch. Further tests cover
 * objects that outlive a load, loads that fail, and a routine that waits for a load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

// The recorder is added after the third wait, so a journal entry from "track" proves the builder
// ran to its end. The scene and progress are references inside a coroutine frame, so they must
// outlive the waits.
Routine Steps(Scene& scene, SceneLoadProgress& progress, Journal* journal) {
    for (int i = 0; i < 3; ++i) {
        scene.CreateObject(testing::Numbered("Part", i));
        // Reports 1/3, 2/3 and 1. The last value is set one wait before the builder ends, yet the
        // operation must still read below 1 at that time.
        progress.Set(static_cast<float>(i + 1) / 3.0f);
        co_await NextFrame();
    }
    scene.CreateObject("Root").AddComponent<Recorder>(*journal, "track");
}

// Fails only after a wait with progress at 0.5, so the error arrives from a resumed builder
// instead of from its first run.
Routine FailAfterAStep(SceneLoadProgress& progress) {
    progress.Set(0.5f);
    co_await NextFrame();
    progress.Fail("no gates");
}

class SceneManagerTest : public ::testing::Test, protected testing::RuntimeFixture {
  protected:
    SceneManager& Scenes() { return runtime.Scenes(); }

    void RegisterPlain(const std::string& name) {
        // The name is captured by value because the builder runs later, when the caller's string
        // may be gone. "Lobby" gives an object "LobbyRoot" whose entries start with "Lobby.".
        Scenes().RegisterScene(name, [this, name](Scene& scene) {
            scene.CreateObject(name + "Root").AddComponent<Recorder>(journal, name);
        });
    }
};

// A builder in three steps; progress climbs while it builds and reaches 1 only
// once the new scene is the active one and its objects are awake.
TEST_F(SceneManagerTest, ProgressReachesOneOnlyWhenTheSceneIsReady) {
    // The lambda is not a coroutine itself; it hands what is needed to Steps as arguments. The
    // coroutine frame therefore doesn't depend on the lambda's captures staying alive.
    Scenes().RegisterSteppedScene("Track", [this](Scene& scene, SceneLoadProgress& progress) -> Routine {
        return Steps(scene, progress, &journal);
    });
    AsyncOperation op = Scenes().LoadSceneAsync("Track");
    std::vector<float> seen;
    bool awakeWhenDone = false;
    // The limit of ten frames turns a load that never ends into a failed assertion below instead
    // of an endless loop.
    for (int frame = 0; frame < 10 && !op.IsDone(); ++frame) {
        // Sampled before the tick, so each value belongs to an operation that is not done yet.
        seen.push_back(op.Progress());
        EXPECT_EQ(Scenes().ActiveSceneName(), "") << "the old scene stays until the switch";
        runtime.Tick(testing::kFrame);
        // Looked at right after the finishing tick: waking must happen no later than the frame in
        // which the operation reports done.
        if (op.IsDone()) {
            awakeWhenDone = !journal.empty() && journal.front() == "track.Awake";
        }
    }
    ASSERT_TRUE(op.IsDone());
    EXPECT_FALSE(op.Failed());
    EXPECT_EQ(op.Progress(), 1.0f);
    EXPECT_TRUE(awakeWhenDone);
    EXPECT_EQ(Scenes().ActiveSceneName(), "Track");
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_LE(seen[i - 1], seen[i]);
        EXPECT_LT(seen[i], 1.0f);
    }
    EXPECT_GE(seen.size(), 4u) << "the steps show as separate frames";
}

TEST_F(SceneManagerTest, HeldActivationWaitsAtNinetyPercent) {
    RegisterPlain("Lobby");
    // The false holds the switch back until SetAllowSceneActivation(true).
    AsyncOperation op = Scenes().LoadSceneAsync("Lobby", false);
    Frames(5);
    EXPECT_FALSE(op.IsDone());
    EXPECT_FLOAT_EQ(op.Progress(), 0.9f);
    EXPECT_TRUE(journal.empty()) << "objects of a scene being loaded are not live";
    op.SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op.IsDone());
    // The exact match also shows that the new object gets no Update in the tick that switches
    // scenes.
    EXPECT_EQ(journal, (Journal{"Lobby.Awake", "Lobby.OnEnable"}));
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveALoadAndOthersAreDestroyed) {
    RegisterPlain("Home");
    RegisterPlain("Track");
    ASSERT_TRUE(Scenes().LoadScene("Home"));
    // Created after Home became active, so without the call below it would belong to Home and go
    // with it.
    GameObject& manager = Active().CreateObject("GameManager");
    GameObject& managerChild = manager.CreateChild("Sounds");
    managerChild.AddComponent<Recorder>(journal, "manager");
    managerChild.DontDestroyOnLoad();  // moves its whole root
    // A Ref can be tested after its object is destroyed, which a plain reference can't; both
    // outcomes are read through one further down.
    Ref<GameObject> managerRef = manager;
    Ref<GameObject> homeRoot = Active().Find("HomeRoot");
    ASSERT_TRUE(homeRoot);
    EXPECT_EQ(&manager.GetScene(), &Scenes().PersistentScene());
    EXPECT_EQ(&managerChild.GetScene(), &Scenes().PersistentScene());
    // Clears what Home's own load wrote, so the counts below start with the second load.
    journal.clear();

    AsyncOperation op = Scenes().LoadSceneAsync("Track");
    int frames = 0;
    for (; frames < 5 && !op.IsDone(); ++frames) {
        runtime.Tick(testing::kFrame);
    }
    ASSERT_TRUE(op.IsDone());
    EXPECT_FALSE(homeRoot);
    // One Update per tick, the switching tick included.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "manager.Update"), frames)
        << "kept running through the load";
    ASSERT_TRUE(managerRef);
    EXPECT_EQ(managerRef->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(Scenes().PersistentScene().Name(), "DontDestroyOnLoad");
    // Order of the switch: the old scene goes first, then the new one wakes.
    const Journal tail(journal.end() - 4, journal.end());
    // No manager entry stands among the last four, so the manager's Update of that tick comes
    // before the switch.
    EXPECT_EQ(tail, (Journal{"Home.OnDisable", "Home.OnDestroy", "Track.Awake", "Track.OnEnable"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "manager.OnDestroy"), 0);
}

TEST_F(SceneManagerTest, UnknownScenesFailClearly) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    AsyncOperation op = Scenes().LoadSceneAsync("Nowhere");
    // No tick has run: an unregistered name gives an operation that is already done and failed.
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    EXPECT_FALSE(Scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' is not registered"));

    // The exception thrown by the builder must end as a failed operation and a log entry, not
    // escape from the tick.
    Scenes().RegisterScene("Broken", [](Scene& scene) {
        scene.CreateObject("Half");
        throw std::runtime_error("track file has no centre line");
    });
    AsyncOperation broken = Scenes().LoadSceneAsync("Broken");
    Scenes().RegisterSteppedScene("BrokenSteps", [](Scene&, SceneLoadProgress& progress) -> Routine {
        return FailAfterAStep(progress);
    });
    // Requested with no tick since the previous load, so three frames have to settle both
    // failures.
    AsyncOperation brokenSteps = Scenes().LoadSceneAsync("BrokenSteps");
    Frames(3);
    EXPECT_TRUE(broken.Failed());
    EXPECT_TRUE(brokenSteps.Failed());
    EXPECT_EQ(brokenSteps.Error(), "no gates");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no centre line"));
    EXPECT_EQ(Scenes().ActiveSceneName(), "");
    EXPECT_FALSE(Scenes().IsLoading());
    // The console switch is static and would carry over to later tests. The checks above are
    // EXPECTs, which don't return early, so a failed one still reaches this line.
    Log::SetConsoleEnabled(true);
}

TEST_F(SceneManagerTest, ARoutineAwaitsTheLoad) {
    RegisterPlain("Track");
    RoutineRunner runner(runtime.Routines());
    std::string activeWhenResumed;
    // Captures nothing: the pointers are parameters and are copied into the coroutine frame, so
    // they stay usable after a wait.
    auto loader = [](SceneManager* scenes, std::string* out) -> Routine {
        // The name is read straight after resuming, so the routine must not wake before the switch
        // has happened.
        co_await scenes->LoadSceneAsync("Track");
        *out = scenes->ActiveSceneName();
    };
    runner.Start(loader(&Scenes(), &activeWhenResumed));
    Frames(4);
    EXPECT_EQ(activeWhenResumed, "Track");
}

}  // namespace
}  // namespace engine
