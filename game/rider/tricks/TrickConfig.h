#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/ConfigReader.h"
#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "game/rider/tricks/Translate.h"

namespace game {

// An air trick that a trick box on the track hands to a rider: how the model turns
// while the trick runs, how long it takes and what it is worth. One shared asset per
// trick (data/Rider/Tricks/<name>.json); riders hold pointers to it.
struct TrickConfig {
    // The category match tracking records.
    enum class AbstractType : std::uint8_t { unknown = 0, blue = 1, red = 2, black = 3 };

    // The motion of the trick.
    struct Trick {
        engine::Vec3 spinPoseEuler{
            0.0f};  // pose angles (degrees) the model turns to; x and y mirror for goofy
        float poseTransitionInTime = 0.2f;     // smoothing time toward those angles
        engine::Vec3 spinLoopSpeeds{0.0f};     // rotation speeds (degrees per second) about x, y and z
        float spinAcceleration = 0.0f;         // degrees per second squared toward those speeds
        bool allowInputAirSpin = false;        // the turn input may add a spin about up
        float duration = 1.0f;                 // seconds to complete the trick
        float successTimeThreshold = 1.0f;     // after this, landing with the button held still counts
        float trickSuccessChargeBonus = 0.0f;  // charge on completion (0..maxBonusChargeLevel scale)
    };

    std::string trickName;      // fallback display name; the trick's identity in match tracking
    std::string translationId;  // translation key of the name
    std::string icon;           // picture in the data folder for the HUD's trick slots
    std::string smallIcon;      // picture for compact HUD entries
    engine::Color color = engine::Color::White();  // ring, box tint and effects
    std::string textColor;                         // "#rrggbb" inserted into rich-text feed lines
    AbstractType abstractType = AbstractType::unknown;
    Trick trickData;

    // The translated name, `trickName` when the key has no translation.
    std::string LocalizedName(const Translate& translate) const;
};

void ReadConfig(engine::ConfigReader& reader, TrickConfig::Trick& trick);
void ReadConfig(engine::ConfigReader& reader, TrickConfig& config);

}  // namespace game
