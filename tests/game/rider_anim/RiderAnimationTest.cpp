// The rider's animation controller as shipped: it declares what the rider writes,
// its states follow the rider's parameters, and its clips raise the rider's events
// at the right moments (and only where physics does not already raise them).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "game/rider/animation/RiderAnimation.h"
#include "game/rider/animation/TrickStyle.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"
#include "game/rider/visual/RiderPoser.h"
#include "game/rider/visual/RiderVisual.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

using engine::Vec3;

// The controller is loaded once, on first use, and shared by the tests. A failed load is kept as
// null and reported in the test that asked first.
std::shared_ptr<const engine::AnimationControllerData> Shipped() {
    static const std::shared_ptr<const engine::AnimationControllerData> data = [] {
        auto loaded = RiderAnimation::Load(Data());
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        return loaded.Ok() ? *loaded : nullptr;
    }();
    return data;
}

// Records the controller's events in order.
struct EventLog {
    // The handler keeps a pointer to this log, so a log must stay where it was built. Names are
    // copied into strings because the view passed in need not outlive the event.
    explicit EventLog(engine::AnimationController& anim)
        : sub(anim.OnEvent.Subscribe([this](std::string_view name) { names.emplace_back(name); })) {}
    int Count(std::string_view name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Declared before the subscription, so the list exists before an event can arrive and is
    // destroyed after the subscription.
    std::vector<std::string> names;
    engine::Subscription sub;
};

TEST(RiderAnimationDataTest, ShippedFileDeclaresWhatTheRiderWrites) {
    auto data = Shipped();
    ASSERT_NE(data, nullptr);
    // The rider's code addresses layers by constant index, so the file has to have exactly as many
    // as the code expects.
    EXPECT_EQ(data->layers.size(), static_cast<size_t>(RiderAnimation::c_layerCount));
    for (const RiderAnimation::Parameter& p : RiderAnimation::WrittenParameters()) {
        const int index = data->FindParameter(p.name);
        ASSERT_GE(index, 0) << p.name;
        EXPECT_EQ(data->parameters[static_cast<size_t>(index)].kind, p.kind) << p.name;
    }
    // Every shipped pose has its air state (a pose appended to the catalogue needs one).
    std::vector<int> posed;
    // Gathers the AirPose values that transitions in the base layer test for. A pose whose id is
    // not among them could never be shown in the air.
    for (const auto& state : data->layers[0].states) {
        for (const auto& transition : state.transitions) {
            for (const auto& c : transition.conditions) {
                if (c.parameter == "AirPose") {
                    posed.push_back(static_cast<int>(c.value));
                }
            }
        }
    }
    // Walks the catalogue from number 1 and stops at the first number without a pose, so a newly
    // appended pose is checked without a change here.
    for (std::uint8_t id = 1; const PoseConfig* pose = ShippedAssets().poses.GetPoseFromId(id); ++id) {
        EXPECT_NE(std::find(posed.begin(), posed.end(), pose->poseData.animatorPoseId), posed.end())
            << pose->poseName;
    }
}

TEST(RiderAnimationDataTest, MissingOrMistypedParameterFailsNamingFileAndField) {
    // The written parameters, one renamed or retyped.
    auto controller = [](std::string_view rename, std::string_view retype) {
        // Builds a small controller that passes the check, apart from the one parameter named by
        // the arguments. An empty argument matches no parameter, so two empty ones give the
        // faultless file used as the baseline below.
        nlohmann::json parameters = nlohmann::json::array();
        for (const RiderAnimation::Parameter& p : RiderAnimation::WrittenParameters()) {
            parameters.push_back(
                {{"name", p.name == rename ? "Renamed" : std::string(p.name)},
                 {"kind", p.name == retype ? "integer" : engine::ParameterKindName(p.kind)}});
        }
        nlohmann::json layers = nlohmann::json::array();
        for (const char* name : {"Base", "Boost", "Goofy", "BoostGoofy"}) {
            layers.push_back({{"name", name}, {"defaultState", "S"}, {"states", {{{"name", "S"}}}}});
        }
        const nlohmann::json file = {
            {"parameters", parameters}, {"clips", nlohmann::json::object()}, {"layers", layers}};
        auto parsed = engine::AnimationControllerData::Parse(file.dump(), "data/Animation/Rider.json");
        // Parsing has to succeed even for the spoilt files, which shows that the fault is found by
        // RiderAnimation::Check and not by the parser.
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        return RiderAnimation::Check(**parsed, "data/Animation/Rider.json");
    };
    EXPECT_EQ(controller("", ""), "");
    // A missing parameter has no index, so the error points at the whole array and quotes the
    // name.
    const std::string missing = controller("TrickStyle", "");
    EXPECT_NE(missing.find("data/Animation/Rider.json: field 'parameters'"), std::string::npos) << missing;
    EXPECT_NE(missing.find("\"TrickStyle\""), std::string::npos) << missing;
    const std::string mistyped = controller("", "Turn");
    // The array is filled in the order of WrittenParameters, so 11 is the place of "Turn" there,
    // counted from zero. Adding or moving a parameter ahead of it changes this number.
    EXPECT_NE(mistyped.find("field 'parameters[11].kind'"), std::string::npos) << mistyped;
}

// The states each situation leads to, set straight on the controller.
TEST(RiderAnimationDataTest, StatesFollowTheParameters) {
    struct Case {
        const char* what;
        bool grounded;
        int airPose;
        int trickStyle;
        const char* state;
    };
    // AirPose picks the state in the air: 0 plain flight, -1 the shrug, positive numbers the poses
    // and -2 a trick. TrickStyle matters for the last of these, where 0 is the general trick state
    // and 1 to 5 are the body shapes.
    const Case cases[] = {{"riding", true, 0, 0, "Ride"},       {"flying", false, 0, 0, "Air"},
                          {"shrug", false, -1, 0, "Shrug"},     {"indy", false, 1, 0, "Indy"},
                          {"melon", false, 2, 0, "Melon"},      {"stalefish", false, 3, 0, "Stalefish"},
                          {"method", false, 4, 0, "Method"},    {"any trick", false, -2, 0, "TrickAny"},
                          {"flip", false, -2, 1, "TrickFlip"},  {"roll", false, -2, 2, "TrickRoll"},
                          {"cork", false, -2, 3, "TrickCork"},  {"shifty", false, -2, 4, "TrickShifty"},
                          {"press", false, -2, 5, "TrickPress"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AnimationController anim(Shipped());
        // Half a second on the ground first, so that the airborne cases start from riding, as they
        // would in play.
        anim.SetFlag("IsGrounded", true);
        for (int i = 0; i < 30; ++i) {
            anim.Step(1.0f / 60.0f);
        }
        anim.SetFlag("IsGrounded", c.grounded);
        anim.SetInteger("TrickStyle", c.trickStyle);
        for (int i = 0; i < 60; ++i) {
            // For the first 30 frames the rider is simply in the air, and the pose is requested
            // for the 30 after that. The transition into the air is therefore done before the one
            // into the pose begins.
            anim.SetInteger("AirPose", i < 30 ? 0 : c.airPose);  // the pose asked for once in the air
            anim.Step(1.0f / 60.0f);
        }
        EXPECT_EQ(anim.CurrentState(0), c.state);
        // The weight of the goofy layer is not set in this test, yet its states must advance in
        // step, so that a change of stance shows the same action.
        EXPECT_EQ(anim.CurrentState(RiderAnimation::c_goofyLayer), c.state) << "the goofy layer keeps up";
    }
}

TEST(RiderAnimationDataTest, FallsTumbleByTheirVariantAndStandUp) {
    for (const int failId : {0, 1}) {
        SCOPED_TRACE(failId);
        engine::AnimationController anim(Shipped());
        EventLog log(anim);
        anim.Step(0.1f);
        // The variant is set in the same frame as the fall, so it is already known when the
        // controller next steps and picks the tumble.
        anim.SetInteger("FailId", failId);
        anim.SetFlag("Fail", true);
        for (int i = 0; i < 60; ++i) {
            anim.Step(1.0f / 60.0f);
        }
        EXPECT_EQ(anim.CurrentState(), failId == 0 ? "LieFace" : "LieBack");
        // Lying, the whole rider is tipped over.
        const float tipped = glm::degrees(glm::angle(anim.Pose().Rotation("Root.rotation")));
        EXPECT_GT(tipped, 60.0f);
        anim.SetFlag("Fail", false);
        for (int i = 0; i < 90; ++i) {
            anim.Step(1.0f / 60.0f);
        }
        EXPECT_EQ(anim.CurrentState(), "Ride");
        EXPECT_LT(glm::degrees(glm::angle(anim.Pose().Rotation("Root.rotation"))), 1.0f);
        // The log has been listening since before the fall, so this also rules out an extra event
        // from the tumble itself.
        EXPECT_EQ(log.Count("ResetAction"), 1) << "the get-up ends by clearing the action";
    }
}

// Each gesture plays while movement is off and hands the action flag back at its end,
// in either stance.
TEST(RiderAnimationDataTest, GesturesPlayOnceAndResetTheAction) {
    // The position in this list is the GestureId, so the order has to match the controller's
    // numbering.
    const char* states[] = {"Cheer", "GestureShrug", "Nod", "Slap"};
    for (int gesture = 0; gesture < 4; ++gesture) {
        SCOPED_TRACE(states[gesture]);
        engine::AnimationController anim(Shipped());
        // Alternates the stance: "Cheer" and "Nod" run with the goofy layer off, "GestureShrug"
        // and "Slap" with it at full weight.
        anim.SetLayerWeight(RiderAnimation::c_goofyLayer, gesture % 2 == 0 ? 0.0f : 1.0f);
        EventLog log(anim);
        anim.SetFlag("MovementDisabled", true);
        // Gives the controller time to leave riding before the gesture is requested.
        anim.Step(0.5f);
        anim.SetInteger("GestureId", gesture);
        anim.SetFlag("Action", true);
        engine::Subscription reset = anim.OnEvent.Subscribe([&anim](std::string_view name) {
            if (name == "ResetAction") {
                // The flag is cleared from inside the event, while the controller is stepping.
                // Without this handler Action would stay set and the checks after the gesture
                // would fail.
                anim.SetFlag("Action", false);  // as the rider does
            }
        });
        anim.Step(1.0f / 60.0f);
        anim.Step(1.0f / 60.0f);
        EXPECT_EQ(anim.CurrentState(), states[gesture]);
        // Two more seconds, long enough for the gesture to end and for a second ResetAction to
        // show up if the gesture were to repeat.
        for (int i = 0; i < 120; ++i) {
            anim.Step(1.0f / 60.0f);
        }
        EXPECT_FALSE(anim.Flag("Action"));
        EXPECT_EQ(anim.CurrentState(), "Idle");
        EXPECT_EQ(log.Count("ResetAction"), 1)
            << "the goofy layer leaves the shared events to the regular one";
    }
}

TEST(RiderAnimationDataTest, StandingUpInTheGoofyStanceRaisesTheGoofySounds) {
    engine::AnimationController anim(Shipped());
    anim.SetLayerWeight(RiderAnimation::c_goofyLayer, 1.0f);
    EventLog log(anim);
    anim.SetFlag("MovementDisabled", true);
    anim.SetFlag("Seated", true);
    anim.Step(1.0f);
    anim.Step(1.0f);
    EXPECT_EQ(anim.CurrentState(), "Sit");
    anim.SetFlag("Seated", false);
    for (int i = 0; i < 90; ++i) {
        anim.Step(1.0f / 60.0f);
    }
    // Even with the goofy layer at full weight, the regular layer still raises its own jump sound,
    // once. The goofy layer adds sounds under separate names, while the end of the sequence, which
    // both stances share, is raised a single time.
    EXPECT_EQ(log.Count("JumpSound"), 1);
    EXPECT_EQ(log.Count("JumpSoundGoofy"), 1);
    EXPECT_EQ(log.Count("HitGroundSoundGoofy"), 1);
    EXPECT_EQ(log.Count("SitSequenceOver"), 1);
}

TEST(TrickStyleTest, ShippedTricksGetTheStyleOfTheirMotion) {
    // The style is worked out from the trick's motion data alone; the names here serve to find the
    // trick in the catalogue and to label a failure.
    const std::pair<const char*, TrickStyle> expected[] = {
        {"Backflip", TrickStyle::flip},   {"Frontflip", TrickStyle::flip},  {"Shifty", TrickStyle::shifty},
        {"NosePress", TrickStyle::press}, {"BarrelRoll", TrickStyle::roll}, {"Rodeo", TrickStyle::cork},
        {"DoubleCork", TrickStyle::cork}};
    for (const auto& [name, style] : expected) {
        const TrickConfig* trick = ShippedAssets().tricks.Find(name);
        ASSERT_NE(trick, nullptr) << name;
        EXPECT_EQ(TrickStyleOf(trick->trickData), style) << name;
    }
    // A trick with default data shows no particular motion and falls back to the general style.
    EXPECT_EQ(TrickStyleOf(TrickConfig::Trick{}), TrickStyle::any);
}

// A real rider driving the shipped controller.
class RiderAnimationTest : public RiderFixture {
  protected:
    // The last argument gives the rider the shipped controller, so the states checked below come
    // from the real animation data.
    PlayerController& AnimatedRider(const Vec3& position) {
        return RiderRig::Create(scene(), ShippedTuning(), position, engine::kIdentityRotation, Shipped());
    }
};

// A rider's life — riding, a charged jump, a trick, a pose, a landing, a fall, the chair,
// the gestures — writes nothing the controller does not declare.
TEST_F(RiderAnimationTest, TheRiderWritesOnlyDeclaredParameters) {
    // Capturing starts before the rider is created, so messages from its setup are checked as
    // well.
    engine::LogCapture logged;
    Ground(layers.track, Vec3(0.0f), 12.0f);
    PlayerController& rider = AnimatedRider(Vec3(0.0f, 0.3f, 0.0f));
    Run(1.0f);
    // Holds jump for half a second to build up charge, while turning and boosting, so that those
    // parameters are written too. Letting go of the button after the loop starts the jump.
    for (float t = 0.0f; t < 0.5f; t += c_step) {
        rider.SetTurnInput(0.8f);
        rider.SetBoostInput(true);
        rider.SetJumpInput(true);
        runtime->Tick(c_step);
    }
    rider.SetBoostInput(false);
    rider.SetJumpInput(false);
    rider.AcquireTrick(ShippedAssets().tricks.Find("Backflip"));
    rider.AquirePose(ShippedAssets().poses.Find("Indy"));
    // One step with the button up, so that holding it in the air afterwards counts as a new press.
    rider.SetTrickInput(false);
    runtime->Tick(c_step);
    RunUntil(
        [&] {
            // The condition also supplies the input: the trick button is held for as long as the
            // flight is being watched. The 4 s limit keeps the run from waiting forever for a
            // touchdown.
            rider.SetTrickInput(true);
            return rider.IsGrounded();
        },
        4.0f);
    rider.SetTrickInput(false);
    Run(3.0f);
    // Gestures play while movement is off, so it is disabled before the loop over the four of
    // them.
    rider.SetMovementDisabed(true);
    rider.SetForcedIdlePose(true);
    for (int gesture = 0; gesture < 4; ++gesture) {
        rider.PlayGesture(static_cast<PlayerController::Gesture>(gesture));
        Run(1.5f);
    }
    rider.SetSeated(true);
    rider.Sit();
    Run(1.0f);
    rider.SetSeated(false);
    Run(2.0f);
    // The log is where this test learns of an undeclared parameter, so the word searched for has
    // to match the wording of the engine's message.
    for (const engine::LogEntry& entry : logged.Entries()) {
        EXPECT_EQ(entry.text.find("animation"), std::string::npos) << entry.text;
    }
}

// Physics raises the landing and the jump; the clips add no second one.
TEST_F(RiderAnimationTest, AJumpAndItsLandingRaiseTheirEventsOnce) {
    Ground(layers.track, Vec3(0.0f));
    PlayerController& rider = AnimatedRider(Vec3(0.0f, 0.05f, 0.0f));
    // Lets the rider settle from the small starting height before the handlers are added, so that
    // this first touchdown is not counted.
    Run(0.5f);
    int jumps = 0;
    std::vector<bool> landings;
    engine::Subscription jumpSub = rider.OnStartJump.Subscribe([&jumps] { ++jumps; });
    engine::Subscription landSub =
        rider.OnLand.Subscribe([&landings](bool safe) { landings.push_back(safe); });
    // A press of one step, which gives a short tap instead of a charged jump.
    rider.SetJumpInput(true);
    runtime->Tick(c_step);
    rider.SetJumpInput(false);
    bool flew = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            // The rider is still on the ground just after the tap, so being grounded alone would
            // end the wait at once. The flight has to be seen first, and then the ground again.
            flew = flew || rider.geoAnim->CurrentState() == "Jump" || rider.geoAnim->CurrentState() == "Air";
            return flew && rider.IsGrounded();
        },
        3.0f));
    EXPECT_TRUE(flew);
    Run(0.3f);
    // The landing clip is still playing 0.3 s after touchdown, and a second later the rider is
    // back in "Ride".
    EXPECT_EQ(rider.geoAnim->CurrentState(), "Land");
    Run(1.0f);
    EXPECT_EQ(jumps, 1);
    // Exactly one landing, and a safe one: a second event or a fall would make the lists differ.
    EXPECT_EQ(landings, std::vector<bool>{true});
    EXPECT_EQ(rider.geoAnim->CurrentState(), "Ride");
}

