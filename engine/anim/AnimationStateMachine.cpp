/*
 * Reads layers, states and transitions from config and reports values out of range against the
 * member that holds them. The readers store targets, clips and the default state as names and
 * leave the index fields at their defaults; FindState maps a state name to its position.
 */
#include "engine/anim/AnimationStateMachine.h"

namespace engine {

void ReadConfig(ConfigReader& reader, AnimationTransition& transition) {
    reader.AllowOnly({"to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    reader.Require("to", transition.to)
        .Read("conditions", transition.conditions)
        .Read("exitTime", transition.exitTime)
        .Read("duration", transition.duration)
        .Read("canTransitionToSelf", transition.canTransitionToSelf);
    // The default of -1 means no exit time, so only a negative value that was written out is
    // rejected.
    if (reader.Has("exitTime") && transition.exitTime < 0.0f) {
        reader.Member("exitTime").Fail("expected an exit time of 0 or more");
    }
    if (transition.duration < 0.0f) {
        reader.Member("duration").Fail("expected a duration of 0 or more");
    }
    // This tests for the key and not its value, so an exit time of 0 is enough on its own.
    if (transition.conditions.empty() && !reader.Has("exitTime")) {
        reader.Fail("a transition needs conditions or an exit time");
    }
}

void ReadConfig(ConfigReader& reader, AnimationState& state) {
    reader.AllowOnly({"name", "clip", "speed", "transitions"});
    reader.Require("name", state.name)
        .Read("clip", state.clip)
        .Read("speed", state.speed)
        .Read("transitions", state.transitions);
    if (state.speed < 0.0f) {
        reader.Member("speed").Fail("expected a speed of 0 or more");
    }
}

// With duplicate names the first state wins; -1 means no match.
int AnimationLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ReadConfig(ConfigReader& reader, AnimationLayer& layer) {
    reader.AllowOnly({"name", "weight", "defaultState", "states", "anyState"});
    reader.Require("name", layer.name)
        .Read("weight", layer.weight)
        .Require("defaultState", layer.defaultState)
        .Require("states", layer.states)
        .Read("anyState", layer.anyState);
    // Both ends are allowed, so a layer may have weight 0.
    if (layer.weight < 0.0f || layer.weight > 1.0f) {
        reader.Member("weight").Fail("expected a weight from 0 to 1");
    }
}

}  // namespace engine
