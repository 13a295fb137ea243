// The tutorial on its shipped track, with the game's own riders.
#include <gtest/gtest.h>

#include "engine/core/Collision.h"
#include "game/race/ResetPoint.h"
#include "game/race/track/TrackInstance.h"
#include "game/race/tutorial/TutorialLesson.h"
#include "game/rider/PlayerController.h"
#include "game/rider/props/Checkpoint.h"
#include "tests/game/tutorial/TutorialRig.h"

namespace game::testing {
namespace {

// A rider entering each lesson's arch in turn gets that lesson as its objective, on its phone too,
// and from then on starts again a few metres before the arch; the lessons reached are kept in order.
TEST(TutorialTrack, EachArchTeachesItsLessonAndARetryStartsJustBeforeIt) {
    TutorialRig tutorial(true, true);
    tutorial.ToTheRace(1);
    ASSERT_EQ(tutorial.State(), GameStates::GAME);
    GameRig& rig = tutorial.rig;
    const BuiltTrack& track = TrackInstance::Find(rig.runtime.Scenes().ActiveScene())->Track();
    ASSERT_EQ(track.lessons.size(), track.description.lessons.size());
    ASSERT_GE(track.lessons.size(), 8u);
    const int device = tutorial.ids[0];
    auto& rider = static_cast<PlayerController&>(*tutorial.Player(device).PlayerController());
    Objective* objective = Objective::Of(rider);
    ASSERT_NE(objective, nullptr);
    std::vector<std::string> heard;
    auto sub =
        objective->onHudObjectiveUpdate.Subscribe([&](const std::string& text) { heard.push_back(text); });

    for (const TrackPiece& piece : track.lessons) {
        const TrackLesson& data = track.description.lessons[piece.index];
        SCOPED_TRACE(data.id);
        engine::GameObject& arch = *piece.object.Get();
        const auto* lesson = arch.GetComponent<TutorialLesson>();
        const auto* gate = arch.GetComponent<Checkpoint>();
        ASSERT_NE(lesson, nullptr);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(lesson->GetObjectiveUIText(), data.id);
        EXPECT_EQ(gate->checkpointId, "Lesson " + std::to_string(piece.index + 1));
        EXPECT_EQ(gate->checkpointOrder, static_cast<int>(piece.index) + 1);
        rider.WarpToPosition(arch.GetTransform().Position() + engine::Vec3(0.0f, 1.0f, 0.0f),
                             rider.GetTransform().Rotation(), 0.0f, {}, false);
        rig.Frames(10);
        EXPECT_EQ(objective->Text(), lesson->ObjectiveText());
        EXPECT_EQ(rig.service.Device(device)->LastData().value("objective", ""), lesson->ObjectiveText());
        // Starting again: a few metres up the line from the arch, where the lesson's checkpoint puts riders.
        engine::Transform* retry = rider.CurrentyOverridenResetPoint();
        ASSERT_EQ(retry, lesson->retryResetPosition.Get());
        const float before = data.at - track.line->Closest(retry->Position(), data.at);
        EXPECT_GT(before, 3.0f);
        EXPECT_LT(before, 10.0f);
    }
    ASSERT_EQ(objective->History().size(), track.lessons.size());
    for (std::size_t i = 0; i < track.lessons.size(); ++i) {
        EXPECT_EQ(objective->History()[i].id, "Lesson " + std::to_string(i + 1));
        EXPECT_EQ(objective->History()[i].key, track.description.lessons[i].id);
    }
    EXPECT_EQ(heard.size(), track.lessons.size());
}

// A rider who falls into the gap lands on its floor and tries the jump again from before its arch.
TEST(TutorialTrack, FallingIntoTheGapRetriesTheJump) {
    TutorialRig tutorial(true, true);
    tutorial.ToTheRace(1);
    ASSERT_EQ(tutorial.State(), GameStates::GAME);
    GameRig& rig = tutorial.rig;
    const BuiltTrack& track = TrackInstance::Find(rig.runtime.Scenes().ActiveScene())->Track();
    ASSERT_EQ(track.gaps.size(), 1u);
    auto* floor = track.gaps.front().object->GetComponent<ResetPoint>();
    ASSERT_NE(floor, nullptr);
    const TrackPiece* jump = nullptr;
    for (const TrackPiece& piece : track.lessons) {
        if (piece.object->GetComponent<TutorialLesson>()->endResetPoint.Get() == floor) {
            jump = &piece;
        }
    }
    ASSERT_NE(jump, nullptr) << "no lesson ends at the gap";
    EXPECT_LT(track.description.lessons[jump->index].at, track.description.gaps.front().at);
    auto& rider = static_cast<PlayerController&>(*tutorial.Player(tutorial.ids[0]).PlayerController());
    rider.WarpToPosition(jump->object->GetTransform().Position() + engine::Vec3(0.0f, 1.0f, 0.0f),
                         rider.GetTransform().Rotation(), 0.0f, {}, false);
    rig.Frames(3);
    engine::Collision touch;
    touch.collider = rider.RiderCollider();
    floor->OnCollisionEnter(touch);
    rig.Seconds(0.35);
    const engine::Transform* retry = jump->object->GetComponent<TutorialLesson>()->retryResetPosition.Get();
    ASSERT_NE(retry, nullptr);
    EXPECT_LT(glm::distance(rider.GetTransform().Position(), retry->Position()), 0.5f);
}

}  // namespace
}  // namespace game::testing
