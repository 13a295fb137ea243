#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/RiderInputSource.h"

namespace game {

class PlayerController;

// Writes one frame of controls into the rider.
void FeedRiderInput(PlayerController& rider, const IRiderInputSource& source);

// Feeds a rider from a source every frame. Add it to the rider's object before the
// PlayerController, or anywhere: the rider reads the values on its next frame at the latest.
class RiderInputFeed : public engine::Component, public IRiderInputFeed {
  public:
    explicit RiderInputFeed(std::shared_ptr<const IRiderInputSource> source) : _source(std::move(source)) {}
    void SetSource(std::shared_ptr<const IRiderInputSource> source) override { _source = std::move(source); }
    void Update(float dt) override;

  private:
    std::shared_ptr<const IRiderInputSource> _source;
};

}  // namespace game
