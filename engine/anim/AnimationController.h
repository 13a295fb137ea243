#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationControllerData.h"
#include "engine/anim/AnimationLayerPlayer.h"
#include "engine/anim/AnimationParameters.h"
#include "engine/anim/AnimationPose.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A state entered or left, as the state hooks see it.
struct AnimationStateInfo {
    std::string_view state;
    int layer = 0;
};

// Plays an authored controller (AnimationControllerData) on an object: the game
// writes parameters (flags, integers, numbers, triggers) and layer weights, the
// controller steps its layers' state machines each frame, raises the events its
// clips cross and leaves the blended pose for the rig to read.
//
//   auto* anim = object.AddComponent<AnimationController>(data);
//   anim->SetFlag("IsGrounded", grounded);
//   anim->SetLayerWeight(2, goofyWeight);
//   _sub = anim->OnEvent.Subscribe([this](std::string_view name) { OnAnimEvent(name); });
//   Quat lean = anim->Pose().Rotation("Body.rotation");
//
// Layers are blended in order over the rest pose, each channel it drives with
// the layer's weight. A layer of weight 0 raises no events. Unknown parameter
// names are logged once and ignored. Handlers may write parameters; swapping
// the data from a handler takes effect after the step.
class AnimationController : public Component {
  public:
    AnimationController() = default;
    explicit AnimationController(std::shared_ptr<const AnimationControllerData> data) {
        SetData(std::move(data));
    }

    // Starts the controller over with new data (its default states, default values).
    void SetData(std::shared_ptr<const AnimationControllerData> data);
    const AnimationControllerData* Data() const { return _data.get(); }

    void SetFlag(std::string_view name, bool value);
    void SetInteger(std::string_view name, std::int32_t value);
    void SetNumber(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool Flag(std::string_view name) const;
    std::int32_t Integer(std::string_view name) const;
    float Number(std::string_view name) const;

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    int LayerIndex(std::string_view name) const { return _data ? _data->FindLayer(name) : -1; }
    void SetLayerWeight(int layer, float weight);
    float LayerWeight(int layer) const;

    // The state the layer is in (the one being faded to during a transition).
    std::string_view CurrentState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    // Jumps to a state at once.
    void Play(std::string_view state, int layer = 0);

    // One step of dt seconds (Update calls it with the frame's scaled time).
    void Step(float dt);
    void Update(float dt) override { Step(dt); }

    const AnimationPose& Pose() const { return _pose; }

    Event<std::string_view> OnEvent;
    Event<const AnimationStateInfo&> OnStateEnter;
    Event<const AnimationStateInfo&> OnStateExit;
    // State hooks by state name (any layer).
    Subscription OnEnterState(std::string state, std::function<void(const AnimationStateInfo&)> handler);
    Subscription OnExitState(std::string state, std::function<void(const AnimationStateInfo&)> handler);

  private:
    AnimationLayerSink SinkFor(int layer);
    void UpdatePose();

    std::shared_ptr<const AnimationControllerData> _data;
    std::shared_ptr<const AnimationControllerData> _pendingData;
    bool _hasPendingData = false;
    bool _stepping = false;
    AnimationParameters _parameters;
    std::vector<AnimationLayerPlayer> _layers;
    std::vector<float> _weights;
    std::vector<AnimationLayerSink> _sinks;  // they point at this controller: it never moves
    AnimationPose _pose;
    std::vector<ChannelValue> _layerValues;
    std::vector<uint8_t> _driven;
};

}  // namespace engine
