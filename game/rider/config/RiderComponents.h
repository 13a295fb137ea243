#pragma once

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ConfigReader.h"
#include "game/rider/config/RiderAssets.h"

namespace game {

// A rider asset named in a template field, checked when the template loads:
//   {"type": "TrickPowerup", "trick": "Backflip"}
//   {"type": "Cameraman", "defaultProfile": "FollowDefault", "heightPivot": "Pivot", "myCam": "Pivot/Camera"}
struct TrickRef {
    const TrickConfig* trick = nullptr;
};
struct PoseRef {
    const PoseConfig* pose = nullptr;
};
struct CameraProfileRef {
    std::shared_ptr<const CameramanProfile> profile;
};

// Registers the rider's data-driven components for templates: Cameraman,
// CameraProfileOverride, TrickPowerup, PosePowerup and PowerupSpawner (whose box
// templates the track code sets). Names of tricks, poses and camera profiles are looked
// up in `assets`, which templates loaded from now on use.
void RegisterRiderDataComponents(engine::ComponentRegistry& registry,
                                 std::shared_ptr<const RiderAssets> assets);

}  // namespace game

template <>
struct engine::ConfigValue<game::TrickRef> {
    static void Read(engine::ConfigReader& reader, game::TrickRef& value);
};
template <>
struct engine::ConfigValue<game::PoseRef> {
    static void Read(engine::ConfigReader& reader, game::PoseRef& value);
};
template <>
struct engine::ConfigValue<game::CameraProfileRef> {
    static void Read(engine::ConfigReader& reader, game::CameraProfileRef& value);
};
