/*
 * Ticks a runtime by hand and checks when components get their callbacks as objects are created,
 * activated, disabled and destroyed. Recorder components append entries such as "r.Awake" to the
 * fixture's journal and Counter components count their updates, so a test acts, ticks and then
 * compares. Destroy only marks its target, and the removal comes at the end of the next tick.
 * Tests that provoke log messages switch the global console output off and must switch it on again
 * before they end.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine {
namespace {

using testing::Counter;
using testing::kFrame;
using testing::Recorder;
using Journal = std::vector<std::string>;

// TEST_F derives each test from this class, so protected inheritance is enough for the bodies to
// reach runtime and journal.
class ObjectLifecycleTest : public ::testing::Test, protected testing::RuntimeFixture {};

TEST_F(ObjectLifecycleTest, CallsFollowTheLoopOrder) {
    GameObject& object = Active().CreateObject("Rider");
    object.AddComponent<Recorder>(journal, "r");
    // Both calls happen inside AddComponent, before any tick; Start has to wait for the loop.
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
    journal.clear();

    runtime.Tick(0.02f);  // exactly one fixed step
    EXPECT_EQ(journal, (Journal{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    journal.clear();

    Destroy(object);
    runtime.Tick(0.0f);  // no fixed step; still updated this frame, gone at its end
    EXPECT_EQ(journal, (Journal{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(Active().RootCount(), 0u);
}

TEST_F(ObjectLifecycleTest, ActivationOfAParentReachesTheSubtree) {
    GameObject& parent = Active().CreateObject("Parent");
    GameObject& child = parent.CreateChild("Child");
    child.AddComponent<Recorder>(journal, "c");
    // Only the parent's own flag changes. The child keeps its own flag but counts as inactive
    // through the hierarchy, so its component is disabled.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable"}));
    journal.clear();

    Frames(2);
    EXPECT_TRUE(journal.empty()) << "inactive components are not called";

    // A component added while inactive wakes only at the first activation.
    child.AddComponent<Recorder>(journal, "late");
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    // Awake comes once in a component's life: c had it before and is only enabled again, while
    // late gets both calls now.
    EXPECT_EQ(journal, (Journal{"c.OnEnable", "late.Awake", "late.OnEnable"}));
    journal.clear();
    runtime.Tick(0.0f);
    // The loop finishes one phase for all components before the next, so late.Start comes before
    // c.Update.
    EXPECT_EQ(journal, (Journal{"c.Start", "late.Start", "c.Update", "late.Update", "c.LateUpdate",
                                "late.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, DisabledComponentSkipsTicksButKeepsItsObject) {
    GameObject& object = Active().CreateObject("O");
    auto* counter = object.AddComponent<Counter>();
    Frames(1);
    counter->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(counter->updates, 1);
    EXPECT_FALSE(counter->IsActiveAndEnabled());
    counter->SetEnabled(true);
    Frames(2);
    // One update before the disabling, none in the three frames after it and two once enabled
    // again.
    EXPECT_EQ(counter->updates, 3);
}

TEST_F(ObjectLifecycleTest, DestroyedTargetsReadEmptyOnlyAfterTheFrame) {
    GameObject& object = Active().CreateObject("Box");
    GameObject& child = object.CreateChild("Lid");
    auto* counter = child.AddComponent<Counter>();
    // The references are taken while everything is alive, to see each of them turn empty later
    // without touching freed memory.
    Ref<GameObject> objectRef = object;
    Ref<GameObject> childRef = child;
    Ref<Counter> counterRef = counter;
    Ref<Transform> transformRef = child.GetTransform();

    Destroy(object);
    Destroy(object);  // twice is harmless
    EXPECT_EQ(objectRef.Get(), &object) << "usable until the end of the frame";
    EXPECT_FALSE(objectRef.IsAlive());
    // Destroy marks only the object it is given; the child goes along when the parent is removed
    // at the end of the frame.
    EXPECT_TRUE(childRef.IsAlive());
    runtime.Tick(kFrame);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(counterRef);
    EXPECT_FALSE(transformRef);
    EXPECT_TRUE(objectRef == nullptr);
    Ref<GameObject> copy = objectRef;
    EXPECT_EQ(copy.Get(), nullptr);
}

TEST_F(ObjectLifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = Active().CreateObject("O");
    auto* recorder = object.AddComponent<Recorder>(journal, "r");
    auto* counter = object.AddComponent<Counter>();
    Destroy(recorder);
    runtime.Tick(kFrame);
    EXPECT_EQ(object.ComponentCount(), 1u);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object.GetComponent<Counter>(), counter);
    EXPECT_EQ(journal.back(), "r.OnDestroy");
}

// Components destroy others (and themselves) and create new ones while the loop
// walks its lists; nothing destroyed is called after its frame, nothing crashes.
TEST_F(ObjectLifecycleTest, DestroyAndCreateWhileTheLoopIterates) {
    GameObject& killer = Active().CreateObject("Killer");  // first in the update list
    auto* recorder = killer.AddComponent<Recorder>(journal, "k");
    // Raw pointers: those at even indexes dangle after the first tick, so the final loop reads
    // only the odd ones.
    std::vector<Counter*> counters;
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 20; ++i) {
        GameObject& o = Active().CreateObject(testing::Numbered("C", i));
        counters.push_back(o.AddComponent<Counter>());
        objects.emplace_back(o);
    }
    int spawned = 0;
    recorder->onUpdate = [&] {
        for (size_t i = 0; i < objects.size(); i += 2) {
            Destroy(objects[i].Get());  // still updated this frame, gone at its end
        }
        counters[1]->SetEnabled(false);  // not called again, even later in this pass
        // The killer goes at the end of this frame too, so this callback runs once and spawned
        // ends at 1.
        Destroy(&killer);
        GameObject& fresh = Active().CreateObject(testing::Numbered("Fresh", spawned++));
        fresh.AddComponent<Counter>();
    };
    // recorder itself may not be used after the tick, as its object is destroyed; the reference
    // can still be asked.
    Ref<Recorder> recorderRef = recorder;
    runtime.Tick(kFrame);
    EXPECT_FALSE(recorderRef);
    runtime.Tick(kFrame);
    for (size_t i = 0; i < objects.size(); ++i) {
        if (i % 2 == 0) {
            EXPECT_FALSE(objects[i]) << i;
        } else {
            // The surviving counters are updated in both ticks. Number 1 was disabled before its
            // turn in the first, so it stays at 0.
            EXPECT_EQ(counters[i]->updates, i == 1 ? 0 : 2) << i;
        }
    }
    EXPECT_EQ(spawned, 1);
    ASSERT_NE(Active().Find("Fresh0"), nullptr);
    EXPECT_EQ(Active().Find("Fresh0")->GetComponent<Counter>()->updates, 1) << "first called the next frame";
}

TEST_F(ObjectLifecycleTest, OnDestroyMayDestroyMore) {
    // Each link destroys the next object from its own OnDestroy, that is, while the removal at the
    // end of the frame is already under way.
    struct Chain : Component {
        Ref<GameObject> next;
        void OnDestroy() override { Destroy(next.Get()); }
    };
    GameObject& a = Active().CreateObject("A");
    GameObject& b = Active().CreateObject("B");
    GameObject& c = Active().CreateObject("C");
    a.AddComponent<Chain>()->next = b;
    b.AddComponent<Chain>()->next = c;
    Ref<GameObject> cRef = c;
    Destroy(a);
    // One tick must take all three: A's removal marks B and B's marks C, so the removal has to go
    // on until nothing new is marked.
    runtime.Tick(kFrame);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(Active().RootCount(), 0u);
}

TEST_F(ObjectLifecycleTest, DeactivationStopsRoutinesAndStartNeedsActivity) {
    struct Waiter : Component {
        int steps = 0;
        // Never ends by itself, so steps stops growing only when something else stops the routine.
        Routine Run() {
            for (;;) {
                ++steps;
                co_await NextFrame();
            }
        }
    };
    GameObject& object = Active().CreateObject("O");
    auto* waiter = object.AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Run());
    Frames(2);
    // Starting runs the routine up to its first wait, which gives 1, and two frames add 2.
    EXPECT_EQ(waiter->steps, 3);
    waiter->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(waiter->steps, 4) << "disabling the component alone keeps its routines";
    // Unlike disabling the component, deactivating the object ends its routines for good, hence
    // the running count of 0.
    object.SetActive(false);
    Frames(2);
    EXPECT_EQ(waiter->steps, 4);
    EXPECT_EQ(runtime.Routines().RunningCount(waiter), 0u);

    LogCapture log;
    Log::SetConsoleEnabled(false);
    // A refused start returns an empty handle and leaves a warning.
    EXPECT_EQ(waiter->StartRoutine(waiter->Run()), RoutineHandle{});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
    Log::SetConsoleEnabled(true);
}

TEST_F(ObjectLifecycleTest, NamesTagsLayersAndLookups) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    GameObject& root = Active().CreateObject("Track");
    GameObject& gate = root.CreateChild("Gates").CreateChild("Gate1");
    gate.SetTag("Player");
    EXPECT_TRUE(gate.CompareTag("Player"));
    // A search from the scene begins with the root's name, while one from an object leaves out
    // that object's own name.
    EXPECT_EQ(Active().Find("Track/Gates/Gate1"), &gate);
    EXPECT_EQ(root.Find("Gates/Gate1"), &gate);
    EXPECT_EQ(Active().Find("Track/Nope"), nullptr);
    EXPECT_EQ(Active().Find(""), nullptr);

    root.SetLayerRecursively(7);
    EXPECT_EQ(gate.Layer(), 7);
    // Layers run from 0 to 31, one bit each in a mask. A number outside that range logs an error
    // and leaves the old layer in place.
    gate.SetLayer(32);
    gate.SetLayer(-1);
    EXPECT_EQ(gate.Layer(), 7);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    ASSERT_TRUE(Layers::SetName(9, "Ramp"));
    EXPECT_EQ(Layers::NameToLayer("Ramp"), 9);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::Name(0), "Default");
    // Unknown names add no bit, so the mask is 1 + 512 = 513.
    EXPECT_EQ(Layers::Mask({"Default", "Ramp", "Nope"}), (1u << 0) | (1u << 9));
    EXPECT_FALSE(Layers::SetName(40, "x"));
    // Layer names are global, so they are put back here for the tests that run later.
    Layers::ResetNames();
    EXPECT_EQ(Layers::NameToLayer("Ramp"), -1);

    auto* counter = gate.AddComponent<Counter>();
    EXPECT_EQ(root.GetComponentInChildren<Counter>(), counter);
    // The search toward the parents begins at the object itself.
    EXPECT_EQ(gate.GetComponentInParent<Counter>(), counter);
    EXPECT_EQ(Active().FindComponents<Counter>().size(), 1u);
    root.SetActive(false);
    // Inactive objects are skipped unless the caller passes true.
    EXPECT_EQ(root.GetComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Counter>(true), counter);
    Log::SetConsoleEnabled(true);
}

TEST_F(ObjectLifecycleTest, ComponentsStartBeforeTheirFirstTick) {
    // Added during Update: no LateUpdate that frame, Start then Update the next.
    GameObject& spawner = Active().CreateObject("Spawner");
    auto* recorder = spawner.AddComponent<Recorder>(journal, "s");
    bool spawned = false;
    recorder->onUpdate = [&] {
        // Spawns once only; otherwise the second tick would add another component and more journal
        // entries.
        if (!spawned) {
            spawned = true;
            Active().CreateObject("New").AddComponent<Recorder>(journal, "n");
        }
    };
    runtime.Tick(0.0f);
    runtime.Tick(0.02f);
    // The first tick has no fixed step. n wakes in the middle of s.Update, hence before
    // s.LateUpdate, and is started at the head of the second tick, ahead of the fixed step.
    const Journal expected{"s.Awake",    "s.OnEnable",   "s.Start",      "s.Update",      "n.Awake",
                           "n.OnEnable", "s.LateUpdate", "n.Start",      "s.FixedUpdate", "n.FixedUpdate",
                           "s.Update",   "n.Update",     "s.LateUpdate", "n.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(ObjectLifecycleTest, TickFlagsFollowTheOverrides) {
    struct OnlyLate : Component {
        // The empty body still counts: the flags depend on which methods are overridden, not on
        // what they do.
        void LateUpdate(float) override {}
    };
    EXPECT_EQ(Component::TickFlagsOf<Counter>(), kTickUpdate);
    EXPECT_EQ(Component::TickFlagsOf<OnlyLate>(), kTickLateUpdate);
    EXPECT_EQ(Component::TickFlagsOf<Recorder>(), kTickAll);
    Active().CreateObject("O").AddComponent<OnlyLate>();
    // A component is entered only in the lists its flags ask for, so the loop spends no calls on
    // empty methods.
    EXPECT_EQ(runtime.UpdateList().Size(), 0u);
    EXPECT_EQ(runtime.LateUpdateList().Size(), 1u);
}

TEST_F(ObjectLifecycleTest, AMissingComponentIsAnErrorNotACrash) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    GameObject& object = Active().CreateObject("O");
    object.AddComponent(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing component"));
    // The frame shows that the rejected component left nothing behind that the loop would trip
    // over.
    Frames(1);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// OnDestroy at shutdown may still reach the scenes and make objects (a spark on
// destruction); nothing made then comes alive, nothing crashes.
TEST(RuntimeShutdownTest, CallbacksDuringShutdownStillReachTheScenes) {
    struct Sparker : Component {
        int* destroyed = nullptr;
        // Runs while the runtime is being torn down, so the global runtime and both scenes must
        // still be reachable.
        void OnDestroy() override {
            ++*destroyed;
            // The spark shares the counter, so a spark that came alive and was destroyed in turn
            // would push the count above 2.
            GetRuntime().Scenes().ActiveScene().CreateObject("Spark").AddComponent<Sparker>()->destroyed =
                destroyed;
            GetRuntime().Scenes().PersistentScene().CreateObject("Spark2");
            StartRoutine(Routine());
        }
    };
    // Lives outside the block because OnDestroy writes to it while the runtime is destroyed.
    int destroyed = 0;
    {
        Runtime runtime;
        runtime.Scenes().ActiveScene().CreateObject("A").AddComponent<Sparker>()->destroyed = &destroyed;
        GameObject& keeper = runtime.Scenes().ActiveScene().CreateObject("Keeper");
        keeper.AddComponent<Sparker>()->destroyed = &destroyed;
        keeper.DontDestroyOnLoad();
        runtime.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace engine
