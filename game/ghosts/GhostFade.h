#pragma once

namespace game {

// The dither fade of a ghost: its visibility value moves toward shown (1) or
// hidden (0) at 1 / fadeOutTime per second of frame time. The ghost's opacity is
// fadeGeoMultiplier times the value.
class GhostFade {
  public:
    static constexpr float c_defaultFadeOutTime = 0.56f;

    float fadeOutTime = c_defaultFadeOutTime;

    // -1 until a value was first applied.
    float Value() const { return _value; }
    bool Visible() const { return _visible; }
    bool Running() const { return _running; }

    // Sets the value at once (ends nothing); true when it changed.
    bool SetValue(float value);
    // A new target: false (nothing starts) when it is the current one.
    bool SetVisible(bool visible);
    // One frame of the running fade; true when the value changed.
    bool Step(float dt);

  private:
    float _value = -1.0f;
    bool _visible = false;
    bool _running = false;
};

}  // namespace game
