#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/TimelineData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Plays a TimelineData on the objects below its own object: moves the transform
// tracks' targets, switches the activation tracks' targets, raises each marker
// once as the play head passes it, and raises OnEnded at the end (where the
// play head stays, holding the last pose). Time is the frame's scaled time.
//
//   timeline->OnMarker.Subscribe([](std::string_view name) { ... "Cheer_0" ... });
//   timeline->Play();
//   timeline->SkipToEnd();   // jumps to the end pose; skipped markers are not raised
//
// Targets are found by path when Play starts; a missing one is logged and its
// track skipped.
class Timeline : public Component {
  public:
    Timeline() = default;
    explicit Timeline(std::shared_ptr<const TimelineData> data) : _data(std::move(data)) {}

    void SetData(std::shared_ptr<const TimelineData> data);
    const TimelineData* Data() const { return _data.get(); }
    // Starts playing when the component is enabled.
    bool playOnEnable = false;

    void Play();
    void Stop();
    // Jumps to the end and raises OnEnded; false when not playing.
    bool SkipToEnd();
    bool IsPlaying() const { return _playing; }
    float Time() const { return static_cast<float>(_time); }
    float Duration() const { return _data ? _data->duration : 0.0f; }

    // Moves the play head on by dt seconds (Update calls it).
    void Advance(float dt);
    void Update(float dt) override { Advance(dt); }
    void OnEnable() override;

    Event<std::string_view> OnMarker;
    Event<> OnEnded;

  private:
    void Bind();
    void Apply(float time);
    void Finish();

    std::shared_ptr<const TimelineData> _data;
    double _time = 0.0;
    bool _playing = false;
    bool _fresh = true;
    std::vector<Ref<GameObject>> _transformTargets;
    std::vector<Ref<GameObject>> _activationTargets;
};

}  // namespace engine
