/*
 * Builds a rider's effect and sound components from the authored libraries, and registers the
 * effect components that templates may name. Attach makes the particle objects first, then the
 * sound component, and last the animation sounds, since those take their voices and random source
 * from the sound component. A null library skips its part and leaves the matching pointers in the
 * result null. One seed feeds both the particles and the sounds.
 */
#include "game/rider/fx/RiderEffects.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/rider/RiderView.h"
#include "game/rider/fx/PlayerFx.h"
#include "game/rider/fx/RiderFxLibrary.h"
#include "game/rider/fx/RiderLandingFx.h"
#include "game/rider/fx/Trail.h"
#include "game/rider/sound/PlayerSound.h"
#include "game/rider/sound/RiderSoundLibrary.h"
#include "game/services/AnimatorEventPlaySounds.h"
#include "game/services/FxDespownerHelper.h"

namespace game {

namespace {

// Maps an authored effect name to the matching member of `fx` by a linear search with exact,
// case-sensitive comparison. The pointer answered points into `fx` itself, so it is usable only as
// long as that component lives. The names must stay in step with c_effectNames in
// RiderFxLibrary.cpp, which decides what a library may contain.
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

// Creates the "Fx" object under the rider, then one child with an emitter per library effect, and
// stores each emitter in the PlayerFx member of the same name. The event handlers of PlayerFx then
// work on those members.
PlayerFx* AttachFx(RiderView& rider, const RiderFxLibrary& library, std::uint64_t seed) {
    engine::Scene& scene = rider.GetScene();
    engine::GameObject& root = scene.CreateObject("Fx");
    root.GetTransform().SetParent(&rider.GetTransform(), false);
    root.SetLayer(rider.GetGameObject().Layer());
    auto* fx = root.AddComponent<PlayerFx>();
    // Naming the rider here replaces any subscriptions Awake may already have made, so an event
    // still reaches the component once.
    fx->SetController(&rider);
    fx->turnTreshold = library.turnTreshold;
    fx->defaultPowerUpColor = library.defaultPowerUpColor;
    for (const auto& [name, effect] : library.effects) {
        PlayerFx::Fx* field = EffectField(*fx, name);
        // Tested before the object is created, so a name without a member leaves no idle object
        // behind.
        if (field == nullptr) {
            continue;
        }
        engine::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetParent(&root.GetTransform(), false);
        // Offset and rotation are local to the "Fx" object, so the emitter moves and turns with
        // the rider.
        object.GetTransform().SetLocalPosition(effect.offset);
        object.GetTransform().SetLocalEulerAngles(effect.rotation);
        object.SetLayer(root.Layer());
        auto* emitter = object.AddComponent<engine::ParticleEmitter>(effect.particles);
        // Mixing the name into the seed gives the effects of one rider different random sequences.
        // With seed 2 the value is 62 plus the hash of the name; the unsigned sum may wrap, which
        // is harmless here.
        emitter->SetRandomSeed(seed * 31u + std::hash<std::string>{}(name));
        field->psys = emitter;
        field->duration = effect.duration;
        // An emitter joins at most one tint group. With Tint::None it joins neither list, so
        // recolouring a group passes it by.
        if (effect.tint == RiderFxLibrary::Tint::PowerUp) {
            fx->powerUpColoredFx.push_back(emitter);
        } else if (effect.tint == RiderFxLibrary::Tint::Trick) {
            fx->trickColoredFx.push_back(emitter);
        }
    }
    // landingPuff alone decides whether the component exists. Its names can be filled in after
    // SetController because they are read only when a landing is heard.
    if (!library.landingPuff.empty()) {
        auto* puffs = root.AddComponent<RiderLandingFx>();
        puffs->SetController(&rider);
        puffs->landingPuff = library.landingPuff;
        puffs->fallPuff = library.fallPuff;
    }
    return fx;
}

}  // namespace

RiderEffectParts RiderEffects::Attach(RiderView& rider, const RiderFxLibrary* fx,
                                      const RiderSoundLibrary* sounds, engine::AudioSystem* audio,
                                      std::uint64_t seed, std::string_view voiceKind, float loudness) {
    RiderEffectParts parts;
    if (fx != nullptr) {
        parts.fx = AttachFx(rider, *fx, seed);
    }
    // Sounds need both the library and an audio system; with either one null, sound and
    // animationSounds both stay null.
    if (sounds != nullptr && audio != nullptr) {
        parts.sound = rider.GetGameObject().AddComponent<PlayerSound>();
        parts.sound->SetController(&rider);
        parts.sound->SetRandomSeed(seed);
        parts.sound->Setup(*sounds, *audio, voiceKind);
        parts.sound->SetLoudness(loudness);
        // Looked up only inside this branch, because the animation sounds play on the voices Setup
        // has just been given the library and audio for. A model without an animation controller
        // still keeps its PlayerSound.
        if (auto* animation =
                rider.GetGameObject().GetComponentInChildren<engine::AnimationController>(true)) {
            parts.animationSounds = AttachAnimationSounds(animation->GetGameObject(), *sounds, *parts.sound);
        }
    }
    return parts;
}

// Turns the library's animation sounds into events, in library order, each bound to the voice it
// names. The events share the random source of `voices`, so their picks and the rider's other
// sounds draw from one sequence.
AnimatorEventPlaySounds* RiderEffects::AttachAnimationSounds(engine::GameObject& animated,
                                                             const RiderSoundLibrary& sounds,
                                                             PlayerSound& voices) {
    // The controller must sit on `animated` itself, not on a child. Attach meets this by passing
    // the object on which it found the controller.
    if (sounds.animationSounds.empty() || animated.GetComponent<engine::AnimationController>() == nullptr) {
        return nullptr;
    }
    std::vector<AnimatorEventPlaySounds::SoundEvent> events;
    for (const RiderSoundLibrary::AnimationSound& sound : sounds.animationSounds) {
        events.push_back({sound.animatorEvent, sound.clips, voices.Voice(sound.voice), sound.volumeScale});
    }
    return animated.AddComponent<AnimatorEventPlaySounds>(std::move(events), voices.SoundRandom());
}

void RegisterRiderFxComponents(engine::ComponentRegistry& registry) {
    registry.Register<Trail>("Trail").Field("width", &Trail::width);
    using Emitter = engine::ParticleEmitter;
    // The field names repeat the keys of ReadParticles in RiderFxLibrary.cpp, so a new particle
    // setting belongs in both places. "emitDuration" sets the emitter's own duration, not the play
    // time in PlayerFx::Fx. Where the library loader rejects a maxParticles outside 0 to 4096,
    // this setter clamps it: -5 becomes 0 and 9000 becomes 4096.
    registry.Register<Emitter>("ParticleEmitter")
        .Field<engine::Color>("startColor",
                              [](Emitter& e, const engine::Color& v) { e.Settings().startColor = v; })
        .Field<float>("emitDuration", [](Emitter& e, float v) { e.Settings().duration = v; })
        .Field<bool>("loop", [](Emitter& e, bool v) { e.Settings().loop = v; })
        .Field<float>("rateOverTime", [](Emitter& e, float v) { e.Settings().rateOverTime = v; })
        .Field<int>("burstCount", [](Emitter& e, int v) { e.Settings().burstCount = v; })
        .Field<float>("startLifetime", [](Emitter& e, float v) { e.Settings().startLifetime = v; })
        .Field<float>("startSpeed", [](Emitter& e, float v) { e.Settings().startSpeed = v; })
        .Field<float>("startSize", [](Emitter& e, float v) { e.Settings().startSize = v; })
        .Field<engine::Curve>("sizeOverLifetime",
                              [](Emitter& e, const engine::Curve& v) { e.Settings().sizeOverLifetime = v; })
        .Field<bool>("fadeOut", [](Emitter& e, bool v) { e.Settings().fadeOut = v; })
        .Field<float>("coneAngle", [](Emitter& e, float v) { e.Settings().coneAngle = v; })
        .Field<float>("shapeRadius", [](Emitter& e, float v) { e.Settings().shapeRadius = v; })
        .Field<engine::Vec3>("gravity", [](Emitter& e, const engine::Vec3& v) { e.Settings().gravity = v; })
        .Field<int>("maxParticles",
                    [](Emitter& e, int v) { e.Settings().maxParticles = std::clamp(v, 0, 4096); });
    registry.Register<FxDespownerHelper>("FxDespownerHelper").Child("pSystem", &FxDespownerHelper::pSystem);
}

}  // namespace game
