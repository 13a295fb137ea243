#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCondition.h"
#include "engine/assets/ConfigReader.h"

namespace engine {

// A move from one state to another when every condition holds (and, with an
// exit time, once the state has played that fraction of its clip), cross-fading
// over `duration` seconds.
//   {"to": "Jump", "conditions": [...], "exitTime": 0.9, "duration": 0.1}
// Triggers used by the conditions are cleared when the transition is taken.
// A transition needs a condition or an exit time.
struct AnimationTransition {
    std::string to;
    std::vector<AnimationCondition> conditions;
    float exitTime = -1.0f;  // below 0: none
    float duration = 0.0f;
    bool canTransitionToSelf = false;  // any-state transitions only
    int targetIndex = -1;

    bool HasExitTime() const { return exitTime >= 0.0f; }
};

void ReadConfig(ConfigReader& reader, AnimationTransition& transition);

// A state: the clip it plays (none: a still state), the play speed and the
// transitions out of it, tried in order.
struct AnimationState {
    std::string name;
    std::string clip;
    float speed = 1.0f;
    std::vector<AnimationTransition> transitions;
    int clipIndex = -1;
};

void ReadConfig(ConfigReader& reader, AnimationState& state);

// A layer: a state machine whose pose is blended over the layers below with the
// layer's weight. Any-state transitions are tried first, from every state.
struct AnimationLayer {
    std::string name;
    float weight = 1.0f;
    std::string defaultState;
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> anyState;
    int defaultIndex = 0;

    int FindState(std::string_view stateName) const;
};

void ReadConfig(ConfigReader& reader, AnimationLayer& layer);

}  // namespace engine
