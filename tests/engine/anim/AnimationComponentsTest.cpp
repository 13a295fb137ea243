/*
 * Follows animation files from a data folder, through a template, to components on game objects.
 * Component parsing finds its files through the process-wide main data folder, so the test
 * installs a temporary one before parsing and puts the previous one back at the end. Two instances
 * of one template then show that the loaded data is shared, and a bad controller shows how errors
 * are passed up.
 */
#include "engine/anim/AnimationComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Timeline.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/assets/TempDataFolder.h"

namespace engine {
namespace {

TEST(AnimationComponents, TemplatesLoadTheirControllersAndTimelinesOnce) {
    testing::TempDataFolder folder;
    folder.Write("Animation/lift.json", R"({"parameters": [{"name": "Start", "kind": "trigger"}],
        "layers": [{"name": "Base", "defaultState": "Wait", "states": [{"name": "Wait"}]}]})");
    folder.Write("Timelines/intro.json", R"({"duration": 2, "markers": [{"time": 1, "name": "introEnd"}]})");
    // Has a layer with no states and no defaultState. The second of these is the field the error
    // must name.
    folder.Write("Animation/broken.json", R"({"layers": [{"name": "Base", "states": []}]})");
    DataFolder data = folder.Open();
    // Remembered because the folder set below is a local object, and the global pointer must not
    // outlive it.
    const DataFolder* previous = DataFolder::Main();
    DataFolder::SetMain(&data);
    ComponentRegistry registry;
    RegisterAnimationComponents(registry);

    auto lift = Template::Parse(R"({"name": "Lift", "components": [
        {"type": "AnimationController", "controller": "Animation/lift.json"},
        {"type": "Timeline", "timeline": "Timelines/intro.json"}]})",
                                "data/Templates/lift.json", {registry});
    ASSERT_TRUE(lift) << lift.Error();
    Runtime runtime;
    GameObject& a = lift->Instantiate(runtime.Scenes().ActiveScene());
    GameObject& b = lift->Instantiate(runtime.Scenes().ActiveScene());
    auto* anim = a.GetComponent<AnimationController>();
    ASSERT_NE(anim, nullptr);
    // Compares pointers, not contents: both instances must refer to the one controller loaded at
    // parse time.
    EXPECT_EQ(anim->Data(), b.GetComponent<AnimationController>()->Data());
    anim->Step(0.0f);
    EXPECT_EQ(anim->CurrentState(), "Wait");
    EXPECT_FLOAT_EQ(a.GetComponent<Timeline>()->Duration(), 2.0f);

    auto broken = Template::Parse(R"({"name": "Lift", "components": [
        {"type": "AnimationController", "controller": "Animation/broken.json"}]})",
                                  "data/Templates/lift.json", {registry});
    // The message reads from the outside in: the template and its component field, then the
    // controller file and the field within it. A reader can follow it from the template to the
    // faulty entry.
    EXPECT_THAT(broken.Error(),
                ::testing::HasSubstr("data/Templates/lift.json: field 'components[0].controller': "
                                     "data/Animation/broken.json: field 'layers[0].defaultState'"));
    DataFolder::SetMain(previous);
}

}  // namespace
}  // namespace engine
