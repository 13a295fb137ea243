#include "game/rider/fx/RiderEffects.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/rider/RiderView.h"
#include "game/rider/fx/PlayerFx.h"
#include "game/rider/fx/RiderFxLibrary.h"
#include "game/rider/fx/Trail.h"
#include "game/rider/sound/PlayerSound.h"
#include "game/rider/sound/RiderSoundLibrary.h"

namespace game {

namespace {

PlayerFx::Fx* EffectField(PlayerFx& fx, std::string_view name) {
    const std::pair<std::string_view, PlayerFx::Fx*> fields[] = {{"cruise", &fx.cruise},
                                                                 {"powerup", &fx.powerup},
                                                                 {"jump", &fx.jump},
                                                                 {"trick", &fx.trick},
                                                                 {"landSuccess", &fx.landSuccess},
                                                                 {"landTrickSuccess", &fx.landTrickSuccess},
                                                                 {"landFail", &fx.landFail},
                                                                 {"turn", &fx.turn},
                                                                 {"boost", &fx.boost}};
    for (const auto& [field, effect] : fields) {
        if (field == name) {
            return effect;
        }
    }
    return nullptr;
}

PlayerFx* AttachFx(RiderView& rider, const RiderFxLibrary& library, std::uint64_t seed) {
    engine::Scene& scene = rider.GetScene();
    engine::GameObject& root = scene.CreateObject("Fx");
    root.GetTransform().SetParent(&rider.GetTransform(), false);
    root.SetLayer(rider.GetGameObject().Layer());
    auto* fx = root.AddComponent<PlayerFx>();
    fx->SetController(&rider);
    fx->turnTreshold = library.turnTreshold;
    fx->defaultPowerUpColor = library.defaultPowerUpColor;
    for (const auto& [name, effect] : library.effects) {
        PlayerFx::Fx* field = EffectField(*fx, name);
        if (field == nullptr) {
            continue;
        }
        engine::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetParent(&root.GetTransform(), false);
        object.GetTransform().SetLocalPosition(effect.offset);
        object.GetTransform().SetLocalEulerAngles(effect.rotation);
        object.SetLayer(root.Layer());
        auto* emitter = object.AddComponent<engine::ParticleEmitter>(effect.particles);
        emitter->SetRandomSeed(seed * 31u + std::hash<std::string>{}(name));
        field->psys = emitter;
        field->duration = effect.duration;
        if (effect.tint == RiderFxLibrary::Tint::PowerUp) {
            fx->powerUpColoredFx.push_back(emitter);
        } else if (effect.tint == RiderFxLibrary::Tint::Trick) {
            fx->trickColoredFx.push_back(emitter);
        }
    }
    return fx;
}

}  // namespace

RiderEffectParts RiderEffects::Attach(RiderView& rider, const RiderFxLibrary* fx,
                                      const RiderSoundLibrary* sounds, engine::AudioSystem* audio,
                                      std::uint64_t seed, std::string_view voiceKind) {
    RiderEffectParts parts;
    if (fx != nullptr) {
        parts.fx = AttachFx(rider, *fx, seed);
    }
    if (sounds != nullptr && audio != nullptr) {
        parts.sound = rider.GetGameObject().AddComponent<PlayerSound>();
        parts.sound->SetController(&rider);
        parts.sound->SetRandomSeed(seed);
        parts.sound->Setup(*sounds, *audio, voiceKind);
    }
    return parts;
}

void RegisterRiderFxComponents(engine::ComponentRegistry& registry) {
    registry.Register<Trail>("Trail").Field("width", &Trail::width);
}

}  // namespace game
