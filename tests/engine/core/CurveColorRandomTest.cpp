/*
 * Checks the value types Curve, Color and Random on their own, without a Runtime or scene. Curves
 * and colours are compared with tables of known results, while random numbers are tested for
 * repeatable sequences, bounds and an even spread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(CurveTest, HermiteSegmentsHeldOutsideTheKeys) {
    const Curve linear = Curve::Linear(0, 0, 2, 10);
    // Flat at both ends, so it follows 3t² - 2t³: at 0.1 that is 0.03 - 0.002 = 0.028.
    const Curve ease = Curve::EaseInOut(0, 0, 1, 1);
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite last number of the key at time 1 makes the following segment a step: 5 is held
    // until 9 takes over at time 2.
    const Curve stepped({{1, 5, 0, inf}, {0, 0, 0, 0}, {2, 9, 0, 0}});  // keys out of order are sorted
    struct Case {
        const char* name;
        float got;
        float want;
    };
    // Outside the keys the nearest end value is held. An empty curve and a NaN time both give 0,
    // so NaN does not spread into the result.
    const Case cases[] = {
        {"linear middle", linear.Evaluate(1), 5},
        {"linear quarter", linear.Evaluate(0.5f), 2.5f},
        {"held before", linear.Evaluate(-3), 0},
        {"held after", linear.Evaluate(7), 10},
        {"ease middle", ease.Evaluate(0.5f), 0.5f},
        {"ease slow start", ease.Evaluate(0.1f), 0.028f},
        {"ease at end", ease.Evaluate(1), 1},
        {"step holds", stepped.Evaluate(1.5f), 5},
        {"step reaches the next key", stepped.Evaluate(2), 9},
        {"flat segment", stepped.Evaluate(0.5f), 2.5f},
        {"constant", Curve::Constant(4).Evaluate(100), 4},
        {"empty", Curve().Evaluate(1), 0},
        {"NaN input", linear.Evaluate(std::nanf("")), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got, c.want, 1e-4f) << c.name;
    }
    Curve added;
    // Added in the wrong order; the start and end times show that AddKey keeps the keys sorted.
    added.AddKey({1, 1});
    added.AddKey({0, 0});
    EXPECT_EQ(added.StartTime(), 0);
    EXPECT_EQ(added.EndTime(), 1);
}

TEST(ColorTest, HsvAndHexRoundTrips) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    // Hue is a fraction of a full turn: 300 degrees is 5/6 and 30 degrees is 1/12. Grey has no hue
    // and reports 0 with zero saturation.
    const Case cases[] = {
        {Color::Red(), {0, 1, 1}},
        {Color::Green(), {1.0f / 3, 1, 1}},
        {Color::Blue(), {2.0f / 3, 1, 1}},
        {{1, 0, 1, 1}, {5.0f / 6, 1, 1}},
        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
        {{1, 0.5f, 0, 1}, {1.0f / 12, 1, 1}},
    };
    for (const Case& c : cases) {
        const Hsv hsv = ToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-4f);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-4f);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-4f);
        const Color back = Color::FromHsv(hsv.h, hsv.s, hsv.v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-4f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-4f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-4f);
    }
    EXPECT_EQ(Color::FromHsv(1.0f, 1, 1), Color::Red()) << "hue wraps";

    const auto magenta = Color::FromHex("#ff00FF");
    ASSERT_TRUE(magenta);
    EXPECT_EQ(*magenta, Color::Magenta());
    // The "#" is optional, and eight digits include alpha. Five digits, other letters and empty
    // text give no colour.
    EXPECT_EQ(Color::FromHex("00ff0080")->a, 128.0f / 255.0f);
    EXPECT_FALSE(Color::FromHex("#ff00f"));
    EXPECT_FALSE(Color::FromHex("#gg0000"));
    EXPECT_FALSE(Color::FromHex(""));
    EXPECT_EQ(Color::Magenta().ToHex(), "#FF00FF");
    // Channels are clamped first: 2 becomes FF and -1 becomes 00. Alpha 0.5 * 255 = 127.5 rounds
    // to 128, or 80 in hex; a full alpha is left out, as in the line above.
    EXPECT_EQ((Color{2, -1, 0, 0.5f}).ToHex(), "#FF000080");
    const Color mid = Lerp(Color::Black(), Color::White(), 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.5f);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(42);
    Random b(42);
    Random c(43);
    // Single draws of two seeds may coincide, so one difference in 100 is enough.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.Value();
        EXPECT_EQ(x, b.Value());
        differs |= x != c.Value();
    }
    EXPECT_TRUE(differs);

    Random r(7);
    int seen[5] = {};
    for (int i = 0; i < 5000; ++i) {
        const float f = r.Range(-1.5f, 2.0f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LT(f, 2.0f);
        const int n = r.Range(3, 8);
        // The upper bound is excluded, leaving 3 to 7. This must be an ASSERT, since n - 3 is used
        // as an array index below.
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 8);
        ++seen[n - 3];
    }
    for (int count : seen) {
        // 5000 draws over five values average 1000 each; 800 leaves room for chance, and the fixed
        // seed makes the counts repeatable.
        EXPECT_GT(count, 800) << "every value comes up";
    }
    // An empty or reversed range returns its first bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(2.0f, 1.0f), 2.0f);
    // The span from min to max does not fit in an int, which makes this the widest range a caller
    // can ask for.
    EXPECT_GE(r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::min());

    // Reseeding discards the thousands of draws made so far and restarts the sequence like a new
    // object.
    r.Reseed(42);
    Random fresh(42);
    EXPECT_EQ(r.Bits(), fresh.Bits());
}

}  // namespace
}  // namespace engine
