/*
 * Puts pickup boxes through their life: a rider touches one, the receiver accepts or refuses it,
 * the held set moves an accepted box onto a root on the rider, and dropping or replacing it starts
 * a timed despawn. The last tests let a spawner make the boxes and check when a taken one is
 * replaced. Touching is simulated by calling HandleTriggerEnter directly, so no colliders are
 * needed. Time moves through Runtime::Tick in steps of a sixtieth of a second, which makes the
 * waits repeatable and independent of real time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/rider/powerups/HeldPowerups.h"
#include "game/rider/powerups/PowerupReceiver.h"
#include "game/rider/powerups/PowerupSpawner.h"

namespace game {
namespace {

constexpr float c_frame = 1.0f / 60.0f;

// A rider as far as boxes care: it takes what a box holds and keeps the box.
class BoxTaker : public engine::Component, public IPowerupReceiver {
  public:
    HeldPowerups held;
    // Both roots have to be set before a box is accepted, because they are handed to the held set
    // as the box's new parent. Track does so in its constructor.
    engine::Transform* trickBoxRoot = nullptr;
    engine::Transform* poseBoxRoot = nullptr;

    bool AcquireTrick(TrickPowerup& box) override {
        // The refusal comes before the held set is touched, so a box without a trick leaves
        // whatever the rider already holds in place.
        if (box.trick == nullptr) {
            return false;
        }
        held.HoldTrickBox(box, trickBoxRoot);
        return true;
    }
    bool AquirePose(PosePowerup& box) override {
        if (box.pose == nullptr) {
            return false;
        }
        held.HoldPoseBox(box, poseBoxRoot);
        return true;
    }
    const Cameraman* PowerupCamera() const override { return nullptr; }
    engine::Component& PowerupRoutineOwner() override { return *this; }
};

struct Track {
    // The order of these members matters: the scene comes from the runtime, the rider object from
    // the scene and the receiver from the rider object, and members are initialised from top to
    // bottom.
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    engine::GameObject& riderObject = scene.CreateObject("Rider");
    BoxTaker* rider = riderObject.AddComponent<BoxTaker>();
    TrickConfig backflip;
    PoseConfig indy;

    Track() {
        riderObject.SetTag("Player");
        rider->trickBoxRoot = &riderObject.CreateChild("TrickBoxRoot").GetTransform();
        rider->poseBoxRoot = &riderObject.CreateChild("PoseBoxRoot").GetTransform();
    }
    template <class Box>
    Box* MakeBox(engine::Vec3 position) {
        engine::GameObject& object = scene.CreateObject("Box");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Box>();
    }
    void Seconds(float seconds) {
        // The small margin absorbs rounding in the summed float, which could otherwise add a
        // frame. For 0.45 s this gives 27 ticks, for 0.1 s it gives 6.
        for (float t = 0.0f; t < seconds - 1e-4f; t += c_frame) {
            runtime.Tick(c_frame);
        }
    }
};

TEST(PowerupTest, OnlyARiderThatCanTakeTheBoxTakesIt) {
    Track track;
    auto* empty = track.MakeBox<TrickPowerup>({0, 0, 10});
    empty->HandleTriggerEnter(track.riderObject);
    EXPECT_FALSE(empty->PickedUp());
    EXPECT_EQ(empty->Rider(), nullptr);

    auto* box = track.MakeBox<TrickPowerup>({0, 0, 20});
    box->trick = &track.backflip;
    engine::GameObject& bystander = track.scene.CreateObject("Snowman");
    // This object has a receiver that would accept the box, so the missing tag is the one thing
    // that can turn it away.
    bystander.AddComponent<BoxTaker>();
    box->HandleTriggerEnter(bystander);  // not tagged "Player"
    EXPECT_FALSE(box->PickedUp());

    box->HandleTriggerEnter(track.riderObject);
    EXPECT_TRUE(box->PickedUp());
    EXPECT_TRUE(box->Attached());
    EXPECT_EQ(box->Rider(), track.rider);
    EXPECT_EQ(track.rider->held.TrickBox(), box);
}

TEST(PowerupTest, PoseBoxFliesOntoTheRiderBeforeTheGaugeCounts) {
    Track track;
    auto* box = track.MakeBox<PosePowerup>({0, 2, 6});
    box->pose = &track.indy;
    box->HandleTriggerEnter(track.riderObject);
    ASSERT_TRUE(box->Attached());
    EXPECT_EQ(box->GetTransform().Parent(), track.rider->poseBoxRoot);

    // After 27 frames the box is still on its way and after 33 it has arrived, so the flight must
    // end between 0.45 and 0.55 s. The box starts about 6.3 units from the rider and must finish
    // within 0.3 of its root.
    track.Seconds(0.45f);
    EXPECT_TRUE(track.rider->held.PoseBoxArriving());
    EXPECT_LT(glm::length(box->GetTransform().LocalPosition()), glm::length(engine::Vec3(0, 2, 6)));
    track.Seconds(0.1f);
    EXPECT_FALSE(track.rider->held.PoseBoxArriving());
    EXPECT_LT(glm::length(box->GetTransform().LocalPosition()), 0.3f);
}

TEST(PowerupTest, ASecondTrickBoxReplacesTheFirst) {
    Track track;
    auto* first = track.MakeBox<TrickPowerup>({0, 0, 5});
    auto* second = track.MakeBox<TrickPowerup>({0, 0, 9});
    first->trick = second->trick = &track.backflip;
    std::vector<int> despawned;
    auto sub = first->onDespawnStart.Subscribe([&] { despawned.push_back(1); });
    first->HandleTriggerEnter(track.riderObject);
    track.Seconds(0.2f);
    second->HandleTriggerEnter(track.riderObject);

    // Taking the second box starts the despawn of the first within the same call; no tick runs in
    // between.
    EXPECT_TRUE(first->Despawning());
    EXPECT_EQ(despawned.size(), 1u);
    EXPECT_FALSE(second->Despawning());
    EXPECT_EQ(track.rider->held.TrickBox(), second);
    // The reference turns false once the box is destroyed, which a raw pointer could not show. The
    // checks at 0.9 s and 1.1 s lie on either side of the one-second delay.
    engine::Ref<TrickPowerup> gone = first;
    track.Seconds(0.9f);
    EXPECT_TRUE(gone);
    track.Seconds(0.2f);  // selfDestructTime 1 s
    EXPECT_FALSE(gone);

    track.rider->held.DropTrickBox();
    EXPECT_TRUE(second->Despawning());
    // The slot is empty at once, although the dropped box is still despawning.
    EXPECT_EQ(track.rider->held.TrickBox(), nullptr);
}

TEST(PowerupTest, HiddenBoxesHideModelAndEffect) {
    Track track;
    auto* box = track.MakeBox<TrickPowerup>({0, 0, 5});
    box->trick = &track.backflip;
    box->destructableObject = &box->GetGameObject().CreateChild("Model");
    box->fx = &box->GetGameObject().CreateChild("Sparkles");
    box->HandleTriggerEnter(track.riderObject);
    track.rider->held.SetVisible(false);
    EXPECT_FALSE(box->Visible());
    EXPECT_FALSE(box->destructableObject->ActiveSelf());
    EXPECT_FALSE(box->fx->ActiveSelf());
    track.rider->held.SetVisible(true);
    EXPECT_TRUE(box->destructableObject->ActiveSelf());
    // Visibility has just been switched back on, so the effect going off here is the work of
    // Despawn.
    box->Despawn();
    EXPECT_FALSE(box->fx->ActiveSelf());
}

struct SpawnerTrack : Track {
    engine::ComponentRegistry registry;
    engine::Template boxTemplate;
    PowerupSpawner* spawner = nullptr;

    explicit SpawnerTrack(float respawnTime) {
        // The type has to be registered before parsing, since the template names its component by
        // this text.
        registry.Register<TrickPowerup>("TrickPowerup");
        auto parsed =
            engine::Template::Parse(R"({"name": "TrickBox", "components": [{"type": "TrickPowerup"}]})",
                                    "test box", engine::TemplateNames{registry});
        // A constructor cannot use the ASSERT macros, because they return from the function.
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        boxTemplate = *parsed;
        engine::GameObject& object = scene.CreateObject("Spawner");
        object.GetTransform().SetPosition({3, 1, 40});
        spawner = object.AddComponent<PowerupSpawner>();
        spawner->prefabs = {boxTemplate};
        spawner->respawnTime = respawnTime;
    }
    // Lets the rider take the current box.
    void Take() {
        auto* box = dynamic_cast<TrickPowerup*>(spawner->CurrentPowerup());
        ASSERT_NE(box, nullptr);
        // The template names no trick, so one is set here; without it the receiver would refuse
        // the box.
        box->trick = &backflip;
        box->HandleTriggerEnter(riderObject);
        ASSERT_TRUE(box->PickedUp());
    }
};

TEST(PowerupTest, SpawnerWithoutRespawnTimeSpawnsOnce) {
    SpawnerTrack track(0.0f);
    track.Seconds(c_frame * 2);
    ASSERT_NE(track.spawner->CurrentPowerup(), nullptr);
    EXPECT_EQ(track.spawner->CurrentPowerup()->GetTransform().Position(), engine::Vec3(3, 1, 40));
    PickupPowerup* first = track.spawner->CurrentPowerup();
    track.Take();
    track.Seconds(30.0f);
    // A taken box remains the current one until a new box is made, so the same pointer after 30 s
    // means nothing was spawned again.
    EXPECT_EQ(track.spawner->CurrentPowerup(), first);
}

// The spawner first looks 0..1 s after it started, then every respawnTime; a box taken
// after that first second is replaced after more than one and at most two respawn times.
TEST(PowerupTest, TakenBoxIsReplacedWithinTwoRespawnTimes) {
    // Suppose the first look falls at 0.5 s, with others at 5.5, 10.5 and 15.5. A box taken at 1.0
    // is then replaced at 10.5, one taken at 4.9 also at 10.5, and one taken at 8.3 at 15.5: waits
    // of 9.5, 5.6 and 7.2 s.
    for (float waitBeforeTaking : {1.0f, 4.9f, 8.3f}) {
        SpawnerTrack track(5.0f);
        track.Seconds(waitBeforeTaking);
        PickupPowerup* first = track.spawner->CurrentPowerup();
        track.Take();
        double takenAt = track.runtime.GetClock().Time();
        // The 12 s limit ends the loop when no new box comes, and the upper bound below then fails
        // instead of the test hanging.
        while (track.spawner->CurrentPowerup() == first && track.runtime.GetClock().Time() < takenAt + 12.0) {
            track.runtime.Tick(c_frame);
        }
        double replacedAfter = track.runtime.GetClock().Time() - takenAt;
        EXPECT_GT(replacedAfter, 5.0) << waitBeforeTaking;
        EXPECT_LE(replacedAfter, 10.0 + 2 * c_frame) << waitBeforeTaking;
        EXPECT_NE(track.spawner->CurrentPowerup(), nullptr);
    }
}

}  // namespace
}  // namespace game
