/*
 * Reads one transition condition from config: the parameter name and the mode are mandatory, while
 * parameterIndex stays -1 until ResolveTransitions looks the name up.
 */
#include "engine/anim/AnimationCondition.h"

namespace engine {

void ReadConfig(ConfigReader& reader, AnimationCondition& condition) {
    reader.AllowOnly({"parameter", "mode", "value"});
    reader.Require("parameter", condition.parameter);
    if (reader.RequirePresent("mode")) {
        reader.ReadEnum("mode", condition.mode,
                        {{"if", ConditionMode::If},
                         {"ifNot", ConditionMode::IfNot},
                         {"greater", ConditionMode::Greater},
                         {"less", ConditionMode::Less},
                         {"equals", ConditionMode::Equals},
                         {"notEqual", ConditionMode::NotEqual}});
    }
    // Optional, since if and ifNot tests have no number to compare with.
    reader.Read("value", condition.value);
}

}  // namespace engine
