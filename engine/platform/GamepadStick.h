#pragma once

namespace engine {

// One axis of a gamepad stick read as a direction: -1, 0 or +1. The stick must
// pass kPressAt to take a direction and come back inside kReleaseAt to let it
// go, so a stick resting near a threshold does not chatter.
class GamepadStickAxis {
  public:
    static constexpr float kPressAt = 0.5f;
    static constexpr float kReleaseAt = 0.35f;

    // Takes the axis position (-1..1) and answers the direction it now points.
    int Update(float value);
    int Direction() const { return _direction; }

  private:
    int _direction = 0;
};

}  // namespace engine