// Off the chair: the hop raises the jump and the touchdown, then the sequence's end frees the rider.
TEST_F(RiderAnimationTest, StandingUpFromTheChairEndsTheSitSequence) {
    Ground(layers.track, Vec3(0.0f));
    PlayerController& rider = AnimatedRider(Vec3(0.0f, 0.05f, 0.0f));
    // A fixed seed makes the rider's random choices the same on each run.
    rider.SetRandomSeed(7);
    Run(0.2f);
    rider.SetMovementDisabed(true);
    rider.SetIsKinematic(true);
    rider.SetSeated(true);
    Run(0.6f);
    EXPECT_EQ(rider.geoAnim->CurrentState(), "Sit");
    // Sitting down is followed stage by stage: the clip starts, the action flag is handed back,
    // and the resting state returns. Each wait begins where the one before ended and has its own
    // time limit.
    rider.Sit();
    EXPECT_TRUE(RunUntil([&] { return rider.geoAnim->CurrentState() == "SitDown"; }, 0.5f));
    EXPECT_TRUE(RunUntil([&] { return !rider.Action(); }, 1.0f)) << "sitting down hands the action back";
    EXPECT_TRUE(RunUntil([&] { return rider.geoAnim->CurrentState() == "Sit"; }, 0.2f));

    // Listening starts once the rider is seated again, so the list holds just what standing up
    // causes.
    std::vector<std::string> order;
    EventLog log(*rider.geoAnim);
    engine::Subscription jumpSub = rider.OnStartJump.Subscribe([&order] { order.emplace_back("jump"); });
    engine::Subscription landSub =
        rider.OnLand.Subscribe([&order](bool safe) { order.emplace_back(safe ? "land" : "fail"); });
    engine::Subscription moveSub = rider.OnMovementStatusChange.Subscribe(
        [&order](bool enabled) { order.emplace_back(enabled ? "free" : "frozen"); });
    rider.SetSeated(false);
    // Leaving the seat does not free the rider at once; movement stays off until the sequence has
    // played out.
    EXPECT_TRUE(rider.MovementDisabed());
    EXPECT_TRUE(RunUntil([&] { return !rider.MovementDisabed(); }, 2.0f));
    // The order matters as much as the count: movement must come back after the touchdown, and a
    // "fail" or "frozen" entry would break the match.
    EXPECT_EQ(order, (std::vector<std::string>{"jump", "land", "free"}));
    EXPECT_EQ(log.Count("SitSequenceOver"), 1);
    EXPECT_FALSE(rider.Seated());
}

