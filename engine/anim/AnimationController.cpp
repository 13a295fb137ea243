/*
 * Runs the layers of a controller and blends them into one pose. SetData builds a player, a weight
 * and a sink per layer, in vectors that share the layer index. The parameter setters only store
 * values; the layers react to them in the next Step, which advances each player, lets it report
 * through its sink to the public events, and then has UpdatePose sample and blend the results.
 * While Step runs, new data is parked, because handlers are called from inside the loop over the
 * players.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Replacing the data clears _layers, which would destroy the player whose handler is calling.
// During a step the data is therefore only stored, and the last call wins. Null is a valid value
// that empties the controller, so a separate flag says whether a swap is waiting.
void AnimationController::SetData(std::shared_ptr<const AnimationControllerData> data) {
    if (_stepping) {
        _pendingData = std::move(data);
        _hasPendingData = true;
        return;
    }
    _data = std::move(data);
    _layers.clear();
    _weights.clear();
    _sinks.clear();
    _parameters = _data ? AnimationParameters(_data->parameters) : AnimationParameters();
    if (_data) {
        for (size_t l = 0; l < _data->layers.size(); ++l) {
            // The player keeps references into *_data, so players must be rebuilt with every swap
            // and _data must stay held while they are in use.
            _layers.emplace_back(*_data, static_cast<int>(l));
            _weights.push_back(_data->layers[l].weight);
            _sinks.push_back(SinkFor(static_cast<int>(l)));
        }
    }
    _pose = AnimationPose(_data);
    // Scratch for UpdatePose, indexed by channel like the pose; it needs resizing whenever the
    // channel list changes.
    _layerValues.assign(_pose.ChannelCount(), ChannelValue{});
    _driven.assign(_pose.ChannelCount(), 0);
}

// Without data there are no parameters, so the setters do nothing and the getters return false or
// zero.
void AnimationController::SetFlag(std::string_view name, bool value) {
    if (_data) {
        _parameters.SetFlag(name, value);
    }
}
void AnimationController::SetInteger(std::string_view name, std::int32_t value) {
    if (_data) {
        _parameters.SetInteger(name, value);
    }
}
void AnimationController::SetNumber(std::string_view name, float value) {
    if (_data) {
        _parameters.SetNumber(name, value);
    }
}
void AnimationController::SetTrigger(std::string_view name) {
    if (_data) {
        _parameters.SetTrigger(name);
    }
}
void AnimationController::ResetTrigger(std::string_view name) {
    if (_data) {
        _parameters.ResetTrigger(name);
    }
}
bool AnimationController::Flag(std::string_view name) const {
    return _data && _parameters.Flag(name);
}
std::int32_t AnimationController::Integer(std::string_view name) const {
    return _data ? _parameters.Integer(name) : 0;
}
float AnimationController::Number(std::string_view name) const {
    return _data ? _parameters.Number(name) : 0.0f;
}

void AnimationController::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        Log::Warning("animation layer " + std::to_string(layer) + " does not exist");
        return;
    }
    // 1.7 becomes 1 and -0.2 becomes 0. NaN needs its own test: clamp would pass it through, and
    // it would also slip past the weight <= 0 check in UpdatePose.
    _weights[static_cast<size_t>(layer)] = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

float AnimationController::LayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? _weights[static_cast<size_t>(layer)] : 0.0f;
}

std::string_view AnimationController::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    // Negative until the layer's first Step or Play. The returned view points into _data, so it
    // must not be kept across a swap.
    int state = _layers[static_cast<size_t>(layer)].CurrentState();
    return state < 0 ? std::string_view{}
                     : std::string_view(
                           _data->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].name);
}

bool AnimationController::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[static_cast<size_t>(layer)].InTransition();
}

float AnimationController::NormalizedTime(int layer) const {
    return layer >= 0 && layer < LayerCount() ? _layers[static_cast<size_t>(layer)].NormalizedTime() : 0.0f;
}

void AnimationController::Play(std::string_view state, int layer) {
    if (layer < 0 || layer >= LayerCount()) {
        Log::Warning("animation layer " + std::to_string(layer) + " does not exist");
        return;
    }
    int index = _data->layers[static_cast<size_t>(layer)].FindState(state);
    if (index < 0) {
        Log::Warning("animation state '" + std::string(state) + "' does not exist");
        return;
    }
    // The state hooks fire inside this call. The pose is then rebuilt so that readers see the new
    // state without waiting for the next Step.
    _layers[static_cast<size_t>(layer)].Play(index, _sinks[static_cast<size_t>(layer)]);
    UpdatePose();
}

AnimationLayerSink AnimationController::SinkFor(int layer) {
    AnimationLayerSink sink;
    sink.event = [this](std::string_view name) { OnEvent.Raise(name); };
    sink.stateChange = [this, layer](int state, bool entered) {
        const auto& layerData = _data->layers[static_cast<size_t>(layer)];
        AnimationStateInfo info{layerData.states[static_cast<size_t>(state)].name, layer};
        (entered ? OnStateEnter : OnStateExit).Raise(info);
    };
    return sink;
}

void AnimationController::Step(float dt) {
    if (!_data) {
        return;
    }
    _stepping = true;
    for (size_t l = 0; l < _layers.size(); ++l) {
        // A layer of weight 0 still advances and takes transitions, so it is in the right state
        // when its weight rises. Only its clip events are muted; the state hooks still fire.
        _layers[l].Step(dt, _parameters, _weights[l] > 0.0f, _sinks[l]);
    }
    // Must be cleared before the SetData below, which would otherwise park the data again.
    _stepping = false;
    if (_hasPendingData) {
        _hasPendingData = false;
        SetData(std::move(_pendingData));
    }
    // Comes after a swap so that the pose belongs to the new data. The new players have not
    // entered a state yet and drive nothing, which leaves the rest pose.
    UpdatePose();
}

// Starts from rest and moves the result so far toward each layer's value by that layer's weight,
// so layer order matters. Channels that no weighted layer drives stay at rest.
void AnimationController::UpdatePose() {
    _pose.SetToRest();
    for (size_t l = 0; l < _layers.size(); ++l) {
        const float weight = _weights[l];
        if (weight <= 0.0f) {
            continue;
        }
        // Sampling only sets marks, so those of the layer before must go, or its old values would
        // be blended in again with this layer's weight.
        std::fill(_driven.begin(), _driven.end(), uint8_t{0});
        _layers[l].Sample(_layerValues, _driven);
        for (size_t c = 0; c < _driven.size(); ++c) {
            if (_driven[c]) {
                _pose.Set(c, BlendChannel(_pose.Channel(c).kind, _pose.Value(c), _layerValues[c], weight));
            }
        }
    }
}

namespace {

// Wraps the handler in a filter on the state name. The name is captured as an owned string because
// the subscription outlives this call; the layer is not compared.
Subscription SubscribeForState(Event<const AnimationStateInfo&>& event, std::string state,
                               std::function<void(const AnimationStateInfo&)> handler) {
    return event.Subscribe(
        [state = std::move(state), handler = std::move(handler)](const AnimationStateInfo& info) {
            if (info.state == state) {
                handler(info);
            }
        });
}

}  // namespace

Subscription AnimationController::OnEnterState(std::string state,
                                               std::function<void(const AnimationStateInfo&)> handler) {
    return SubscribeForState(OnStateEnter, std::move(state), std::move(handler));
}

Subscription AnimationController::OnExitState(std::string state,
                                              std::function<void(const AnimationStateInfo&)> handler) {
    return SubscribeForState(OnStateExit, std::move(state), std::move(handler));
}

}  // namespace engine
