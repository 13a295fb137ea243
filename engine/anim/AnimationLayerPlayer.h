#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationControllerData.h"
#include "engine/anim/AnimationParameters.h"
#include "engine/anim/ChannelValue.h"

namespace engine {

// What a layer's player reports while it steps.
struct AnimationLayerSink {
    std::function<void(std::string_view event)> event;
    std::function<void(int state, bool entered)> stateChange;
};

// Plays one layer's state machine: the current state's clip time, the cross-fade
// from the previous state, the transitions.
//
// A step: (on the first step, enter the default state;) advance the playing
// clips, raising the events they cross; finish a cross-fade that is done (exit
// of the old state); then, unless still fading, take the first transition that
// holds (any-state ones first) and enter its state. A newly entered state starts
// at time 0 on the next step, and an event at 0 fires then.
class AnimationLayerPlayer {
  public:
    AnimationLayerPlayer(const AnimationControllerData& data, int layer);

    void Step(float dt, AnimationParameters& parameters, bool raiseEvents, const AnimationLayerSink& sink);
    // Jumps to a state at once (no fade): exit of the old state, entry of the new.
    void Play(int state, const AnimationLayerSink& sink);

    int CurrentState() const { return _current.state; }
    bool InTransition() const { return _fading; }
    // Play time of the current state in clip lengths (1.5: halfway through the second pass).
    float NormalizedTime() const;

    // Writes the layer's value of each channel it drives and marks it in `driven`.
    void Sample(std::vector<ChannelValue>& values, std::vector<uint8_t>& driven) const;

  private:
    struct Playing {
        int state = -1;
        double time = 0.0;  // seconds of play, not wrapped
        bool fresh = true;  // not advanced yet: events at its start time still due
    };

    void Advance(Playing& playing, float dt, bool raiseEvents, const AnimationLayerSink& sink) const;
    const AnimationTransition* FindTransition(const AnimationParameters& parameters) const;
    void Enter(int state, float fade, const AnimationLayerSink& sink);
    const AnimationClip* ClipOf(int state) const;
    void SampleInto(const Playing& playing, std::vector<ChannelValue>& values,
                    std::vector<uint8_t>& driven) const;

    const AnimationControllerData& _data;
    const AnimationLayer& _layer;
    Playing _current;
    Playing _previous;
    bool _fading = false;
    float _fadeElapsed = 0.0f;
    float _fadeDuration = 0.0f;
    bool _started = false;
    // Scratch for the fading-out state's sample.
    mutable std::vector<ChannelValue> _fromValues;
    mutable std::vector<uint8_t> _fromDriven;
};

}  // namespace engine