// Riding along, the body holds its pose: the model is not merged again frame after frame.
TEST_F(RiderAnimationTest, ARiderRidingStraightIsNotRemergedEveryFrame) {
    Ground(layers.track, Vec3(0.0f), 12.0f);
    PlayerController& rider = AnimatedRider(Vec3(0.0f, 0.3f, 0.0f));
    RiderPoser& poser =
        RiderVisual::Attach(rider.GetGameObject(), rider.spinRoot->GetGameObject(), RiderPalette::Look{}, 0u);
    // Two seconds let the rider settle into a steady ride, and the merges made while the model is
    // set up fall before the count is taken.
    Run(2.0f);
    ASSERT_EQ(rider.geoAnim->CurrentState(), "Ride");
    const int before = poser.MergeCount();
    Run(1.0f);
    // The difference is compared, not the total. Up to four merges in the second are tolerated,
    // far fewer than one per frame.
    EXPECT_LT(poser.MergeCount() - before, 5) << "of 50 frames";
}

// A trick held in the air shows its body shape: the rider says which with "TrickStyle".
TEST_F(RiderAnimationTest, ATrickInTheAirShowsItsBodyShape) {
    const std::pair<const char*, const char*> cases[] = {
        {"Backflip", "TrickFlip"}, {"Shifty", "TrickShifty"}, {"Rodeo", "TrickCork"}};
    for (const auto& [trick, state] : cases) {
        SCOPED_TRACE(trick);
        // Starts the next case afresh, so the ground and rider are built again and nothing carries
        // over from the trick before.
        Restart();
        Ground(layers.track, Vec3(0.0f));
        // High enough that the rider is still falling after the 51 steps below, about one second.
        PlayerController& rider = AnimatedRider(Vec3(0.0f, 25.0f, 0.0f));
        ASSERT_TRUE(rider.AcquireTrick(ShippedAssets().tricks.Find(trick)));
        // The button is up for one step and then held, so the trick starts from a fresh press and
        // is still going when the state is read.
        rider.SetTrickInput(false);
        runtime->Tick(c_step);
        for (int i = 0; i < 50; ++i) {
            rider.SetTrickInput(true);
            runtime->Tick(c_step);
        }
        // Checked first, because a rider who had already landed would show a ground state and make
        // the next failure misleading.
        ASSERT_FALSE(rider.IsGrounded());
        EXPECT_EQ(rider.geoAnim->CurrentState(), state);
    }
}

}  // namespace
}  // namespace game::test
