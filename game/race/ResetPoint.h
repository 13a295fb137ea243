#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerController;

// A solid surface that puts a rider touching it back at its last checkpoint (or
// the start), unless the rider is excluded.
class ResetPoint : public engine::Component {
  public:
    void SetPlayerExclusion(const PlayerController& rider);
    void RemovePlayerExclusion(const PlayerController& rider);

    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    std::vector<engine::Ref<PlayerController>> _playerExclusions;
};

}  // namespace game
