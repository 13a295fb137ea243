#pragma once

#include <map>
#include <string>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/render/ParticleEmitter.h"

namespace game {

// The rider's particle effects as authored ("Rider/Fx/Effects.json"): per effect of
// PlayerFx its particles, how long a start plays it (0: until stopped), where it
// sits on the rider and which tint group it belongs to.
struct RiderFxLibrary {
    enum class Tint { None, PowerUp, Trick };
    struct Effect {
        engine::ParticleSettings particles;
        float duration = 0.0f;
        engine::Vec3 offset{0.0f};    // from the rider's origin, in the rider's frame
        engine::Vec3 rotation{0.0f};  // Euler degrees; particles leave along the turned up axis
        Tint tint = Tint::None;
    };

    float turnTreshold = 0.6f;
    engine::Color defaultPowerUpColor = engine::Color::White();
    // Pooled effects left on the snow where the rider lands (RiderLandingFx), by template name;
    // spawned only where the scene's pools hold them. Empty: none.
    std::string landingPuff;
    std::string fallPuff;
    std::map<std::string, Effect, std::less<>> effects;  // by PlayerFx field name ("cruise", "jump", ...)

    // Unknown effect names and malformed fields fail the load, naming file and field.
    static engine::AssetResult<RiderFxLibrary> Load(const engine::DataFolder& data, const std::string& path);
};

}  // namespace game
