#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCondition.h"
#include "engine/anim/AnimationParameter.h"

namespace engine {

// The live values of a controller's parameters. Writing or reading a name the
// controller does not have, or with the wrong kind, is logged once per name and
// otherwise ignored (reads answer 0 / false), so a rider whose model lacks a
// parameter keeps working.
class AnimationParameters {
  public:
    AnimationParameters() = default;
    explicit AnimationParameters(const std::vector<AnimationParameter>& definitions);

    void SetFlag(std::string_view name, bool value);
    void SetInteger(std::string_view name, std::int32_t value);
    void SetNumber(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    bool Flag(std::string_view name) const;  // flags and triggers
    std::int32_t Integer(std::string_view name) const;
    float Number(std::string_view name) const;

    bool Holds(const AnimationCondition& condition) const;
    // Clears the triggers the conditions test (a transition was taken).
    void ConsumeTriggers(const std::vector<AnimationCondition>& conditions);

  private:
    struct Value {
        std::string name;
        ParameterKind kind;
        bool flag = false;
        std::int32_t integer = 0;
        float number = 0.0f;
    };
    Value* Find(std::string_view name, ParameterKind kind, bool orTrigger = false) const;

    std::vector<Value> _values;
    mutable std::set<std::string, std::less<>> _reported;
};

}  // namespace engine
