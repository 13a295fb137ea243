/*
 * Exercises the animation state machine by stepping time by hand and looking at the state, the
 * blended pose and the events raised. Most tests share one controller description with two layers,
 * whose clips give values that show where a pose came from. Parameters set between steps take
 * effect in the next Step, which takes transitions, moves time on, raises clip events and updates
 * the pose. The remaining tests cover parse errors and the event-crossing logic on its own.
 */
#include "engine/anim/AnimationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::HasSubstr;

// The three clips drive Body.lean with values that are easy to tell apart: Ride rises from 0 to 1
// with time, Jump holds 10 and Goofy holds -4. The Goofy layer starts at weight 0, so it adds
// nothing until a test raises it. Pose has no clip at all.
constexpr const char* kRider = R"({
  "parameters": [
    {"name": "Jump", "kind": "trigger"},
    {"name": "IsGrounded", "kind": "flag", "default": true},
    {"name": "AirPose", "kind": "integer"},
    {"name": "Speed", "kind": "number"}],
  "clips": {
    "Ride": {"duration": 1, "loop": true,
             "tracks": [{"channel": "Body.lean", "kind": "number",
                         "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}],
             "events": [{"time": 0, "name": "Push"}, {"time": 0.5, "name": "HitGroundSound"}]},
    "Jump": {"duration": 0.5,
             "tracks": [{"channel": "Body.lean", "kind": "number", "keys": [{"time": 0, "value": 10}]}],
             "events": [{"time": 0.5, "name": "JumpSound"}]},
    "Goofy": {"duration": 1, "loop": true,
              "tracks": [{"channel": "Body.lean", "kind": "number", "keys": [{"time": 0, "value": -4}]},
                         {"channel": "Board.turn", "kind": "rotation", "keys": [{"time": 0, "value": [0, 180, 0]}]}]}
  },
  "layers": [
    {"name": "Base", "defaultState": "Ride",
     "states": [
       {"name": "Ride", "clip": "Ride",
        "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "if"}]}]},
       {"name": "Jump", "clip": "Jump",
        "transitions": [{"to": "Ride", "exitTime": 1, "duration": 0.2,
                         "conditions": [{"parameter": "IsGrounded", "mode": "if"}]}]},
       {"name": "Pose",
        "transitions": [{"to": "Ride", "conditions": [{"parameter": "AirPose", "mode": "equals", "value": 0}]}]}],
     "anyState": [{"to": "Pose", "conditions": [{"parameter": "AirPose", "mode": "greater", "value": 0}]}]},
    {"name": "Goofy", "weight": 0, "defaultState": "Goofy", "states": [{"name": "Goofy", "clip": "Goofy"}]}
  ]
})";

class AnimationControllerTest : public ::testing::Test {
  protected:
    AnimationControllerTest() {
        auto loaded = AnimationControllerData::Parse(kRider, "data/Animation/rider.json");
        EXPECT_TRUE(loaded) << loaded.Error();
        data = *loaded;
        anim.SetData(data);
        _events = anim.OnEvent.Subscribe([this](std::string_view name) { ++fired[std::string(name)]; });
    }
    void Run(const std::vector<float>& steps) {
        for (float dt : steps) {
            anim.Step(dt);
        }
    }

    std::shared_ptr<const AnimationControllerData> data;
    AnimationController anim;
    // Reading a name through operator[] adds it with a count of 0, so a check for an empty map
    // must come before such reads.
    std::map<std::string, int> fired;

  private:
    // Declared last and so destroyed first, while the controller and the map its handler writes to
    // still exist.
    Subscription _events;
};

TEST_F(AnimationControllerTest, ClipEventsFireOncePerCrossingHoweverTimeIsCut) {
    // 3.25 s of the looping ride clip: "Push" at 0, 1, 2, 3 and "HitGroundSound" at 0.5, 1.5, 2.5.
    const std::vector<std::vector<float>> cuts = {
        {3.25f},
        std::vector<float>(13, 0.25f),
        {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f},
        {0.0f, 0.999f, 0.001f, 2.0f, 0.25f},
    };
    // All four cuts add up to 3.25 s: a single step across three loop ends, thirteen quarters,
    // steps that land exactly on events, and a zero step followed by a stop just short of 1.0. An
    // event on a step boundary must be neither missed nor raised twice.
    for (const auto& cut : cuts) {
        // Setting the same data again rewinds the controller, so "Push" at time 0 fires anew and
        // brings the count to 4.
        anim.SetData(data);  // from the start
        fired.clear();
        Run(cut);
        EXPECT_EQ(fired["Push"], 4) << "steps: " << cut.size();
        EXPECT_EQ(fired["HitGroundSound"], 3) << "steps: " << cut.size();
    }
}

TEST_F(AnimationControllerTest, TriggersAreConsumedByTheTransitionThatUsesThem) {
    std::vector<std::string> journal;
    Subscription enter = anim.OnEnterState("Jump", [&](const AnimationStateInfo& info) {
        journal.push_back("enter " + std::string(info.state));
    });
    Subscription exit = anim.OnExitState("Jump", [&](const AnimationStateInfo& info) {
        journal.push_back("exit " + std::string(info.state));
    });

    anim.Step(0.1f);
    EXPECT_EQ(anim.CurrentState(), "Ride");
    anim.SetTrigger("Jump");
    anim.Step(0.1f);
    EXPECT_EQ(anim.CurrentState(), "Jump");
    // The transition has used the trigger up. If it stayed set, a later return to Ride would jump
    // again unasked.
    EXPECT_FALSE(anim.Flag("Jump"));

    // Set again while jumping: kept until a transition uses it.
    anim.SetTrigger("Jump");
    // Jump lasts 0.5 s, so this step gets to normalized time 0.5, short of the exit time of 1. The
    // next one reaches it, and IsGrounded is true by default.
    anim.Step(0.25f);
    EXPECT_EQ(anim.CurrentState(), "Jump");
    anim.Step(0.25f);  // exit time reached, grounded: fades back to Ride
    EXPECT_EQ(fired["JumpSound"], 1);
    // During a fade the current state is already the target, although the pose still mixes in
    // Jump.
    EXPECT_EQ(anim.CurrentState(), "Ride");
    EXPECT_TRUE(anim.IsInTransition());
    // The fade in progress doesn't take the Jump transition out of Ride, so the trigger has to
    // survive it.
    EXPECT_TRUE(anim.Flag("Jump"));
    anim.Step(0.2f);  // fade done; the kept trigger jumps again
    EXPECT_FALSE(anim.IsInTransition());
    EXPECT_EQ(anim.CurrentState(), "Jump");
    EXPECT_FALSE(anim.Flag("Jump"));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Jump", "exit Jump", "enter Jump"}));
}

TEST_F(AnimationControllerTest, AnyStateTransitionsAndIntegerConditions) {
    anim.Step(0.1f);
    anim.SetInteger("AirPose", 3);
    // 3 is greater than 0, so the any-state rule applies even though Ride has no transition to
    // Pose of its own.
    anim.Step(0.1f);
    EXPECT_EQ(anim.CurrentState(), "Pose");
    anim.Step(0.1f);  // the any-state transition does not restart its own target
    EXPECT_EQ(anim.CurrentState(), "Pose");
    // Time counts on even in a state without a clip. A value above 0 shows that Pose was not
    // entered afresh.
    EXPECT_GT(anim.NormalizedTime(), 0.0f);
    // At 0 the "greater" rule no longer holds and Pose's own "equals 0" transition does. It has no
    // exit time, so the next step takes it.
    anim.SetInteger("AirPose", 0);
    anim.Step(0.1f);
    EXPECT_EQ(anim.CurrentState(), "Ride");
}

TEST_F(AnimationControllerTest, LayersAndCrossFadesBlendThePose) {
    anim.Step(0.5f);
    EXPECT_NEAR(anim.Pose().Number("Body.lean"), 0.5f, 1e-5f);
    EXPECT_NEAR(glm::angle(anim.Pose().Rotation("Board.turn")), 0.0f, 1e-5f);  // goofy layer weighs 0

    anim.SetLayerWeight(1, 0.5f);
    // A zero step rebuilds the pose with the new weight and leaves the clip times alone, so Ride
    // still gives 0.5.
    anim.Step(0.0f);
    // Half of each layer: (0.5 - 4) / 2 = -1.75. The board turns half of Goofy's 180 degrees,
    // which gives 90.
    EXPECT_NEAR(anim.Pose().Number("Body.lean"), (0.5f + -4.0f) / 2, 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::angle(anim.Pose().Rotation("Board.turn"))), 90.0f, 1e-3f);
    EXPECT_EQ(anim.Pose().Number("No.such"), 0.0f);
    // Takes Goofy out again, so the fade below mixes Ride and Jump alone.
    anim.SetLayerWeight(1, 0.0f);

    anim.SetTrigger("Jump");
    // A zero step is enough to take a transition, so Jump starts at its time 0 and the following
    // 0.5 s brings it exactly to its end.
    anim.Step(0.0f);  // Ride at 0.5 -> Jump
    anim.Step(0.5f);  // Jump at its end -> fade back to Ride over 0.2 s
    anim.Step(0.1f);  // halfway: Jump (10) and Ride at time 0.1
    // Ride starts over when the fade begins and gives 0.1 after 0.1 s. Halfway through the 0.2 s
    // fade the result is (10 + 0.1) / 2 = 5.05.
    EXPECT_NEAR(anim.Pose().Number("Body.lean"), (10.0f + 0.1f) / 2, 1e-4f);
}

