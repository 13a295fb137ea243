/*
 * Fills a component registry with what race templates carry, then registers three racing modes
 * that share one set of rider hooks. The hooks are made on demand: a mode-list entry calls the
 * provider, which loads tuning and animation, keeps both results in a shared holder and hands the
 * same hooks to later entries. Registration itself reads none of the tuning.
 */
#include "game/race/RacingModes.h"

#include <memory>

#include "engine/anim/AnimationComponents.h"
#include "engine/assets/ConfigReader.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/race/PlayerRiderHooks.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/race/cup/CupGameModeConfig.h"
#include "game/race/tutorial/TutorialGameModeConfig.h"
#include "game/rider/animation/RiderAnimation.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/config/RiderAssets.h"
#include "game/rider/config/RiderComponents.h"
#include "game/rider/fx/RiderEffects.h"
#include "game/rider/props/PropComponents.h"

namespace game {

void RegisterRaceComponents(const engine::DataFolder& data, engine::ComponentRegistry& registry) {
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimationComponents(registry);
    RegisterPropComponents(registry);
    RegisterRiderFxComponents(registry);
    // Comes after the other registrations, so a bad rider file costs the rider data components and
    // nothing else.
    auto assets = RiderAssets::Load(data);
    if (!assets) {
        engine::Log::Error(assets.Error());
        return;
    }
    RegisterRiderDataComponents(registry, std::move(*assets));
}

void RegisterRacingModes(const engine::DataFolder& data) {
    RegisterRaceComponents(data);
    // The tuning and the riders' animation are read once and kept for the run: the riders point at them.
    struct Riders {
        std::shared_ptr<const PlayerControllerConfig> tuning;
        std::shared_ptr<const RaceRiderHooks> hooks;
    };
    auto riders = std::make_shared<Riders>();
    // Holds the data folder by reference but the holder by shared pointer, so the hooks outlive
    // this function while the folder has to be kept alive by the caller.
    auto ridersFor = [&data, riders](engine::ConfigReader& entry) -> std::shared_ptr<const RaceRiderHooks> {
        // The hooks are stored last, so a failed load leaves this empty and the next entry tries
        // again, recording the error on itself too.
        if (!riders->hooks) {
            auto tuning = PlayerControllerConfig::Load(data);
            if (!tuning) {
                entry.Member("type").Fail(tuning.Error());
                return nullptr;
            }
            auto animation = RiderAnimation::Load(data);
            if (!animation) {
                entry.Member("type").Fail(animation.Error());
                return nullptr;
            }
            // The tuning moves to its lasting place before the hooks are made from it; hooks made
            // from the local result would point at something gone when this call returns.
            riders->tuning = std::make_shared<const PlayerControllerConfig>(std::move(*tuning));
            riders->hooks = MakePlayerRiderHooks(*riders->tuning, *animation);
        }
        return riders->hooks;
    };
    SingleRaceGameModeConfig::RegisterWithRiders(data, ridersFor);
    TutorialGameModeConfig::RegisterWithRiders(data, ridersFor);
    CupGameModeConfig::RegisterWithRiders(data, ridersFor);
}

}  // namespace game
