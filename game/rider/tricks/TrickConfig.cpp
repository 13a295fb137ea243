/*
 * Reads trick assets and checks the numbers that the riding code depends on. The overload for the
 * motion data collects its fields, calls Finish and then tests the ranges; the overload for the
 * whole trick does the same for the display fields and the category. Problems are reported through
 * the reader rather than by a return value.
 */
#include "game/rider/tricks/TrickConfig.h"

#include "game/rider/config/StrictConfigReader.h"

namespace game {

std::string TrickConfig::LocalizedName(const Translate& translate) const {
    // An empty translationId, or no translator at all, yields trickName.
    return TranslateOrFallback(translate, translationId, trickName);
}

void ReadConfig(engine::ConfigReader& reader, TrickConfig::Trick& trick) {
    StrictConfigReader fields(reader);
    fields.Read("spinPoseEuler", trick.spinPoseEuler)
        .Read("poseTransitionInTime", trick.poseTransitionInTime)
        .Read("spinLoopSpeeds", trick.spinLoopSpeeds)
        .Read("spinAcceleration", trick.spinAcceleration)
        .Read("allowInputAirSpin", trick.allowInputAirSpin)
        .Require("duration", trick.duration)
        .Require("successTimeThreshold", trick.successTimeThreshold)
        .Require("trickSuccessChargeBonus", trick.trickSuccessChargeBonus);
    fields.Finish();
    // The rider divides by the duration (completeness ratio) and smooths over the
    // transition time; a trick that could never pass its threshold is an authoring slip.
    CheckAbove(reader, "duration", trick.duration, 0.0f);
    // Zero is refused here, but is fine for the acceleration, threshold and bonus below. The pose
    // angles and loop speeds get no range check, so negative ones pass.
    CheckAbove(reader, "poseTransitionInTime", trick.poseTransitionInTime, 0.0f);
    CheckAtLeast(reader, "spinAcceleration", trick.spinAcceleration, 0.0f);
    CheckAtLeast(reader, "successTimeThreshold", trick.successTimeThreshold, 0.0f);
    // The limit is the trick's own duration, and equality passes: a threshold of 1.0 fits a
    // duration of 1.0 but is reported for a duration of 0.8.
    CheckAtMost(reader, "successTimeThreshold", trick.successTimeThreshold, trick.duration);
    CheckAtLeast(reader, "trickSuccessChargeBonus", trick.trickSuccessChargeBonus, 0.0f);
}

void ReadConfig(engine::ConfigReader& reader, TrickConfig& config) {
    StrictConfigReader fields(reader);
    // Category names are matched by the table below, so a new AbstractType value also needs a row
    // there before an asset can use it.
    fields.Require("trickName", config.trickName)
        .Read("translationId", config.translationId)
        .Read("icon", config.icon)
        .Read("smallIcon", config.smallIcon)
        .Require("color", config.color)
        .Read("textColor", config.textColor)
        .ReadEnum("abstractType", config.abstractType,
                  {{"unknown", TrickConfig::AbstractType::unknown},
                   {"blue", TrickConfig::AbstractType::blue},
                   {"red", TrickConfig::AbstractType::red},
                   {"black", TrickConfig::AbstractType::black}})
        .Require("trickData", config.trickData);
    fields.Finish();
    CheckTextColor(reader, "textColor", config.textColor);
}

}  // namespace game
