/*
 * Checks how props get their behaviour by two routes, from a built track and from a template, and
 * how a trigger zone reacts to a rider leaving it. On the track route the description is loaded,
 * built into objects and then given components by TrackProps::Attach. On the template route the
 * component types must be registered before the JSON is parsed and instantiated. Contacts and
 * triggers are then fed in by direct calls, so no simulation step is needed.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationControllerData.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "game/race/track/TrackBuilder.h"
#include "game/race/track/TrackLoader.h"
#include "game/race/track/TrackProps.h"
#include "game/rider/props/Bounceable.h"
#include "game/rider/props/CollisionTriggerHelper.h"
#include "game/rider/props/Destructable.h"
#include "game/rider/props/PropComponents.h"
#include "game/rider/props/SkiLift.h"
#include "tests/game/rider/RiderDataFolder.h"
#include "tests/game/rider_props/PropRiderStub.h"

namespace game {
namespace {

TEST(TrackPropsTest, TheTestTracksObstaclesAndLiftsGetTheirBehaviour) {
    const engine::DataFolder data = testing::ShippedData();
    auto description = TrackLoader::Load(data, "test_track");
    ASSERT_TRUE(description.Ok()) << description.Error();
    auto animation = engine::AnimationControllerData::Load(data, "Templates/Props/SkiLiftAnimation.json");
    ASSERT_TRUE(animation.Ok()) << animation.Error();
    engine::Runtime runtime;
    const BuiltTrack& track = TrackBuilder::Build(*description, runtime.Scenes().ActiveScene());

    TrackPropSettings settings;
    settings.liftAnimation = *animation;
    // Passed in through the settings and looked for on each destructable below, which shows that
    // Attach hands it on.
    settings.minimumImpactVelocity = 7.0f;
    const TrackProps props = TrackProps::Attach(track, settings);

    int breakables = 0;
    int bouncers = 0;
    for (const TrackPiece& piece : track.props) {
        const TrackProp::Kind kind = description->props[piece.index].kind;
        auto* destructable = piece.object->GetComponent<Destructable>();
        auto* bounceable = piece.object->GetComponent<Bounceable>();
        // Comparing the two booleans checks both directions: a breakable prop must have the
        // component and a prop of another kind must not.
        EXPECT_EQ(destructable != nullptr, kind == TrackProp::Kind::Breakable) << piece.object->Name();
        EXPECT_EQ(bounceable != nullptr, kind == TrackProp::Kind::Bouncer) << piece.object->Name();
        if (destructable != nullptr) {
            EXPECT_EQ(destructable->minimumImpactVelocity, 7.0f);
        }
        breakables += destructable != nullptr ? 1 : 0;
        bouncers += bounceable != nullptr ? 1 : 0;
    }
    // Fixed counts keep the loop from passing on a track without such props. They have to follow
    // the test track's data when its props change.
    EXPECT_EQ(breakables, 2);
    EXPECT_EQ(bouncers, 2);

    ASSERT_NE(props.finishLift, nullptr);
    ASSERT_NE(props.startLift, nullptr);
    EXPECT_EQ(props.finishLift->seats.size(), static_cast<size_t>(description->finishLift.seats));
    for (const SkiLift::Seat& seat : props.finishLift->seats) {
        EXPECT_TRUE(seat.seat && seat.camPos);
    }
    EXPECT_TRUE(props.finishLift->IsAvailable());
}

TEST(TrackPropsTest, TemplatesNameTheProps) {
    engine::ComponentRegistry registry;
    RegisterPropComponents(registry);
    // The "." for rootObjectToDestroy stands for the object that carries the component, here the
    // fence itself, as checked after instantiation.
    auto parsed = engine::Template::Parse(R"({"name": "Fence", "components": [
        {"type": "Destructable", "minimumImpactVelocity": 4, "destructionCoolness": 0.3,
         "rootObjectToDestroy": "."}],
      "children": [{"name": "Ball", "components": [{"type": "Bounceable", "volumeScale": 0.5}]}]})",
                                          "Fence.json", {registry});
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    engine::Runtime runtime;
    engine::GameObject& fence = parsed.Value().Instantiate(runtime.Scenes().ActiveScene());
    auto* destructable = fence.GetComponent<Destructable>();
    ASSERT_NE(destructable, nullptr);
    EXPECT_EQ(destructable->rootObjectToDestroy.Get(), &fence);

    // The minimum read from the template is the one contacts are judged by.
    testing::PropRiderStub& rider =
        *runtime.Scenes().ActiveScene().CreateObject("Rider").AddComponent<testing::PropRiderStub>();
    // The template's minimum is 4, so a push of 3.9 leaves the fence standing and one of 4.1
    // breaks it. The same rider and fence serve both contacts, so the weaker one must come first.
    rider.push = {0, 0, 3.9f};
    destructable->HandleRiderContact(rider, {}, {0, 0, 1});
    EXPECT_TRUE(destructable->Alive());
    rider.push = {0, 0, 4.1f};
    destructable->HandleRiderContact(rider, {}, {0, 0, 1});
    EXPECT_FALSE(destructable->Alive());
    EXPECT_EQ(fence.Find("Ball")->GetComponent<Bounceable>()->VolumeScale(), 0.5f);
}

TEST(CollisionTriggerHelperTest, ARiderLeavingRunsTheActionsWithoutAGameManager) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    auto* helper = scene.CreateObject("FadeZone").AddComponent<CollisionTriggerHelper>();
    int runs = 0;
    // Despite its name, this event is raised by OnTriggerExit too, which is the path tested here.
    // The action itself checks that there is no target player while it runs.
    auto sub = helper->onTriggerEnter.Subscribe([&] {
        ++runs;
        EXPECT_EQ(CollisionTriggerHelper::TargetAirPlayer(), nullptr);
    });
    engine::GameObject& rider = scene.CreateObject("Rider");
    rider.SetTag("Player");
    auto* riderCollider = rider.AddComponent<engine::BoxCollider>();
    auto* snowball = scene.CreateObject("Snowball").AddComponent<engine::BoxCollider>();

    // The snowball has a collider but no Player tag, so its leaving must not run the actions. The
    // tagged rider's leaving runs them once.
    helper->OnTriggerExit(*snowball);
    EXPECT_EQ(runs, 0);
    helper->OnTriggerExit(*riderCollider);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace game
