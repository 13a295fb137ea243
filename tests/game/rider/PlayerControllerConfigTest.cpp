#include "game/rider/config/PlayerControllerConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/ConfigFile.h"
#include "tests/game/rider/RiderDataFolder.h"

namespace game {
namespace {

nlohmann::json ShippedJson() {
    engine::DataFolder data = testing::ShippedData();
    auto json = engine::ConfigFile::LoadJson(data, PlayerControllerConfig::c_defaultPath);
    EXPECT_TRUE(json.Ok()) << json.Error();
    return json.Ok() ? *json : nlohmann::json::object();
}

TEST(PlayerControllerConfigTest, ShippedTuningLoads) {
    engine::DataFolder data = testing::ShippedData();
    auto config = PlayerControllerConfig::Load(data);
    ASSERT_TRUE(config.Ok()) << config.Error();
    EXPECT_FLOAT_EQ(config->jumpSafeNotGroundedTime, 0.22f);
    EXPECT_FLOAT_EQ(config->jumpForceCurve.Evaluate(1.0f), 1.0f);
}

// The feel the tuning is meant to give, worked out from the movement rules with the
// shipped values (see docs/rider-tuning.md). Catches edits that break the ride.
TEST(PlayerControllerConfigTest, ShippedTuningFeelsLikeSnowboarding) {
    engine::DataFolder data = testing::ShippedData();
    auto loaded = PlayerControllerConfig::Load(data);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const PlayerControllerConfig& c = *loaded;

    // Speed cap on a main slope of 15..22 degrees (no bonus charge): 50..70 km/h.
    for (float slope : {15.0f, 22.0f}) {
        float cap = c.maxBaseHorizontalVelocity +
                    c.slopeHorizontalVelocity * c.boostSlopeHorizontalVelocityCurve.Evaluate(slope / 90.0f);
        EXPECT_GE(cap * 3.6f, 50.0f) << slope;
        EXPECT_LE(cap * 3.6f, 70.0f) << slope;
    }
    // The slope really pulls the rider up to speed in a few seconds (20 degrees, at rest).
    float pull = std::sin(20.0f * 3.14159265f / 180.0f) * c.trackTiltAcceletration *
                 c.relativeTrackTiltContribution.Evaluate(20.0f / c.groundNormalMaxAngle) *
                 c.accelerationStrenghtPerVelocityValue.Evaluate(0.0f);
    EXPECT_GT(c.maxBaseHorizontalVelocity / pull, 3.0f);
    EXPECT_LT(c.maxBaseHorizontalVelocity / pull, 8.0f);

    // A fully charged jump off a 20-degree ramp lip at cruise speed: a few metres up.
    float lift = c.maxBaseHorizontalVelocity * std::tan(20.0f * 3.14159265f / 180.0f) +
                 c.jumpVelocity * c.jumpForceCurve.Evaluate(1.0f);
    float apex = lift * lift / (2.0f * -c.gravityJumping);
    EXPECT_GE(apex, 2.0f);
    EXPECT_LE(apex, 6.0f);
    // After the jump's probe pause the rider is clear of the grounded band.
    float t = c.jumpSafeNotGroundedTime;
    float unboostedLift = c.jumpVelocity * c.jumpForceCurve.Evaluate(0.0f);
    EXPECT_GT(unboostedLift * t + 0.5f * c.gravityJumping * t * t, c.maxGroundedDistance);

    // Boost makes carving bite: more turn rate and much more grip.
    EXPECT_GT(c.steerRotationTargetVelocityBoosted, c.steerRotationTargetVelocity);
    EXPECT_GE(c.turnStrengthBoosted, 2.0f * c.turnStrength);

    // On/off steering keeps its speed: the edge grips a board lagging up to 20 degrees behind its turn,
    // and only a board skidding across its motion brakes. Steering within the 36 degrees by which the
    // banked turns of the shipped tracks tilt the fall line keeps the grip; a held turn across the
    // slope loses it.
    EXPECT_FLOAT_EQ(c.carveGripCurve.Evaluate(std::sin(20.0f * 3.14159265f / 180.0f)), 1.0f);
    EXPECT_FLOAT_EQ(c.carveGripCurve.Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.carveCrossSlopeGripCurve.Evaluate(36.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.carveCrossSlopeGripCurve.Evaluate(90.0f), 0.0f);
    // The slope carries a board left alone: one turned well off the way down comes round in about a
    // second, a small correction keeps its heading for a while, and a tap keeps it at all before that.
    EXPECT_GE(c.slopeSettleCurve.Evaluate(60.0f), 60.0f);
    EXPECT_LE(c.slopeSettleCurve.Evaluate(5.0f), 10.0f);
    EXPECT_GE(c.slopeSettleDelay, 0.3f);
    EXPECT_LE(c.slopeSettleDelay, 1.0f);
    EXPECT_FLOAT_EQ(c.slopeSettleTiltCurve.Evaluate(0.0f), 0.0f) << "flat snow leaves the board alone";
    EXPECT_GE(c.obstacleGlanceSpeed, c.steerRotationTargetVelocity) << "a wall wins over the steering";

    // Spins need commitment: a half turn takes at least half a second of holding.
    float spinUp = c.defaultYSpinSpeed / c.spinRecoverAcceleration;
    float halfTurnTime = c.groundReleaseSafeExtraTime +
                         (90.0f < 0.5f * c.defaultYSpinSpeed * spinUp
                              ? std::sqrt(2.0f * 90.0f / c.spinRecoverAcceleration)
                              : spinUp + (90.0f - 0.5f * c.defaultYSpinSpeed * spinUp) / c.defaultYSpinSpeed);
    EXPECT_GE(halfTurnTime, 0.5f);

    // A trick pays and is felt: one half turn off a kick raises the cap by at least 10 % of the cruise on a
    // 15-degree slope and keeps at least half of that for 5 s; all the charge there is stays under 95 km/h.
    const float cruise15 =
        c.maxBaseHorizontalVelocity +
        c.slopeHorizontalVelocity * c.boostSlopeHorizontalVelocityCurve.Evaluate(15.0f / 90.0f);
    const auto bonusAt = [&c](float charge) {
        return c.maxBonusSpeed * c.bonusVelocityPerChargeLevel.Evaluate(charge / c.maxBonusChargeLevel);
    };
    const float halfTurn = c.airSpinMinCoolnessPerHalfRotation;
    EXPECT_GE(bonusAt(halfTurn), 0.1f * cruise15);
    EXPECT_GE(bonusAt(halfTurn - 5.0f * c.bonusSpeedChargeDecay), 0.5f * bonusAt(halfTurn));
    EXPECT_LE((c.maxBaseHorizontalVelocity + c.slopeHorizontalVelocity + c.maxBonusSpeed) * 3.6f, 95.0f);

    // Rails wobble but can be held: the stick outruns the strongest wobble.
    float wobble = 0.0f;
    for (const engine::Keyframe& key : c.railBallanceNoisePowerCurve.Keys()) {
        wobble = std::max(wobble, std::fabs(key.value));
    }
    EXPECT_GT(wobble, 0.2f);
    EXPECT_GT(c.railBallancePlayerInputStrenght, 1.5f * wobble);
}

TEST(PlayerControllerConfigTest, BadValuesNameTheField) {
    struct Case {
        const char* field;
        nlohmann::json value;  // null: remove the field
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"gravityFalling", 30, "field 'gravityFalling': must be below 0"},
        {"maxBaseHorizontalVelocity", 0, "field 'maxBaseHorizontalVelocity': must be above 0"},
        {"boostExtraMaxVelocity", nullptr, "field 'boostExtraMaxVelocity': missing"},
        {"jumpVelocity", "high", "field 'jumpVelocity': expected number"},
        {"railBallanceNoiseFrequencyCurve", nlohmann::json::parse("[[0, 0], [1, 2]]"),
         "field 'railBallanceNoiseFrequencyCurve': must stay above 0"},
        {"jumpForceCurve", nlohmann::json::parse("[[1, 1], [0, 2]]"),
         "field 'jumpForceCurve[1]': key times must not decrease"},
        {"perpendicularDragCurve", nlohmann::json::parse("[[0, 1, 2]]"), "field 'perpendicularDragCurve[0]'"},
        {"maxRayToGroundDistance", 0.2, "field 'maxRayToGroundDistance': must be above 0.35"},
        {"maxGroundedDistanse", 1, "field 'maxGroundedDistanse': unknown field"},
        {"slopeSettleDelay", -0.5, "field 'slopeSettleDelay': must be at least 0"},
        {"carveGripCurve", nullptr, "field 'carveGripCurve': missing"},
    };
    for (const Case& c : cases) {
        nlohmann::json json = ShippedJson();
        if (c.value.is_null()) {
            json.erase(c.field);
        } else {
            json[c.field] = c.value;
        }
        auto config =
            engine::ConfigFile::Read<PlayerControllerConfig>(json, "data/Rider/PlayerControllerConfig.json");
        ASSERT_FALSE(config.Ok()) << c.field;
        EXPECT_NE(config.Error().find("data/Rider/PlayerControllerConfig.json: " + c.expected),
                  std::string::npos)
            << c.field << " -> " << config.Error();
    }
}

}  // namespace
}  // namespace game
