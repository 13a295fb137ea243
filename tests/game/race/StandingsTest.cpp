/*
 * Checks how racers are ordered during and after a race, and the lap texts on the finish banner.
 * The first test feeds bare numbers to the placement rule. The second drives a RaceStandings
 * object through one race on a straight line: add riders, step, change laps, record a finisher,
 * then complete. The steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/race/FinishBannerText.h"
#include "game/race/Placement.h"
#include "game/race/RaceStandings.h"

namespace game {
namespace {

TEST(Placement, LapsThenSeatingThenDistanceWithSharedTies) {
    struct Case {
        const char* what;
        std::vector<PlacementInput> racers;
        std::vector<int> placements;
    };
    // A place is one plus the number of racers counted ahead. With remaining distances 0.1, 0.4,
    // 0.4 and 0.6 both middle racers have one ahead and share 2, and the last has three ahead and
    // gets 4, so 3 is skipped.
    const Case cases[] = {
        {"nearer the finish is ahead", {{0, false, 0.8f}, {0, false, 0.2f}, {0, false, 0.5f}}, {3, 1, 2}},
        {"a lap more beats any distance", {{1, false, 0.9f}, {0, false, 0.01f}}, {1, 2}},
        {"equal distance shares the place",
         {{0, false, 0.1f}, {0, false, 0.4f}, {0, false, 0.4f}, {0, false, 0.6f}},
         {1, 2, 2, 4}},
        // The seated rider on the start lift is far from the finish point: the
        // unseated one counts it ahead, and it counts the nearer one ahead too.
        {"seated versus nearer unseated", {{0, true, 1.0f}, {0, false, 0.3f}}, {2, 2}},
        {"seated versus farther unseated", {{0, true, 0.1f}, {0, false, 0.3f}}, {1, 2}},
        {"no progress value counts nobody ahead", {{0, false, 0.9f}, {0, false, 0.1f, false}}, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputePlacements(c.racers), c.placements) << c.what;
    }
}

class Marker : public engine::Component {};

TEST(RaceStandings, TracksProgressPlacementsAndTheFinishOrder) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    auto rider = [&](const char* name, float z) -> engine::Component& {
        engine::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        return *object.AddComponent<Marker>();
    };
    engine::Component& a = rider("A", 100.0f);
    engine::Component& b = rider("B", 40.0f);
    engine::Component& c = rider("C", 40.0f);
    RaceStandings standings;
    // Progress is what remains towards the first point, as a share of the span: z 100 reads 1.0
    // and z 40 reads 0.4, so the smaller value leads.
    standings.Begin({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 100.0f});
    for (engine::Component* r : {&a, &b, &c}) {
        standings.Add(*r);
        standings.Add(*r);  // once only
    }
    ASSERT_EQ(standings.Playing().size(), 3u);
    // An empty predicate means nobody is seated.
    standings.Step({});
    EXPECT_FLOAT_EQ(standings.Progress(&a), 1.0f);
    EXPECT_FLOAT_EQ(standings.Progress(&b), 0.4f);
    EXPECT_EQ(standings.Ranking(&a), 3);
    EXPECT_EQ(standings.Ranking(&b), 1);
    EXPECT_EQ(standings.Ranking(&c), 1);
    EXPECT_EQ(standings.Ranking(nullptr), 0);

    standings.SetLaps(&a, 1);  // A began its second lap
    standings.Step([&](const engine::Component& r) { return &r == &c; });
    EXPECT_EQ(standings.Ranking(&a), 1);
    EXPECT_EQ(standings.Ranking(&c), 2);  // seated beats the unseated rider at the same place
    EXPECT_EQ(standings.Ranking(&b), 3);

    // Appending b again returns the place it already holds and adds no second entry.
    EXPECT_EQ(standings.AppendFinished(b), 1);
    EXPECT_EQ(standings.AppendFinished(b), 1);
    EXPECT_EQ(standings.FinishedPlacement(&a), std::numeric_limits<int>::max());
    // The end: the unfinished follow by time.
    standings.Complete([&](const engine::Component& r) { return &r == &a ? 50.0f : 20.0f; });
    // Riders already recorded keep their place, so b stays first. c with 20 then goes ahead of a
    // with 50.
    ASSERT_EQ(standings.Finished().size(), 3u);
    EXPECT_EQ(standings.FinishedPlacement(&b), 1);
    EXPECT_EQ(standings.FinishedPlacement(&c), 2);
    EXPECT_EQ(standings.FinishedPlacement(&a), 3);
}

TEST(FinishBanner, LapTextsOfOneAndThreeLapRaces) {
    EXPECT_EQ(FinishBannerText::AtStart(true, 3), "Lap: 1/3");
    EXPECT_EQ(FinishBannerText::AtStart(true, 1), "Lap: 1/1");
    EXPECT_EQ(FinishBannerText::AtStart(false, 3), "Finish");
    // One finished lap of three announces lap 2. After two, the next crossing ends the race, so
    // the text changes to Finish.
    EXPECT_EQ(FinishBannerText::AfterLap(1, 3), "Lap\n 2/3");
    EXPECT_EQ(FinishBannerText::AfterLap(2, 3), "Finish");
}

}  // namespace
}  // namespace game
