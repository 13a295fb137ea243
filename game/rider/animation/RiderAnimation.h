#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/anim/AnimationControllerData.h"
#include "engine/anim/AnimationParameter.h"
#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"

namespace game {

// The rider's animation controller (data/Animation/Rider.json) and what the rider
// expects of it: the parameters PlayerController writes and the order of its four
// layers (the rider sets the weights of 1..3 each frame).
//
//   auto animation = RiderAnimation::Load(data);   // fails naming the file and field
//   RiderRig::Create(scene, tuning, position, rotation, *animation);
struct RiderAnimation {
    static constexpr std::string_view c_path = "Animation/Rider.json";

    // Layer order: 0 the regular stance, 1 its charge tuck (weight boost × regular),
    // 2 the goofy stance (weight goofy), 3 its charge tuck (weight boost × goofy).
    static constexpr int c_baseLayer = 0;
    static constexpr int c_boostLayer = 1;
    static constexpr int c_goofyLayer = 2;
    static constexpr int c_boostGoofyLayer = 3;
    static constexpr int c_layerCount = 4;

    struct Parameter {
        std::string_view name;
        engine::ParameterKind kind;
    };
    // Every parameter the rider writes, with its kind.
    static std::span<const Parameter> WrittenParameters();

    // Loads and checks the controller: it must declare each written parameter
    // with its kind and have the four layers.
    static engine::AssetResult<std::shared_ptr<const engine::AnimationControllerData>> Load(
        const engine::DataFolder& data, std::string_view path = c_path);
    // The same check for data already read; empty when it fits, else the reason
    // (naming `fileName` and the field).
    static std::string Check(const engine::AnimationControllerData& controller, std::string_view fileName);
};

}  // namespace game
