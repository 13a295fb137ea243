// The helpers that move interface objects: the flying pop and the spinner, alone
// and as the shipped screens use them.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ScreensRig.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/ui/anim/SimpleRotate.h"
#include "game/ui/anim/TranslationCurveAnimation.h"
#include "game/ui/screens/HudAddon_Fader.h"

namespace game {
namespace {

// The step of each tick; a flight of half a second takes 30 of them.
constexpr float kFrame = 1.0f / 60.0f;

// The flyer and its start anchor hang on the parent, while the end anchor stands in the scene by
// itself. Moving the parent thus carries the first two and leaves the end where it is. The runtime
// comes first because the references point into its scene.
struct Flight {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    engine::GameObject& parent = scene.CreateObject("Parent");
    engine::GameObject& start = parent.CreateChild("Start");
    engine::GameObject& end = scene.CreateObject("End");
    engine::GameObject& flyer = parent.CreateChild("Flyer");
    TranslationCurveAnimation* pop = nullptr;

    Flight() {
        start.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        end.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        pop = flyer.AddComponent<TranslationCurveAnimation>();
        // Nothing flies until a test calls Play, which leaves time to change the curves and
        // settings first.
        pop->playWhenEnabled = false;
        pop->time = 0.5f;
        // Both curves run over the share of the flight that has passed. The scale goes from 0 to
        // 2, so it is 1 half way; a translation value of 0 is the start and 1 the end.
        pop->scaleCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
        pop->translationCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        pop->startPos = &start.GetTransform();
        pop->endPos = &end.GetTransform();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Tick(kFrame);
        }
    }
};

TEST(TranslationCurveAnimation, FliesFromStartToEndByItsCurvesOnRealTimeAndCompletesOnce) {
    Flight f;
    f.runtime.GetClock().SetTimeScale(0.0f);  // paused: the flight still goes
    int completed = 0;
    auto sub = f.pop->OnCompleted.Subscribe([&] { ++completed; });
    f.pop->Play();
    f.Frames(15);  // half way
    // 15 frames are 0.25 of 0.5 seconds, so x is 5 of 10. One frame covers about 0.33, more than
    // the tolerance, so even a single frame of lag would show.
    EXPECT_NEAR(f.flyer.GetTransform().Position().x, 5.0f, 0.2f);
    EXPECT_NEAR(f.flyer.GetTransform().LocalScale().x, 1.0f, 0.05f) << "the scale curve, not clamped";
    // 35 frames in all, five more than the flight needs, so a second completion would be counted.
    f.Frames(20);
    EXPECT_NEAR(f.flyer.GetTransform().Position().x, 10.0f, 0.4f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(f.pop->IsPlaying());
}

TEST(TranslationCurveAnimation, AMovingStartIsFollowedUnlessItIsKeptSteadyOnItsParent) {
    for (const bool steady : {false, true}) {
        SCOPED_TRACE(steady ? "kept steady" : "followed");
        Flight f;
        f.pop->keepSteadyStartPos = steady;
        // With the curve flat at 0 the flyer's place depends on the start alone, and the test sees
        // just how the start is tracked.
        f.pop->translationCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 0.0f);  // stays at the start
        f.pop->Play();
        f.Frames(2);
        // The start anchor moves up by itself; the parent moves right.
        f.start.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        f.parent.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
        f.Frames(2);
        const engine::Vec3 at = f.flyer.GetTransform().Position();
        EXPECT_NEAR(at.x, 2.0f, 1e-3f) << "on the parent either way";
        // Followed, the start is the parent's 2 to the right plus the anchor's own 3 up. Kept
        // steady, the anchor's old place on the parent counts, so the 3 up is ignored while the 2
        // to the right still applies.
        EXPECT_NEAR(at.y, steady ? 0.0f : 3.0f, 1e-3f);
    }
}

TEST(SimpleRotate, TurnsItsTargetBySpeedTimesTimeInItsSpaceAndAHiddenOneStaysStill) {
    engine::Runtime runtime;
    engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("Spinner");
    engine::GameObject& other = runtime.Scenes().ActiveScene().CreateObject("Other");
    auto* spinner = object.AddComponent<SimpleRotate>();
    // The tilt keeps the two spaces apart: after 90 degrees about x the object's own z axis lies
    // along the world's -y. Without it, a turn about z would give the same result in both.
    const engine::Quat tilted = glm::angleAxis(glm::radians(90.0f), engine::Vec3{1.0f, 0.0f, 0.0f});
    struct Case {
        const char* what;
        SimpleRotate::Space space;
        bool overrideTarget;
        bool visible;
        bool active;
        bool turns;
    };
    // The last row shows that the spinner's own visibility matters only for itself: with another
    // target it turns even when unseen and inactive.
    const Case cases[] = {
        {"own axes", SimpleRotate::Space::Self, false, true, true, true},
        {"world axes", SimpleRotate::Space::World, false, true, true, true},
        {"not seen", SimpleRotate::Space::Self, false, false, true, false},
        {"hidden", SimpleRotate::Space::Self, false, true, false, false},
        {"another target, itself hidden", SimpleRotate::Space::Self, true, false, false, true},
    };
    // One spinner serves all the cases, so each round sets the target's rotation and the fields
    // anew.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transform& target = c.overrideTarget ? other.GetTransform() : object.GetTransform();
        target.SetRotation(tilted);
        object.SetActive(c.active);
        spinner->space = c.space;
        spinner->visible = c.visible;
        spinner->trasformOverride = c.overrideTarget ? &other.GetTransform() : nullptr;
        spinner->rotationSpeed = {0.0f, 0.0f, 90.0f};
        spinner->Turn(0.5f);  // 45 degrees about z
        const engine::Quat turn = glm::angleAxis(glm::radians(45.0f), engine::Vec3{0.0f, 0.0f, 1.0f});
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        const engine::Quat expected = !c.turns                               ? tilted
                                      : c.space == SimpleRotate::Space::Self ? tilted * turn
                                                                             : turn * tilted;
        // A quaternion and its negative are the same rotation, hence the absolute value. Missing
        // the 45 degree turn altogether would give about 0.92, far below the limit.
        EXPECT_GT(std::abs(glm::dot(target.Rotation(), expected)), 0.9999f);
    }
}

TEST(SimpleRotate, TheLoadingCoversRingTurnsOnTheGamesUpdate) {
    testing::ScreensRig rig;
    rig.game.Frames(1);
    const auto spinners = rig.hud->GetGameObject().GetComponentsInChildren<SimpleRotate>(true);
    // Stops here unless there is exactly one spinner, as the first is used right after.
    ASSERT_EQ(spinners.size(), 1u);
    engine::GameObject* ring = &spinners.front()->GetGameObject();
    EXPECT_EQ(ring->Name(), "Spinner");
    // The cover is brought up first, because a spinner on a hidden object stays still.
    rig.hud->Fader().ShowAtOnce();
    const engine::Quat before = ring->GetTransform().Rotation();
    rig.game.Frames(10);
    // A value under 0.999 means a turn of more than about 5 degrees within the ten frames.
    EXPECT_LT(std::abs(glm::dot(ring->GetTransform().Rotation(), before)), 0.999f) << "it turned";
}

}  // namespace
}  // namespace game
