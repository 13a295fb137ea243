/*
 * Plays one layer: it keeps the current state, and during a cross-fade the previous one, each with
 * its own unwrapped play time. Step moves these times on through Advance, ends a finished fade,
 * and asks FindTransition for the next state, which Enter makes current. Sample turns the same
 * times into channel values without changing them, so it can be called after any Step or Play.
 * Clip events and state changes go out through the sink that the caller passes in.
 */
#include "engine/anim/AnimationLayerPlayer.h"

#include <algorithm>

namespace engine {

// Both references point into the caller's data, which must outlive the player.
AnimationLayerPlayer::AnimationLayerPlayer(const AnimationControllerData& data, int layer)
    : _data(data), _layer(data.layers[static_cast<size_t>(layer)]) {}

const AnimationClip* AnimationLayerPlayer::ClipOf(int state) const {
    if (state < 0) {
        return nullptr;
    }
    int clip = _layer.states[static_cast<size_t>(state)].clipIndex;
    return clip < 0 ? nullptr : &_data.clips[static_cast<size_t>(clip)];
}

// A state without a clip counts as one second long, so an exit time of 2 there means two seconds
// of play.
float AnimationLayerPlayer::NormalizedTime() const {
    const AnimationClip* clip = ClipOf(_current.state);
    double length = clip ? clip->duration : 1.0;
    return static_cast<float>(_current.time / length);
}

// Time moves on and `fresh` is cleared even when events are muted, so events passed in silence are
// not made up for later. With dt 0.1 and speed 2 the state advances 0.2 seconds.
void AnimationLayerPlayer::Advance(Playing& playing, float dt, bool raiseEvents,
                                   const AnimationLayerSink& sink) const {
    if (playing.state < 0) {
        return;
    }
    const double step = static_cast<double>(dt) * _layer.states[static_cast<size_t>(playing.state)].speed;
    const double from = playing.time;
    const bool includeStart = playing.fresh;
    playing.time += step;
    playing.fresh = false;
    const AnimationClip* clip = ClipOf(playing.state);
    if (clip && raiseEvents && sink.event) {
        clip->events.ForEachCrossed(from, playing.time, clip->duration, clip->loop, includeStart, sink.event);
    }
}

// Returns the first transition that holds, so list order is priority. An empty condition list
// counts as true, which lets a transition depend on its exit time alone.
const AnimationTransition* AnimationLayerPlayer::FindTransition(const AnimationParameters& parameters) const {
    auto holds = [&](const AnimationTransition& transition) {
        if (transition.targetIndex < 0) {
            return false;
        }
        // Measured on the current state for any-state transitions too. The time is not wrapped, so
        // an exit time of 2 waits for two full passes.
        if (transition.HasExitTime() && NormalizedTime() < transition.exitTime) {
            return false;
        }
        return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                           [&](const AnimationCondition& c) { return parameters.Holds(c); });
    };
    for (const AnimationTransition& transition : _layer.anyState) {
        // Without this test, an any-state transition whose flag stays on would restart its own
        // target again and again.
        if ((transition.targetIndex != _current.state || transition.canTransitionToSelf) &&
            holds(transition)) {
            return &transition;
        }
    }
    for (const AnimationTransition& transition :
         _layer.states[static_cast<size_t>(_current.state)].transitions) {
        if (holds(transition)) {
            return &transition;
        }
    }
    return nullptr;
}

// With a fade, the old state's exit is held back until Step finishes the fade; without one it
// follows the new state's entry at once. If Play(C) interrupts a fade from A to B, the reports are
// exit A, enter C, exit B, so each entered state still gets its exit.
void AnimationLayerPlayer::Enter(int state, float fade, const AnimationLayerSink& sink) {
    if (_fading && sink.stateChange) {
        sink.stateChange(_previous.state, false);  // a fade cut short by Play
    }
    _previous = _current;
    _current = Playing{state, 0.0, true};
    // The very first entry has no previous state, so there is nothing to fade from or to report as
    // left.
    _fading = fade > 0.0f && _previous.state >= 0;
    _fadeElapsed = 0.0f;
    _fadeDuration = fade;
    if (sink.stateChange) {
        sink.stateChange(state, true);
    }
    if (!_fading && _previous.state >= 0 && sink.stateChange) {
        sink.stateChange(_previous.state, false);
    }
}

