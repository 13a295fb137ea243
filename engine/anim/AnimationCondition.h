#pragma once

#include <string>

#include "engine/assets/ConfigReader.h"

namespace engine {

// One test of a transition on a parameter:
//   {"parameter": "Jump", "mode": "if"}                     flag on / trigger set
//   {"parameter": "IsGrounded", "mode": "ifNot"}            flag off
//   {"parameter": "AirPose", "mode": "equals", "value": 3}  integers: equals, notEqual, greater, less
//   {"parameter": "Speed", "mode": "greater", "value": 0.5} numbers: greater, less
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimationCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float value = 0.0f;
    int parameterIndex = -1;  // resolved against the controller's parameters
};

void ReadConfig(ConfigReader& reader, AnimationCondition& condition);

}  // namespace engine
