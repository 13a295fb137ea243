/*
 * Runs coroutines through a RoutineRunner and checks in which frame, and in which phase of it,
 * they resume. Start runs a routine at once up to its first unfinished wait, and later ticks carry
 * it on. Routines report through the shared journal or through counters passed by pointer. The
 * lambdas take their data as parameters because these are kept in the coroutine's frame, while
 * captures stay in the lambda object, which has to outlive the routine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine {
namespace {

using testing::kFrame;

class RoutineTest : public ::testing::Test, public testing::RuntimeFixture {
  public:
    // The runtime sits in a base class, so it is built before this member and destroyed after it.
    RoutineRunner runner{runtime.Routines()};

    Routine Note(std::string text) {
        journal.push_back(text);
        co_return;
    }
    // The label is taken by value: the caller's temporary string is gone by the time the wait is
    // over.
    Routine WaitGame(double seconds, std::string label) {
        co_await WaitForSeconds(seconds);
        journal.push_back(label);
    }
    Routine WaitReal(double seconds, std::string label) {
        co_await WaitForSecondsRealtime(seconds);
        journal.push_back(label);
    }
};

TEST_F(RoutineTest, PauseStopsGameWaitsButNotRealWaits) {
    runner.Start(WaitGame(0.5, "game"));
    runner.Start(WaitReal(0.5, "real"));
    runtime.GetClock().SetTimeScale(0.0f);
    Frames(60);  // one second of real time, no game time
    EXPECT_EQ(journal, std::vector<std::string>{"real"});
    EXPECT_DOUBLE_EQ(runtime.GetClock().Time(), 0.0);
    EXPECT_EQ(runtime.GetClock().FixedStepCount(), 0u);

    runtime.GetClock().SetTimeScale(1.0f);
    // 29 frames are about 0.483 seconds of game time, just short of 0.5; two more pass it with
    // room for rounding.
    Frames(29);
    EXPECT_EQ(journal.size(), 1u);
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, TimersResumeInTheFrameTheTimeIsReachedNeverTheSame) {
    runner.Start(WaitGame(0.0, "zero"));
    // Comparisons with NaN are false, so a plain test for the due time would never succeed; such a
    // wait must end like one of zero seconds.
    runner.Start(WaitGame(std::nan(""), "nan"));
    runner.Start(WaitReal(-1.0, "negative"));
    EXPECT_TRUE(journal.empty()) << "a wait never finishes in the frame it began";
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"zero", "nan", "negative"}));
    journal.clear();
    runner.Start(WaitGame(0.1, "tenth"));
    Frames(5);
    EXPECT_TRUE(journal.empty());
    Frames(1);  // 6/60 s = 0.1 s
    EXPECT_EQ(journal, std::vector<std::string>{"tenth"});
}

TEST_F(RoutineTest, OwnerDestructionStopsItsRoutinesAndFreesTheirFrames) {
    struct Owned : Component {
        std::shared_ptr<int> token = std::make_shared<int>(0);
        // held is copied into the coroutine's frame, so the integer lives as long as a frame does.
        Routine Loop(std::shared_ptr<int> held) {
            for (;;) {
                ++*held;
                co_await NextFrame();
            }
        }
    };
    GameObject& object = Active().CreateObject("O");
    auto* owned = object.AddComponent<Owned>();
    std::weak_ptr<int> watch = owned->token;
    owned->StartRoutine(owned->Loop(owned->token));
    owned->StartRoutine(owned->Loop(owned->token));
    // Leaves the two coroutine frames as the only owners, so the weak pointer expires exactly when
    // both are gone.
    owned->token.reset();
    Frames(3);
    // Two routines count once at the start and once in each of three frames: 2 * 4 = 8.
    EXPECT_EQ(*watch.lock(), 8);
    EXPECT_EQ(runtime.Routines().RunningCount(owned), 2u);
    Destroy(object);
    Frames(1);
    EXPECT_TRUE(watch.expired()) << "both frames were destroyed with their owner";
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItWaitsFor) {
    bool childEnded = false;
    bool parentEnded = false;
    auto child = [](bool* ended) -> Routine {
        co_await WaitForSeconds(10.0);
        *ended = true;
    };
    // The captured child stays valid because this lambda object lives until the test ends.
    auto parent = [child](bool* childFlag, bool* ended) -> Routine {
        co_await child(childFlag);
        *ended = true;
    };
    RoutineHandle handle = runner.Start(parent(&childEnded, &parentEnded));
    // The parent and the child it waits for count as one routine each.
    EXPECT_EQ(runner.RunningCount(), 2u);
    Frames(2);
    runner.Stop(handle);
    EXPECT_EQ(runner.RunningCount(), 0u);
    // 700 frames are over 11 seconds, longer than the child's wait of 10, so a child left running
    // would have set its flag.
    Frames(700);
    EXPECT_FALSE(childEnded);
    EXPECT_FALSE(parentEnded);
}

TEST_F(RoutineTest, ChildRoutinesAndWaitingForAnotherRoutine) {
    auto sequence = [](RoutineTest* t) -> Routine {
        co_await t->WaitGame(0.05, "child");
        t->journal.push_back("after child");
        co_await t->Note("instant");  // ends at once: no wait
        t->journal.push_back("after instant");
    };
    RoutineHandle seq = runner.Start(sequence(this));
    auto watcher = [](RoutineTest* t, RoutineHandle target) -> Routine {
        co_await WaitForRoutine(target);
        t->journal.push_back("watcher");
    };
    runner.Start(watcher(this, seq));
    // The child's 0.05 seconds take three frames; the fourth is a margin.
    Frames(4);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child", "after child", "instant", "after instant", "watcher"}));
    EXPECT_FALSE(runner.IsRunning(seq));

    journal.clear();
    runner.Start(watcher(this, seq));  // already ended: goes straight on
    EXPECT_EQ(journal, std::vector<std::string>{"watcher"});
}

TEST_F(RoutineTest, FixedStepEndOfFrameAndConditionWaits) {
    struct Probe : Component {
        std::vector<std::string>* journal = nullptr;
        void FixedUpdate(float) override { journal->push_back("FixedUpdate"); }
        void Update(float) override { journal->push_back("Update"); }
        void LateUpdate(float) override { journal->push_back("LateUpdate"); }
    };
    auto* probe = Active().CreateObject("P").AddComponent<Probe>();
    // Must be set before the first tick, since the callbacks use the pointer unchecked.
    probe->journal = &journal;
    // Gets Start and a first update out of the way, so the journals below hold only the ticks
    // under test.
    Frames(1, 0.0f);  // Start
    journal.clear();

    auto fixed = [](std::vector<std::string>* j) -> Routine {
        co_await NextFixedStep();
        j->push_back("fixed");
    };
    auto end = [](std::vector<std::string>* j) -> Routine {
        co_await EndOfFrame();
        j->push_back("end");
    };
    bool ready = false;
    auto condition = [](std::vector<std::string>* j, const bool* flag) -> Routine {
        // The condition is still false in the first tick. Once true, it is noticed between Update
        // and LateUpdate.
        co_await WaitUntil([flag] { return *flag; });
        j->push_back("condition");
    };
    runner.Start(fixed(&journal));
    runner.Start(end(&journal));
    runner.Start(condition(&journal, &ready));
    runtime.Tick(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "fixed", "Update", "LateUpdate", "end"}));
    journal.clear();
    ready = true;
    runtime.Tick(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "condition", "LateUpdate"}));
}

TEST_F(RoutineTest, AwaitsAnAsyncOperation) {
    AsyncOperation op;
    auto waiter = [](std::vector<std::string>* j, AsyncOperation o) -> Routine {
        co_await o;
        j->push_back(o.Failed() ? "failed" : "done");
    };
    runner.Start(waiter(&journal, op));
    Frames(3);
    EXPECT_TRUE(journal.empty());
    // The routine holds a copy of op, so this works only because copies share their state.
    op.Complete();
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
    journal.clear();
    runner.Start(waiter(&journal, AsyncOperation::MakeFailed("no")));
    EXPECT_EQ(journal, std::vector<std::string>{"failed"}) << "a finished operation does not wait";
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrItsOwner) {
    auto selfStop = [](RoutineRunner* r, RoutineHandle* self, int* steps) -> Routine {
        for (;;) {
            if (++*steps == 3) {
                // The routine is still executing here: it runs on to the next wait and is then
                // never resumed, which leaves steps at 3.
                r->Stop(*self);
            }
            co_await NextFrame();
        }
    };
    int steps = 0;
    RoutineHandle handle;
    // The first step runs inside Start, before handle is assigned. The pointer is read only in the
    // third step, two frames later.
    handle = runner.Start(selfStop(&runner, &handle, &steps));
    Frames(10);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(runner.RunningCount(), 0u);

    int others = 0;
    auto stopAll = [](RoutineRunner* r, int* count) -> Routine {
        co_await NextFrame();
        ++*count;
        // Whichever routine resumes first stops both, so the other never counts and the total is
        // 1.
        r->StopAll();
        co_await NextFrame();
        ++*count;  // never reached
    };
    runner.Start(stopAll(&runner, &others));
    runner.Start(stopAll(&runner, &others));
    Frames(5);
    EXPECT_EQ(others, 1);
}

TEST_F(RoutineTest, ExceptionsEndOnlyTheirRoutine) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    auto thrower = []() -> Routine {
        // Waits a frame first, so that the exception comes up during a tick and not inside Start.
        co_await NextFrame();
        throw std::runtime_error("bad data");
    };
    runner.Start(thrower());
    // Shares the runner with the thrower and must still finish after the exception.
    runner.Start(WaitGame(0.05, "other"));
    Frames(4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad data"));
    EXPECT_EQ(journal, std::vector<std::string>{"other"});
    EXPECT_EQ(runner.RunningCount(), 0u);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