void AnimationLayerPlayer::Play(int state, const AnimationLayerSink& sink) {
    if (state < 0 || static_cast<size_t>(state) >= _layer.states.size()) {
        return;
    }
    // Keeps the next Step from entering the default state over this one.
    _started = true;
    Enter(state, 0.0f, sink);
}

void AnimationLayerPlayer::Step(float dt, AnimationParameters& parameters, bool raiseEvents,
                                const AnimationLayerSink& sink) {
    if (_layer.states.empty()) {
        return;
    }
    if (!_started) {
        _started = true;
        Enter(_layer.defaultIndex, 0.0f, sink);
    }
    dt = dt > 0.0f ? dt : 0.0f;  // also for NaN
    Advance(_current, dt, raiseEvents, sink);
    if (_fading) {
        // The old clip keeps moving while it fades out, and its events still fire.
        Advance(_previous, dt, raiseEvents, sink);
        _fadeElapsed += dt;
        // A fade of 0.25 with steps of 0.1 ends on the third step, at 0.3. Transitions are then
        // looked for in that same step.
        if (_fadeElapsed >= _fadeDuration) {
            _fading = false;
            if (sink.stateChange) {
                sink.stateChange(_previous.state, false);
            }
        }
    }
    if (_fading) {
        return;
    }
    if (const AnimationTransition* transition = FindTransition(parameters)) {
        // Only the transition that is taken uses up its triggers. This happens before Enter, so a
        // trigger set again by a state handler is kept for a later step.
        parameters.ConsumeTriggers(transition->conditions);
        Enter(transition->targetIndex, transition->duration, sink);
    }
}

// Writes only the channels that have a track in this clip; other entries keep what they held, so
// callers must check `driven` before reading a value.
void AnimationLayerPlayer::SampleInto(const Playing& playing, std::vector<ChannelValue>& values,
                                      std::vector<uint8_t>& driven) const {
    const AnimationClip* clip = ClipOf(playing.state);
    if (!clip) {
        return;
    }
    const int clipIndex = _layer.states[static_cast<size_t>(playing.state)].clipIndex;
    const std::vector<int>& channels = _data.clipChannels[static_cast<size_t>(clipIndex)];
    const float time = clip->ClipTime(playing.time);
    for (size_t t = 0; t < clip->tracks.size(); ++t) {
        const auto channel = static_cast<size_t>(channels[t]);
        values[channel] = clip->tracks[t].Sample(time);
        driven[channel] = 1;
    }
}

void AnimationLayerPlayer::Sample(std::vector<ChannelValue>& values, std::vector<uint8_t>& driven) const {
    if (!_fading) {
        SampleInto(_current, values, driven);
        return;
    }
    const size_t count = _data.channels.size();
    // Old values may remain after the resize, because _fromDriven is cleared and guards every read
    // of them.
    _fromValues.resize(count);
    _fromDriven.assign(count, 0);
    SampleInto(_previous, _fromValues, _fromDriven);
    std::vector<uint8_t>& toDriven = driven;
    std::fill(toDriven.begin(), toDriven.end(), uint8_t{0});
    SampleInto(_current, values, toDriven);
    const float weight = _fadeDuration > 0.0f ? std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f) : 1.0f;
    for (size_t c = 0; c < count; ++c) {
        if (!_fromDriven[c] && !toDriven[c]) {
            continue;
        }
        const ChannelKind kind = _data.channels[c].kind;
        // A channel driven by only one of the two states fades from or to its rest value, which
        // avoids a jump when the fade starts or ends.
        const ChannelValue from = _fromDriven[c] ? _fromValues[c] : ChannelValue::Rest(kind);
        const ChannelValue to = toDriven[c] ? values[c] : ChannelValue::Rest(kind);
        values[c] = BlendChannel(kind, from, to, weight);
        // Marks channels that only the old state drives, so the controller blends them in as well.
        toDriven[c] = 1;
    }
}

}  // namespace engine
