/*
 * Checks how the rider's animation side passes on what an animator produces. A small controller
 * with one trigger is ticked frame by frame, and its clip events travel from the receiver to
 * subscribers and to actions wired by event name. Another test ties a behaviour to one state and
 * records its enter and exit callbacks. The last one calls the foot IK helper directly with a rig
 * that records the goals it is given.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/rider/animation/AnimatorBehaviour.h"
#include "game/rider/animation/AnimatorEventActions.h"
#include "game/rider/animation/AnimatorEventReceiver.h"
#include "game/rider/animation/HumanoidIKHelper.h"

namespace game {
namespace {

std::shared_ptr<const engine::AnimationControllerData> LiftChair() {
    // Idle loops until Go is set. Lower runs once for 0.5 s with events at 0.1 s and 0.2 s, so one
    // trigger yields BarDown and then Clank, one time each.
    const char* text = R"({
      "parameters": [{"name": "Go", "kind": "trigger"}],
      "clips": {"Idle": {"duration": 1, "loop": true},
                "Lower": {"duration": 0.5, "loop": false, "events": [{"time": 0.1, "name": "BarDown"},
                                                                     {"time": 0.2, "name": "Clank"}]}},
      "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
                  "states": [{"name": "Idle", "clip": "Idle",
                              "transitions": [{"to": "Lower", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
                             {"name": "Lower", "clip": "Lower"}]}]})";
    auto data = engine::AnimationControllerData::Parse(text, "chair.json");
    EXPECT_TRUE(data.Ok()) << data.Error();
    return std::move(data.Value());
}

struct Chair {
    engine::Runtime runtime;
    // The members are initialised in declaration order and each builds on an earlier one, so
    // runtime has to stay first.
    engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("Chair");
    engine::AnimationController* anim = object.AddComponent<engine::AnimationController>(LiftChair());
    AnimatorEventReceiver* receiver = object.AddComponent<AnimatorEventReceiver>();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Tick(1.0f / 60.0f);
        }
    }
};

TEST(AnimationEventsTest, ReceiverForwardsAndActionsRunByName) {
    Chair chair;
    std::vector<std::string> heard;
    auto sub = chair.receiver->OnAnimatorEvent.Subscribe([&](std::string_view n) { heard.emplace_back(n); });
    int ids = 0;
    auto idSub = chair.receiver->OnAnimatorEventId.Subscribe([&](int id) { ids += id; });
    int barDown = 0;
    auto* actions =
        chair.object.AddComponent<AnimatorEventActions>(std::vector<AnimatorEventActions::EventActions>{
            {"BarDown", {[&] { ++barDown; }, [&] { ++barDown; }}}});

    chair.anim->SetTrigger("Go");
    // 30 frames of 1/60 s make 0.5 s, well past the later event at 0.2 s.
    chair.Run(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"BarDown", "Clank"}));
    EXPECT_EQ(barDown, 2);  // both wired actions, once
    chair.receiver->AnimatorEventId(4);
    EXPECT_EQ(ids, 4);

    actions->SetEnabled(false);  // a disabled component stops listening
    // Calling the receiver directly raises the event without the clip, so a missing count can only
    // come from the disabled actions.
    chair.receiver->AnimatorEvent("BarDown");
    EXPECT_EQ(barDown, 2);
    actions->SetEnabled(true);
    chair.receiver->AnimatorEvent("BarDown");
    // Two more actions on top of the earlier 2; the event raised while disabled is not made up for
    // later.
    EXPECT_EQ(barDown, 4);
}

TEST(AnimationEventsTest, BehaviourReportsItsStateEnterAndExit) {
    Chair chair;
    // Subscribed before the first tick, so that entering the default state is recorded too.
    corvalen::animation::AnimatorBehaviour idle(*chair.anim, "Idle");
    std::vector<std::string> seen;
    auto enter = idle.StateEnter.Subscribe(
        [&](engine::AnimationController& c, const engine::AnimationStateInfo& info, int layer) {
            EXPECT_EQ(&c, chair.anim);
            seen.push_back("enter " + std::string(info.state) + " " + std::to_string(layer));
        });
    auto exit =
        idle.StateExit.Subscribe([&](engine::AnimationController&, const engine::AnimationStateInfo& info,
                                     int) { seen.push_back("exit " + std::string(info.state)); });
    chair.Run(2);
    chair.anim->SetTrigger("Go");
    chair.Run(2);
    // Lower is entered as well but leaves no entry, since the behaviour is bound to Idle.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Idle 0", "exit Idle"}));
}

// Keeps the goals in call order, so a test can check both which feet were set and how many calls
// were made.
struct RecordingRig : IFootIKRig {
    std::vector<std::pair<Foot, FootGoal>> goals;
    void SetFootGoal(Foot foot, const FootGoal& goal) override { goals.emplace_back(foot, goal); }
};

TEST(AnimationEventsTest, FeetReachForTheirBindingsOnly) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    auto* ik = scene.CreateObject("Rider").AddComponent<HumanoidIKHelper>();
    engine::GameObject& binding = scene.CreateObject("RightBinding");
    binding.GetTransform().SetPosition({0.0f, 0.1f, -0.25f});
    // The left foot gets no target, so the helper must skip it and the rig sees a single goal.
    ik->rightFootTarget = &binding.GetTransform();
    RecordingRig rig;
    ik->OnAnimatorIK(rig);
    ASSERT_EQ(rig.goals.size(), 1u);
    EXPECT_EQ(rig.goals[0].first, Foot::right);
    EXPECT_EQ(rig.goals[0].second.position, engine::Vec3(0.0f, 0.1f, -0.25f));
    EXPECT_FLOAT_EQ(rig.goals[0].second.weight, 1.0f);
}

}  // namespace
}  // namespace game
