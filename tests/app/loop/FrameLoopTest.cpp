/*
 * Checks what ends the frame loop and what the host keeps until its end. The loop tests reuse one
 * settings object and one stop flag, so their order matters: the run that sets the flag comes
 * last. The host tests look at the exit status and at the order in which scenes and kept objects
 * are torn down.
 */
#include "app/FrameLoop.h"

#include <gtest/gtest.h>

#include "app/AppHost.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace app {
namespace {

TEST(FrameLoopTest, StopsAtTheFrameLimitTheGameOrAStopRequest) {
    std::atomic<bool> stop{false};
    FrameLoopSettings settings;
    settings.maxFrames = 600;
    int ticks = 0;
    float lastDt = 0;
    FrameLoopStats stats = FrameLoop::Run(
        settings,
        [&](float dt) {
            ++ticks;
            lastDt = dt;
            return true;
        },
        stop);
    EXPECT_EQ(stats.frames, 600);
    EXPECT_EQ(ticks, 600);
    // 600 frames of 1/60 second make 10 seconds; the tolerance allows for rounding.
    EXPECT_NEAR(stats.simSeconds, 10.0, 1e-9);
    EXPECT_FLOAT_EQ(lastDt, 1.0f / 60.0f);

    settings.maxFrames.reset();
    stats = FrameLoop::Run(
        settings, [n = 0](float) mutable { return ++n < 5; }, stop);
    EXPECT_EQ(stats.frames, 5) << "the game asked to quit";

    stats = FrameLoop::Run(
        settings,
        [&stop, n = 0](float) mutable {
            // The flag is raised during the third tick, which returns true, so the loop must
            // notice the flag itself; the frame under way is still counted.
            stop = ++n == 3;  // as the signal handler would
            return true;
        },
        stop);
    EXPECT_EQ(stats.frames, 3);
}

TEST(AppHostTest, QuitKeepsTheFirstStatus) {
    const engine::CommandLine options;
    AppHost host(options, nullptr, 5);
    EXPECT_FALSE(host.QuitRequested());
    host.RequestQuit(3);
    // The later 0 must not turn the failure status 3 into a success.
    host.RequestQuit(0);
    EXPECT_TRUE(host.QuitRequested());
    EXPECT_EQ(host.ExitStatus(), 3);
    EXPECT_EQ(host.Seed(), 5u);
}

// What the game keeps outlives every object of the runtime.
TEST(AppHostTest, KeptObjectsOutliveTheScenes) {
    struct Session {
        explicit Session(bool* flag) : gone(flag) {}
        ~Session() { *gone = true; }
        bool* gone;
    };
    struct User : engine::Component {
        std::shared_ptr<Session> session;
        bool* sessionGoneAtDestroy = nullptr;
        void OnDestroy() override { *sessionGoneAtDestroy = *session->gone; }
    };
    bool gone = false;
    // Starts as true so that the check below also fails if OnDestroy never runs.
    bool goneAtDestroy = true;
    {
        const engine::CommandLine options;
        AppHost host(options, nullptr, 1);
        auto session = std::make_shared<Session>(&gone);
        host.Keep(session);
        auto* user = host.Runtime().Scenes().ActiveScene().CreateObject("U").AddComponent<User>();
        user->session = session;
        user->sessionGoneAtDestroy = &goneAtDestroy;
        // The object outlives scene changes, so it is the host's own teardown that has to destroy
        // it.
        user->GetGameObject().DontDestroyOnLoad();
        // Drops the test's own reference, leaving those of the host and the component. The session
        // can then end only when the host does, at the closing brace.
        session.reset();
        host.Runtime().Tick(1.0f / 60.0f);
    }
    EXPECT_FALSE(goneAtDestroy);
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace app