TEST_F(AnimationControllerTest, ALayerWithoutWeightRaisesNoEventsAndUnknownNamesAreHarmless) {
    anim.SetFlag("NoSuchFlag", true);
    // IsGrounded was declared as a flag, so setting it as a number must leave it true.
    anim.SetNumber("IsGrounded", 2.0f);  // wrong kind
    EXPECT_TRUE(anim.Flag("IsGrounded"));
    // There are two layers, so index 7 is out of range and must be ignored.
    anim.SetLayerWeight(7, 1.0f);
    anim.SetLayerWeight(0, 0.0f);
    // Passes "Push" at 0 and "HitGroundSound" at 0.5 in silence, but the layer's clock still moves
    // on to 0.6.
    Run({0.6f});
    EXPECT_TRUE(fired.empty());
    anim.SetLayerWeight(0, 1.0f);
    // Goes from 0.6 to 1.2. The events passed while the weight was 0 are not made up for, so
    // "Push" counts once and not twice.
    Run({0.6f});
    EXPECT_EQ(fired["Push"], 1);  // the crossing at 1.0 s, once
}

TEST(AnimationControllerData, BadFilesNameTheFieldAndTheProblem) {
    struct Case {
        const char* layers;
        const char* message;
    };
    // Each entry gives only the layers array. The parameters and clips around it are the same for
    // all cases and are added in the loop.
    const Case cases[] = {
        {R"([{"name": "L", "defaultState": "A", "states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}])",
         "field 'layers[0].states[0].transitions[0].to': no state \"B\" in layer \"L\""},
        {R"([{"name": "L", "defaultState": "A", "states": [{"name": "A", "clip": "Spin"}]}])",
         "field 'layers[0].states[0].clip': no clip \"Spin\""},
        {R"([{"name": "L", "defaultState": "Z", "states": [{"name": "A"}]}])",
         "field 'layers[0].defaultState': no state \"Z\""},
        {R"([{"name": "L", "defaultState": "A", "states": [{"name": "A"}],
              "anyState": [{"to": "A", "conditions": [{"parameter": "Fly", "mode": "if"}]}]}])",
         "field 'layers[0].anyState[0].conditions[0].parameter': no parameter \"Fly\""},
        {R"([{"name": "L", "defaultState": "A", "states": [{"name": "A"}],
              "anyState": [{"to": "A", "conditions": [{"parameter": "Speed", "mode": "equals", "value": 1}]}]}])",
         "field 'layers[0].anyState[0].conditions[0].mode': this mode does not fit a number parameter"},
        {R"([{"name": "L", "defaultState": "A", "states": [{"name": "A", "transitions": [{"to": "A"}]}]}])",
         "field 'layers[0].states[0].transitions[0]': a transition needs conditions or an exit time"},
        {R"([{"name": "L", "defaultState": "A", "states": [{"name": "A", "speed": "fast"}]}])",
         "field 'layers[0].states[0].speed': expected number"},
        {R"([{"name": "L", "defaultState": "A", "states": [{"name": "A", "clip": "Wobble"}]}])",
         "field 'clips.Wobble.tracks[0].kind': channel \"Body.lean\" is a number in another clip"},
    };
    for (const Case& c : cases) {
        // Lean and Wobble disagree on the kind of Body.lean in each case's text, but only the last
        // case, whose layers are otherwise valid, expects that to be reported.
        std::string text = std::string(R"({"parameters": [{"name": "Speed", "kind": "number"}],
            "clips": {"Lean": {"duration": 1, "tracks": [{"channel": "Body.lean", "kind": "number", "keys": []}]},
                      "Wobble": {"duration": 1, "tracks": [{"channel": "Body.lean", "kind": "vector", "keys": []}]}},
            "layers": )") + c.layers +
                           "}";
        auto data = AnimationControllerData::Parse(text, "data/Animation/bad.json");
        ASSERT_FALSE(data) << c.layers;
        // Matched as a substring, so a message may say more than the case lists, but the file name
        // must come directly before the field.
        EXPECT_THAT(data.Error(), HasSubstr("data/Animation/bad.json: " + std::string(c.message)))
            << data.Error();
    }
}

