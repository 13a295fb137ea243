/*
 * Loads the authored rider effects and checks them in two stages. ConfigFile::Load fills an
 * FxConfig, with the ReadConfig functions checking keys and values; Load then compares the effect
 * names with the known list and copies the entries into the library. A failure in either stage
 * answers an error instead of a partly filled library.
 */
#include "game/rider/fx/RiderFxLibrary.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/assets/ConfigFile.h"

namespace game {

namespace {

// Must match the table of EffectField in RiderEffects.cpp: a name added only here would load, and
// AttachFx would then skip it.
constexpr std::array<std::string_view, 9> c_effectNames = {
    "cruise", "powerup", "jump", "trick", "landSuccess", "landTrickSuccess", "landFail", "turn", "boost"};

void ReadParticles(engine::ConfigReader& reader, engine::ParticleSettings& p) {
    reader.Read("startColor", p.startColor)
        .Read("loop", p.loop)
        .Read("emitDuration", p.duration)
        .Read("rateOverTime", p.rateOverTime)
        .Read("burstCount", p.burstCount)
        .Read("startLifetime", p.startLifetime)
        .Read("startSpeed", p.startSpeed)
        .Read("startSize", p.startSize)
        .Read("sizeOverLifetime", p.sizeOverLifetime)
        .Read("fadeOut", p.fadeOut)
        .Read("coneAngle", p.coneAngle)
        .Read("shapeRadius", p.shapeRadius)
        .Read("gravity", p.gravity)
        .Read("maxParticles", p.maxParticles);
    // The negated comparison also rejects NaN, which `<= 0` would let through.
    if (!(p.duration > 0.0f)) {
        reader.Member("emitDuration").Fail("must be above 0");
    }
    if (!(p.startLifetime > 0.0f)) {
        reader.Member("startLifetime").Fail("must be above 0");
    }
    // One message covers both fields; when both are negative, burstCount is the one named.
    if (p.rateOverTime < 0.0f || p.burstCount < 0) {
        reader.Member(p.burstCount < 0 ? "burstCount" : "rateOverTime").Fail("must not be negative");
    }
    if (p.maxParticles < 0 || p.maxParticles > 4096) {
        reader.Member("maxParticles").Fail("expected 0 to 4096");
    }
}

struct EffectEntry {
    RiderFxLibrary::Effect effect;
};

// Particle settings and the effect's own fields share one flat object, so a new key of either kind
// must also be added to this list. "duration" is how long a start plays the effect, while
// "emitDuration" belongs to the particle system.
void ReadConfig(engine::ConfigReader& reader, EffectEntry& entry) {
    reader.AllowOnly({"startColor", "loop", "emitDuration", "rateOverTime", "burstCount", "startLifetime",
                      "startSpeed", "startSize", "sizeOverLifetime", "fadeOut", "coneAngle", "shapeRadius",
                      "gravity", "maxParticles", "duration", "offset", "rotation", "tint"});
    RiderFxLibrary::Effect& e = entry.effect;
    ReadParticles(reader, e.particles);
    reader.Read("duration", e.duration).Read("offset", e.offset).Read("rotation", e.rotation);
    // The spelling is compared exactly: "powerUp" selects the group, "powerup" fails.
    std::string tint = "none";
    reader.Read("tint", tint);
    if (tint == "powerUp") {
        e.tint = RiderFxLibrary::Tint::PowerUp;
    } else if (tint == "trick") {
        e.tint = RiderFxLibrary::Tint::Trick;
    } else if (tint != "none") {
        reader.Member("tint").Fail("expected \"none\", \"powerUp\" or \"trick\"");
    }
    if (e.duration < 0.0f) {
        reader.Member("duration").Fail("must not be negative");
    }
}

struct FxConfig {
    RiderFxLibrary library;
    std::map<std::string, EffectEntry> effects;
};

void ReadConfig(engine::ConfigReader& reader, FxConfig& config) {
    reader.AllowOnly(
        {"comment", "turnTreshold", "defaultPowerUpColor", "landingPuff", "fallPuff", "effects"});
    reader.Read("turnTreshold", config.library.turnTreshold)
        .Read("defaultPowerUpColor", config.library.defaultPowerUpColor)
        .Read("landingPuff", config.library.landingPuff)
        .Read("fallPuff", config.library.fallPuff)
        .Require("effects", config.effects);
}

}  // namespace

engine::AssetResult<RiderFxLibrary> RiderFxLibrary::Load(const engine::DataFolder& data,
                                                         const std::string& path) {
    engine::AssetResult<FxConfig> config = engine::ConfigFile::Load<FxConfig>(data, path);
    if (!config) {
        return engine::AssetError{config.Error()};
    }
    engine::ConfigErrors errors{engine::DataFolder::DisplayName(path)};
    RiderFxLibrary library = config->library;
    // Unknown names are gathered rather than ending the loop, so one failed load reports them all.
    // With "cruise" and "crash" authored, "effects.crash" is reported and the whole library is
    // refused, "cruise" included.
    for (auto& [name, entry] : config->effects) {
        if (std::find(c_effectNames.begin(), c_effectNames.end(), name) == c_effectNames.end()) {
            errors.Add("effects." + name, "unknown rider effect");
            continue;
        }
        library.effects.emplace(name, entry.effect);
    }
    if (!errors.Empty()) {
        return engine::AssetError{errors.Text()};
    }
    return library;
}

}  // namespace game
