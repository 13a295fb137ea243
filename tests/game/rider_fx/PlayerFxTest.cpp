/*
 * Checks which particle effects a rider's events and state switch on, and in what colour. The
 * fixture hangs an effects object under a stub rider and gives every effect its own particle
 * system. Tests then raise rider events or set the stub's fields, tick the runtime where time
 * matters, and look at the systems. Event effects run for a set duration, while cruise, boost and
 * turn are decided from the rider's state as frames pass.
 */
#include "game/rider/fx/PlayerFx.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"
#include "tests/game/rider_fx/FxRiderStub.h"

namespace game {
namespace {

using testing::FxRiderStub;

struct FxFixture {
    engine::LogCapture log;  // the stub rider has no tuning and no body
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    engine::GameObject& riderObject = scene.CreateObject("Rider");
    FxRiderStub* rider = riderObject.AddComponent<FxRiderStub>();
    PlayerFx* fx = nullptr;

    FxFixture() {
        engine::GameObject& fxObject = scene.CreateObject("Fx");
        // The parent link is made before PlayerFx is added. The fixture passes no rider to the
        // component, so this place in the hierarchy is what ties the two together.
        fxObject.GetTransform().SetParent(&riderObject.GetTransform());
        fx = fxObject.AddComponent<PlayerFx>();
        for (PlayerFx::Fx* effect : {&fx->cruise, &fx->powerup, &fx->jump, &fx->trick, &fx->landSuccess,
                                     &fx->landTrickSuccess, &fx->landFail, &fx->turn, &fx->boost}) {
            // Separate systems keep the results apart: a playing jump effect cannot be mistaken
            // for a landing one.
            engine::GameObject& system = scene.CreateObject("System");
            system.GetTransform().SetParent(&fxObject.GetTransform());
            effect->psys = system.AddComponent<engine::ParticleEmitter>();
        }
        // Half a second is 30 frames at 1/60 s. Cruise, turn and boost get no duration because
        // they follow the rider's state.
        fx->jump.duration = fx->landSuccess.duration = fx->landTrickSuccess.duration = fx->landFail.duration =
            fx->trick.duration = fx->powerup.duration = 0.5f;
        // The trick landing shares the power-up tint, while the trick effect is tinted on its own.
        fx->powerUpColoredFx = {fx->powerup.psys, fx->landTrickSuccess.psys};
        fx->trickColoredFx = {fx->trick.psys};
        fx->defaultPowerUpColor = engine::Color::Yellow();
    }
    bool Playing(const PlayerFx::Fx& effect) const { return effect.psys->IsPlaying(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Tick(1.0f / 60.0f);
        }
    }
};

TEST(PlayerFxTest, TimedEffectsPlayForTheirDuration) {
    FxFixture f;
    f.rider->OnStartJump();
    EXPECT_TRUE(f.Playing(f.fx->jump));
    // 20 frames are about 0.33 s, inside the half second; the next 20 bring it to about 0.67 s.
    f.Frames(20);
    EXPECT_TRUE(f.Playing(f.fx->jump));
    f.Frames(20);  // past half a second
    EXPECT_FALSE(f.Playing(f.fx->jump));

    struct Case {
        const char* what;
        bool safe;
        float charge;
        // A pointer to member lets the table name an effect before the fixture's PlayerFx is
        // applied to it.
        PlayerFx::Fx PlayerFx::*effect;
    };
    for (const Case& c : {Case{"safe", true, 0.0f, &PlayerFx::landSuccess},
                          Case{"safe with charge", true, 0.3f, &PlayerFx::landTrickSuccess},
                          Case{"failed", false, 0.3f, &PlayerFx::landFail}}) {
        SCOPED_TRACE(c.what);
        // The charge has to be set before OnLand, as it decides between the two safe landing
        // effects. The failed case carries a charge as well and still gets landFail.
        f.rider->pendingCharge = c.charge;
        f.rider->OnLand(c.safe);
        EXPECT_TRUE(f.Playing(f.fx->*c.effect));
        // 40 frames let the effect run out before the next case.
        f.Frames(40);
    }
    // No trick or pose was picked up in this test, so the tint is the default colour.
    EXPECT_EQ(f.fx->landTrickSuccess.psys->StartColor(), engine::Color::Yellow());
}

TEST(PlayerFxTest, TrickAndPickupEffectsTakeTheirColour) {
    FxFixture f;
    TrickConfig trick;
    trick.color = engine::Color::Red();
    PoseConfig pose;
    pose.color = engine::Color::Blue();
    // With both given, the trick's colour wins over the pose's.
    f.rider->OnTrickSuccess(&trick, &pose, 0.1f);
    EXPECT_EQ(f.fx->trick.psys->StartColor(), engine::Color::Red());
    f.rider->OnTrickSuccess(nullptr, &pose, 0.1f);
    EXPECT_EQ(f.fx->trick.psys->StartColor(), engine::Color::Blue());
    // The earlier trick effect must end first, or it would still be playing when the call without
    // trick and pose is checked.
    f.Frames(40);
    f.rider->OnTrickSuccess(nullptr, nullptr, 0.1f);
    EXPECT_FALSE(f.Playing(f.fx->trick));

    f.rider->OnTrickAcquired(&trick);
    EXPECT_EQ(f.fx->powerup.psys->StartColor(), engine::Color::Red());
    // A null trick still plays a pickup and falls back to the default yellow, unlike the null pose
    // further down, which leaves the colour alone.
    f.rider->OnTrickAcquired(nullptr);
    EXPECT_EQ(f.fx->powerup.psys->StartColor(), engine::Color::Yellow());
    f.rider->OnPoseAquisitionUpdate(&pose);
    EXPECT_EQ(f.fx->powerup.psys->StartColor(), engine::Color::Blue());
    f.rider->OnPoseAquisitionUpdate(nullptr);  // dropped: no tint
    EXPECT_EQ(f.fx->powerup.psys->StartColor(), engine::Color::Blue());
}

TEST(PlayerFxTest, ContinuousEffectsFollowTheRidersState) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing and work on the
        // rider passed in.
        void (*set)(FxRiderStub&);
        bool cruise, boost, turn;
    };
    // The default drag of 0.3 gives no turn effect and 0.7 does. A failed or disabled rider throws
    // up the turn effect without carving, unless seated.
    const Case cases[] = {
        {"riding straight", [](FxRiderStub&) {}, true, false, false},
        {"carving hard", [](FxRiderStub& r) { r.drag = 0.7f; }, true, false, true},
        {"boosting", [](FxRiderStub& r) { r.bonusCharge = 0.5f; }, true, true, false},
        {"in the air",
         [](FxRiderStub& r) {
             r.grounded = false;
             // The charge would show a boost on the ground, so this case proves that being
             // airborne overrides it.
             r.bonusCharge = 0.5f;
         },
         false, false, false},
        {"tumbling fast",
         [](FxRiderStub& r) {
             r.failed = true;
             r.speed = 0.3f;
         },
         false, false, true},
        {"sliding out after the finish", [](FxRiderStub& r) { r.disabled = true; }, false, false, true},
        {"seated on the lift", [](FxRiderStub& r) { r.disabled = r.seated = r.action = true; }, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case keeps effects started by one state out of the next.
        FxFixture f;
        c.set(*f.rider);
        f.Frames(1);
        EXPECT_EQ(f.Playing(f.fx->cruise), c.cruise);
        EXPECT_EQ(f.Playing(f.fx->boost), c.boost);
        EXPECT_EQ(f.Playing(f.fx->turn), c.turn);
    }
}

TEST(PlayerFxTest, SpeedMarkerTurnsAlongTheMotionOnly) {
    FxFixture f;
    engine::GameObject& marker = f.scene.CreateObject("SpeedDir");
    f.fx->speedDirTransform = &marker.GetTransform();
    f.rider->velocity = {3.0f, 0.0f, 0.0f};
    f.Frames(1);
    // The heading comes from a rotation, so it is compared within a small distance and not for
    // exact equality.
    EXPECT_NEAR(glm::distance(marker.GetTransform().Forward(), engine::Vec3(1, 0, 0)), 0.0f, 1e-5f);
    // A zero velocity has no direction to turn towards.
    f.rider->velocity = engine::Vec3(0.0f);  // standing still keeps the last heading
    f.Frames(1);
    EXPECT_NEAR(glm::distance(marker.GetTransform().Forward(), engine::Vec3(1, 0, 0)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace game