TEST(TimedEvents, LoopWrapsAndClipEndsAreCrossedExactlyOnce) {
    // Given out of time order on purpose: the events must come back by time, with 0.25 before 1.0.
    TimedEvents events({{1.0f, "end"}, {0.0f, "start"}, {0.25f, "quarter"}});
    std::vector<std::string> seen;
    auto note = [&](std::string_view name) { seen.emplace_back(name); };

    // Two full passes, with both ends of the span counted: "start" at 0.0 comes first, and at 2.0
    // the second pass's "end" is followed by the "start" of the third.
    events.ForEachCrossed(0.0, 2.0, 1.0, true, true, note);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start", "quarter", "end", "start", "quarter", "end", "start"}));

    seen.clear();
    // The span begins past "quarter" at 0.25 and crosses 1.0 once, however far beyond the clip's
    // length it runs.
    events.ForEachCrossed(0.5, 50.0, 1.0, false, false, note);  // held at the end of a one-shot clip
    EXPECT_EQ(seen, (std::vector<std::string>{"end"}));
    seen.clear();
    // Both times lie past the end, so a clip held there doesn't raise "end" again on later steps.
    events.ForEachCrossed(50.0, 60.0, 1.0, false, false, note);
    EXPECT_TRUE(seen.empty());

    // A stalled frame over a tiny looping clip fires a bounded number of passes.
    int ticks = 0;
    // 1.0e6 s over a 0.001 s clip would be about a thousand million passes. The cap limits the
    // calls to c_maxPasses + 1, so one long step can't stall the caller.
    TimedEvents({{0.0f, "tick"}}).ForEachCrossed(0.0, 1.0e6, 0.001, true, false, [&](std::string_view) {
        ++ticks;
    });
    EXPECT_EQ(ticks, static_cast<int>(TimedEvents::c_maxPasses) + 1);
}

}  // namespace
}  // namespace engine
