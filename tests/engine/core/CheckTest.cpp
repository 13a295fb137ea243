#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Check.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// A broken invariant at an entry point that can skip its work: the Release game logs
// where and goes on without it; the sanitizer build stops there.
TEST(Check, AnEntryPointThatCanSkipItsWorkLogsWhereAndSkipsIt) {
    Event<int> event;
#ifdef SPLITSLOPE_SANITIZE
    EXPECT_DEATH(event.Subscribe(std::function<void(int)>{}),
                 "Check failed: an event handler must be callable");
#else
    LogCapture log;
    Subscription none = event.Subscribe(std::function<void(int)>{});
    EXPECT_FALSE(none.Active());
    event.Raise(1);  // nothing to call, nothing thrown
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Check failed: an event handler must be callable"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "engine/core/Event.h:")) << "names where it failed";
#endif
    EXPECT_TRUE(SPLITSLOPE_CHECK(1 + 1 == 2, "arithmetic holds"));
}

// Accessors that hand out a reference have nothing to give back: they stop in every build
// instead of dereferencing nothing.
TEST(CheckDeathTest, ReferencesToNothingStopWithTheReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Part : Component {};
    const struct {
        const char* name;
        std::function<void()> use;
        const char* reason;
    } cases[] = {
        {"empty ref", [] { static_cast<void>(*Ref<Part>{}); },
         "a Ref was dereferenced after its target was destroyed"},
        {"detached component", [] { static_cast<void>(Part{}.GetGameObject()); },
         "a component was used before it was added to an object"},
        {"root past the end",
         [] {
             Runtime runtime;
             static_cast<void>(runtime.Scenes().ActiveScene().GetRoot(0));
         },
         "a root index must be below RootCount()"},
        {"child past the end",
         [] {
             Runtime runtime;
             GameObject& object = runtime.Scenes().ActiveScene().CreateObject("Lone");
             static_cast<void>(object.GetTransform().GetChild(0));
         },
         "a child index must be below ChildCount()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.use(), c.reason);
    }
}

}  // namespace
}  // namespace engine
