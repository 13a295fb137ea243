#pragma once

#include <string>

#include "engine/assets/ConfigReader.h"
#include "engine/core/Color.h"
#include "game/rider/tricks/Translate.h"

namespace game {

// A grab pose that a pose box hands to a rider: the animation pose it shows, how long
// it is held and how much it adds to spins and tricks. One shared asset per pose
// (data/Rider/Poses/<name>.json).
struct PoseConfig {
    struct TrickPose {
        int animatorPoseId = 1;                   // value of the animation integer "AirPose"; above 0
        float duration = 5.0f;                    // seconds the pose is held after pickup
        float halfSpinSuccessChargeBonus = 0.0f;  // charge per 180 degrees of input spin
        float trickSuccessChargeBonus = 0.0f;     // extra charge for each trick completed meanwhile
    };

    std::string poseName;       // fallback display name
    std::string translationId;  // translation key of the name
    std::string icon;           // picture in the data folder
    engine::Color color = engine::Color::White();
    std::string textColor;  // "#rrggbb" for rich-text feed lines
    TrickPose poseData;

    // The translated name, `poseName` when the key has no translation.
    std::string LocalizedName(const Translate& translate) const;
};

void ReadConfig(engine::ConfigReader& reader, PoseConfig::TrickPose& pose);
void ReadConfig(engine::ConfigReader& reader, PoseConfig& config);

}  // namespace game
