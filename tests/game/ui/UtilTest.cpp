/*
 * Checks the vector, colour and transform helpers of Util against exact expected values. The first
 * two tests are plain arithmetic, while the last one boots a Runtime because it takes its
 * Transform from an object in the active scene.
 */
#include "game/ui/Util.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST(UtilTest, VectorAndColourFunctions) {
    EXPECT_EQ(Util::SetX({1, 2, 3}, 9), Vec3(9, 2, 3));
    EXPECT_EQ(Util::SetY({1, 2, 3}, 9), Vec3(1, 9, 3));
    EXPECT_EQ(Util::WithZ(Vec3{1, 2, 3}, 9), Vec3(1, 2, 9));
    EXPECT_EQ(Util::WithX(Vec2{1, 2}, 9), Vec2(9, 2));
    EXPECT_EQ(Util::WithY(Vec2{1, 2}, 9), Vec2(1, 9));
    EXPECT_EQ(Util::Multiply({1, 2, 3}, 2, 0, -1), Vec3(2, 0, -3));
    EXPECT_EQ(Util::Multiply({1, 2, 3}, Vec3{3, 2, 1}), Vec3(3, 4, 3));
    EXPECT_EQ(Util::Clamp({-5, 0.5f, 7}, {0, 0, 0}, {1, 1, 1}), Vec3(0, 0.5f, 1));
    EXPECT_EQ(Util::AsXZ({4, 5}), Vec3(4, 0, 5));
    EXPECT_EQ(Util::WithA(engine::Color::Red(), 0.25f), (engine::Color{1, 0, 0, 0.25f}));
}

TEST(UtilTest, RemapClampsAndSurvivesAnEmptyRange) {
    struct Row {
        float f, fromMin, fromMax, toMin, toMax, expected;
    };
    // Values outside the source range stop at the target's ends: -1 gives 0 and 11 gives 100. A
    // reversed range still works: 5 in 10 to 0 is halfway, so 0.5. When both source ends are 3
    // there is no width to divide by: 2 lies below and gives toMin, 10, while 3 itself gives
    // toMax, 20.
    for (const Row& r : {Row{5, 0, 10, 0, 100, 50}, Row{-1, 0, 10, 0, 100, 0}, Row{11, 0, 10, 0, 100, 100},
                         Row{5, 10, 0, 0, 1, 0.5f}, Row{2, 3, 3, 10, 20, 10}, Row{3, 3, 3, 10, 20, 20}}) {
        EXPECT_FLOAT_EQ(Util::Remap(r.f, r.fromMin, r.fromMax, r.toMin, r.toMax), r.expected) << r.f;
    }
}

TEST(UtilTest, DefaultsResetsOnlyTheChosenParts) {
    engine::Runtime runtime;
    engine::Transform& t = runtime.Scenes().ActiveScene().CreateObject("O").GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 90, 0});
    t.SetLocalScale({2, 2, 2});
    // The middle flag is the rotation's: the 90 degree turn must survive this call and go only
    // with the flagless one below.
    Util::Defaults(t, true, false, true);
    EXPECT_EQ(t.LocalPosition(), Vec3(0));
    EXPECT_EQ(t.LocalScale(), Vec3(1));
    EXPECT_NE(t.LocalRotation(), engine::kIdentityRotation);
    Util::Defaults(t);
    EXPECT_EQ(t.LocalRotation(), engine::kIdentityRotation);
}

}  // namespace
}  // namespace game
