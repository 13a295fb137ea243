/*
 * Plays a short timeline against real scene objects and checks the camera pose, active states,
 * markers and the ended event. The fixture parses kIntro, builds a root whose children carry the
 * names the tracks target, adds the Timeline component and records its events in `markers` and
 * `ended`. Time moves only through Play, Advance and SkipToEnd; the Runtime is never ticked, so
 * the size of each step is exact.
 */
#include "engine/anim/Timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Banner's range closes before the end and Podium's exactly at it, so the two finish in different
// states. "Missing" matches no child of the root, which must lead to a warning and not stop
// playback.
constexpr const char* kIntro = R"({
  "duration": 4,
  "markers": [{"time": 0, "name": "introStart"}, {"time": 1, "name": "Cheer_0"},
              {"time": 2, "name": "Cheer_1"}, {"time": 4, "name": "introEnd"}],
  "transforms": [{"target": "Camera",
                  "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 4, "value": [0, 0, 8]}],
                  "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 4, "value": [0, 90, 0]}]}],
  "activations": [{"target": "Banner", "active": [[1, 3]]}, {"target": "Podium", "active": [[2, 4]]},
                  {"target": "Missing", "active": [[0, 4]]}]
})";

class TimelineTest : public ::testing::Test {
  protected:
    TimelineTest() {
        auto data = TimelineData::Parse(kIntro, "data/Timelines/intro.json");
        // The ASSERT_ macros return from the function, which a constructor does not allow, so this
        // is an EXPECT.
        EXPECT_TRUE(data) << data.Error();
        GameObject& root = runtime.Scenes().ActiveScene().CreateObject("IntroTimeline");
        camera = &root.CreateChild("Camera");
        banner = &root.CreateChild("Banner");
        podium = &root.CreateChild("Podium");
        timeline = root.AddComponent<Timeline>(*data);
        _markers =
            timeline->OnMarker.Subscribe([this](std::string_view name) { markers.emplace_back(name); });
        _ended = timeline->OnEnded.Subscribe([this] { ++ended; });
    }

    Runtime runtime;
    GameObject* camera = nullptr;
    GameObject* banner = nullptr;
    GameObject* podium = nullptr;
    Timeline* timeline = nullptr;
    std::vector<std::string> markers;
    int ended = 0;

  private:
    // Declared last and so destroyed first, while the runtime and the members their callbacks
    // write to still exist.
    Subscription _markers;
    Subscription _ended;
};

TEST_F(TimelineTest, PlaysTracksAndRaisesEachMarkerOnceThenEnds) {
    // Must exist before Play so that the warning about the unresolved target is captured whenever
    // playback raises it.
    LogCapture log;
    timeline->Play();
    // Play already applies the state of time 0, which lies outside Banner's range [1, 3].
    EXPECT_FALSE(banner->ActiveSelf());
    timeline->Advance(1.5f);
    EXPECT_EQ(markers, (std::vector<std::string>{"introStart", "Cheer_0"}));
    EXPECT_TRUE(banner->ActiveSelf());
    // Linear between the keys: 8 * 1.5 / 4 = 3.
    EXPECT_NEAR(camera->GetTransform().LocalPosition().z, 3.0f, 1e-5f);
    // Lands exactly on Cheer_1 at time 2. The next step starts from there and must not raise it
    // again.
    timeline->Advance(0.5f);
    timeline->Advance(10.0f);  // past the end: every marker once, held at the end
    EXPECT_EQ(markers, (std::vector<std::string>{"introStart", "Cheer_0", "Cheer_1", "introEnd"}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_FLOAT_EQ(timeline->Time(), 4.0f);
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_TRUE(podium->ActiveSelf());  // its range closes at the end: it keeps the last state
    EXPECT_NEAR(camera->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    timeline->Advance(1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no object 'Missing'"));
}

TEST_F(TimelineTest, SkipJumpsToTheEndPoseWithoutTheSkippedMarkers) {
    EXPECT_FALSE(timeline->SkipToEnd());  // not playing
    timeline->Play();
    timeline->Advance(0.5f);
    // From 0.5 the jump passes Cheer_0, Cheer_1 and introEnd without raising them, yet OnEnded
    // still fires once.
    EXPECT_TRUE(timeline->SkipToEnd());
    EXPECT_EQ(markers, (std::vector<std::string>{"introStart"}));
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(camera->GetTransform().LocalPosition().z, 8.0f, 1e-5f);
    EXPECT_TRUE(podium->ActiveSelf());
    EXPECT_FALSE(timeline->SkipToEnd());
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace engine
