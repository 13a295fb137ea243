#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerController;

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

// Writes one frame of controls into the rider.
void FeedRiderInput(PlayerController& rider, const IRiderInputSource& source);

// Feeds a rider from a source every frame. Add it to the rider's object before the
// PlayerController, or anywhere: the rider reads the values on its next frame at the latest.
class RiderInputFeed : public engine::Component {
  public:
    explicit RiderInputFeed(std::shared_ptr<const IRiderInputSource> source) : _source(std::move(source)) {}
    void SetSource(std::shared_ptr<const IRiderInputSource> source) { _source = std::move(source); }
    void Update(float dt) override;

  private:
    std::shared_ptr<const IRiderInputSource> _source;
};

}  // namespace game
