#pragma once

#include <memory>

namespace game {

// Where a rider's four controls come from (a phone's player record, the keyboard, a bot or a
// script): steering -1..1 and the held jump, boost and trick buttons.
class IRiderInputSource {
  public:
    virtual ~IRiderInputSource() = default;
    virtual float GetHorizontalInput() const = 0;
    virtual bool GetJumpInput() const = 0;
    virtual bool GetBoostInput() const = 0;
    virtual bool GetTrickInput() const = 0;
};

// What a rider reads its controls through; a player record points it at itself when it takes
// the rider. The rider's input feed (game/rider/movement/RiderInput.h) is one.
class IRiderInputFeed {
  public:
    virtual ~IRiderInputFeed() = default;
    virtual void SetSource(std::shared_ptr<const IRiderInputSource> source) = 0;
};

}  // namespace game
