#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// What the race does to a rider once its race is over, a player's or a ghost's (the end podium):
// puts it somewhere (halfway through a fade of `duration`), has it let go of the trick and pose it
// holds, stand still in the regular stance and play a gesture. Both riders are one
// (RiderView::Staging()).
class RiderStaging {
  public:
    enum class Gesture : std::uint8_t { cheer = 0, shrug = 1, nod = 2, slap = 3 };

    virtual ~RiderStaging() = default;

    virtual void WarpToPosition(const engine::Vec3& pos, const engine::Quat& rot, float duration,
                                std::function<void()> onComplete, bool ignoreCameraman) = 0;
    virtual void DropPose() = 0;
    virtual void DropTrick() = 0;
    virtual void SetIsGoofy(bool value) = 0;
    virtual void SetIsKinematic(bool value) = 0;
    // Only while movement is disabled.
    virtual void PlayGesture(Gesture gesture) = 0;
    // The board on the model (the added one, else the default board part), or null.
    virtual engine::GameObject* GetCurrentBoard() const = 0;
};

}  // namespace game
