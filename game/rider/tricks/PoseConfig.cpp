/*
 * Reads pose assets and rejects unusable values. Each ReadConfig passes its keys through a
 * StrictConfigReader, calls Finish, then checks the values it has read against their limits. The
 * nested pose data has its own overload, so its limits are kept apart from the display fields.
 */
#include "game/rider/tricks/PoseConfig.h"

#include "game/rider/config/StrictConfigReader.h"

namespace game {

std::string PoseConfig::LocalizedName(const Translate& translate) const {
    // Key first, fallback second: both are strings, so swapping them would still compile. An empty
    // translationId gives poseName without calling the translator.
    return TranslateOrFallback(translate, translationId, poseName);
}

void ReadConfig(engine::ConfigReader& reader, PoseConfig::TrickPose& pose) {
    StrictConfigReader fields(reader);
    fields.Require("animatorPoseId", pose.animatorPoseId)
        .Require("duration", pose.duration)
        .Require("halfSpinSuccessChargeBonus", pose.halfSpinSuccessChargeBonus)
        .Require("trickSuccessChargeBonus", pose.trickSuccessChargeBonus);
    fields.Finish();
    // 0 and below are the animation's "no pose" (-1 shrug, -2 trick without pose).
    if (pose.animatorPoseId <= 0) {
        reader.Member("animatorPoseId").Fail("must be above 0");
    }
    // A duration of exactly 0 is refused, while a bonus of 0 is allowed and simply adds no charge.
    CheckAbove(reader, "duration", pose.duration, 0.0f);
    CheckAtLeast(reader, "halfSpinSuccessChargeBonus", pose.halfSpinSuccessChargeBonus, 0.0f);
    CheckAtLeast(reader, "trickSuccessChargeBonus", pose.trickSuccessChargeBonus, 0.0f);
}

void ReadConfig(engine::ConfigReader& reader, PoseConfig& config) {
    StrictConfigReader fields(reader);
    fields.Require("poseName", config.poseName)
        .Read("translationId", config.translationId)
        .Read("icon", config.icon)
        .Require("color", config.color)
        .Read("textColor", config.textColor)
        .Require("poseData", config.poseData);
    fields.Finish();
    CheckTextColor(reader, "textColor", config.textColor);
}

}  // namespace game
