#pragma once

#include <string>

#include "engine/assets/ConfigReader.h"

namespace engine {

// The kinds of animation parameters the game writes: flags (bools), integers,
// numbers (floats) and triggers (a flag that the transition using it clears).
enum class ParameterKind { Flag, Integer, Number, Trigger };

const char* ParameterKindName(ParameterKind kind);

// A parameter of a controller and its starting value.
//   {"name": "IsGrounded", "kind": "flag", "default": true}
struct AnimationParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Flag;
    float defaultValue = 0.0f;  // flags and triggers: 0 or 1; integers: a whole number
};

void ReadConfig(ConfigReader& reader, AnimationParameter& parameter);

}  // namespace engine
