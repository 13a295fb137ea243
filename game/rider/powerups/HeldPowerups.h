#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/rider/powerups/PosePowerup.h"
#include "game/rider/powerups/TrickPowerup.h"

namespace game {

// The rider's side of the boxes: at most one trick box and one pose box ride along,
// attached to their points on the rider. Taking a new box of a kind despawns the one
// held before; dropping the trick or pose despawns its box.
class HeldPowerups {
  public:
    // Keeps `box` as the held box of its kind and starts its flight onto `point`.
    void HoldTrickBox(TrickPowerup& box, engine::Transform* trickBoxRoot);
    void HoldPoseBox(PosePowerup& box, engine::Transform* poseBoxRoot);
    // Despawns and forgets the held box of that kind.
    void DropTrickBox();
    void DropPoseBox();
    // Hides both boxes while the rider sits on a lift or warps; shows them again after.
    void SetVisible(bool visible);

    TrickPowerup* TrickBox() const { return _trickPUp.Get(); }
    PosePowerup* PoseBox() const { return _posePUp.Get(); }
    // True while a held pose box is still flying onto the rider: the pose gauge stays
    // empty until it has arrived.
    bool PoseBoxArriving() const;

  private:
    engine::Ref<TrickPowerup> _trickPUp;
    engine::Ref<PosePowerup> _posePUp;
};

}  // namespace game
