/*
 * Keeps the live parameter values in one list, in the order of the definitions. The named setters
 * and getters reach an entry through Find, which checks name and kind, while Holds and
 * ConsumeTriggers address the same list by index, so reordering it would break the conditions. A
 * trigger is stored in the flag field and stays set until it is reset or consumed.
 */
#include "engine/anim/AnimationParameters.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AnimationParameters::AnimationParameters(const std::vector<AnimationParameter>& definitions) {
    for (const AnimationParameter& definition : definitions) {
        // One float default fills all three fields, whatever the kind: 2.7 becomes flag true,
        // integer 2 and number 2.7.
        Value value{definition.name, definition.kind};
        value.flag = definition.defaultValue != 0.0f;
        value.integer = static_cast<std::int32_t>(definition.defaultValue);
        value.number = definition.defaultValue;
        _values.push_back(std::move(value));
    }
}

// Const so that the getters can share it with the setters, which need a writable entry. The search
// ends at the first entry with the name, so a later duplicate is out of reach by name.
AnimationParameters::Value* AnimationParameters::Find(std::string_view name, ParameterKind kind,
                                                      bool orTrigger) const {
    for (const Value& value : _values) {
        if (value.name == name) {
            // Only Flag passes orTrigger, so a trigger can be read as a flag but SetFlag on it is
            // refused.
            if (value.kind == kind || (orTrigger && value.kind == ParameterKind::Trigger)) {
                return const_cast<Value*>(&value);
            }
            // emplace reports true only for a new name. The branch for unknown names uses the same
            // set.
            if (_reported.emplace(name).second) {
                Log::Warning("animation parameter '" + std::string(name) + "' is a " +
                             ParameterKindName(value.kind) + ", not a " + ParameterKindName(kind));
            }
            return nullptr;
        }
    }
    if (_reported.emplace(name).second) {
        Log::Warning("animation parameter '" + std::string(name) + "' does not exist");
    }
    return nullptr;
}

void AnimationParameters::SetFlag(std::string_view name, bool value) {
    if (Value* v = Find(name, ParameterKind::Flag)) {
        v->flag = value;
    }
}
void AnimationParameters::SetInteger(std::string_view name, std::int32_t value) {
    if (Value* v = Find(name, ParameterKind::Integer)) {
        v->integer = value;
    }
}
void AnimationParameters::SetNumber(std::string_view name, float value) {
    if (Value* v = Find(name, ParameterKind::Number)) {
        // NaN and infinities are stored as 0, because a NaN would make both Greater and Less fail.
        v->number = std::isfinite(value) ? value : 0.0f;
    }
}
void AnimationParameters::SetTrigger(std::string_view name) {
    if (Value* v = Find(name, ParameterKind::Trigger)) {
        v->flag = true;
    }
}
void AnimationParameters::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, ParameterKind::Trigger)) {
        v->flag = false;
    }
}

bool AnimationParameters::Flag(std::string_view name) const {
    const Value* v = Find(name, ParameterKind::Flag, true);
    return v && v->flag;
}
std::int32_t AnimationParameters::Integer(std::string_view name) const {
    const Value* v = Find(name, ParameterKind::Integer);
    return v ? v->integer : 0;
}
float AnimationParameters::Number(std::string_view name) const {
    const Value* v = Find(name, ParameterKind::Number);
    return v ? v->number : 0.0f;
}

bool AnimationParameters::Holds(const AnimationCondition& condition) const {
    // A bad index fails the condition in every mode, IfNot included.
    if (condition.parameterIndex < 0 || static_cast<size_t>(condition.parameterIndex) >= _values.size()) {
        return false;
    }
    const Value& v = _values[static_cast<size_t>(condition.parameterIndex)];
    // SetInteger leaves the number field alone, so an integer parameter must be compared through
    // its integer field.
    const float number = v.kind == ParameterKind::Integer ? static_cast<float>(v.integer) : v.number;
    switch (condition.mode) {
        case ConditionMode::If:
            return v.flag;
        case ConditionMode::IfNot:
            return !v.flag;
        case ConditionMode::Greater:
            return number > condition.value;
        case ConditionMode::Less:
            return number < condition.value;
        case ConditionMode::Equals:
            // The threshold is rounded to the nearest integer, halves away from zero: 2.6 matches
            // 3.
            return v.integer == static_cast<std::int32_t>(std::lround(condition.value));
        case ConditionMode::NotEqual:
            return v.integer != static_cast<std::int32_t>(std::lround(condition.value));
    }
    return false;
}

void AnimationParameters::ConsumeTriggers(const std::vector<AnimationCondition>& conditions) {
    for (const AnimationCondition& condition : conditions) {
        if (condition.parameterIndex >= 0 && static_cast<size_t>(condition.parameterIndex) < _values.size()) {
            Value& v = _values[static_cast<size_t>(condition.parameterIndex)];
            // Plain flags tested by the same conditions keep their value.
            if (v.kind == ParameterKind::Trigger) {
                v.flag = false;
            }
        }
    }
}

}  // namespace engine
