/*
 * Reads one parameter definition and stores its starting value as a float whatever its kind. The
 * kind is read first because it decides which type \"default\" must have.
 */
#include "engine/anim/AnimationParameter.h"

#include <cstdint>

namespace engine {

const char* ParameterKindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Flag:
            return "flag";
        case ParameterKind::Integer:
            return "integer";
        case ParameterKind::Number:
            return "number";
        case ParameterKind::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enumerators.
    return "flag";
}

void ReadConfig(ConfigReader& reader, AnimationParameter& parameter) {
    reader.AllowOnly({"name", "kind", "default"});
    reader.Require("name", parameter.name);
    if (reader.RequirePresent("kind")) {
        reader.ReadEnum("kind", parameter.kind,
                        {{"flag", ParameterKind::Flag},
                         {"integer", ParameterKind::Integer},
                         {"number", ParameterKind::Number},
                         {"trigger", ParameterKind::Trigger}});
    }
    // Without a default the parameter starts at 0, which means off for flags and triggers.
    if (!reader.Has("default")) {
        return;
    }
    ConfigReader value = reader.Member("default");
    switch (parameter.kind) {
        case ParameterKind::Flag:
        case ParameterKind::Trigger: {
            // Read as a bool and stored as a number: true becomes 1.
            bool flag = false;
            value.ReadValue(flag);
            parameter.defaultValue = flag ? 1.0f : 0.0f;
            break;
        }
        case ParameterKind::Integer: {
            // Read as an integer first, so the float receives a whole number; floats hold these
            // exactly up to 16777216.
            std::int32_t number = 0;
            value.ReadValue(number);
            parameter.defaultValue = static_cast<float>(number);
            break;
        }
        case ParameterKind::Number:
            value.ReadValue(parameter.defaultValue);
            break;
    }
}

}  // namespace engine
