/*
 * Trick and pose boxes share two helpers, so both slots follow the same rules. Hold despawns a
 * different box still in the slot before it stores the new one and starts its flight; Drop
 * despawns the box and clears the slot. A slot whose Get() gives null is skipped throughout.
 */
#include "game/rider/powerups/HeldPowerups.h"

namespace game {

namespace {

template <class Box>
void Hold(engine::Ref<Box>& held, Box& box, engine::Transform* point) {
    // Holding the same box twice must not despawn it: a despawning box refuses to attach, so it
    // would vanish.
    if (Box* previous = held.Get(); previous != nullptr && previous != &box) {
        previous->Despawn();
    }
    held = &box;
    box.AttachToTransform(point);
}

template <class Box>
void Drop(engine::Ref<Box>& held) {
    if (Box* box = held.Get()) {
        box->Despawn();
    }
    held.Reset();
}

}  // namespace

void HeldPowerups::HoldTrickBox(TrickPowerup& box, engine::Transform* trickBoxRoot) {
    Hold(_trickPUp, box, trickBoxRoot);
}

void HeldPowerups::HoldPoseBox(PosePowerup& box, engine::Transform* poseBoxRoot) {
    Hold(_posePUp, box, poseBoxRoot);
}

void HeldPowerups::DropTrickBox() {
    Drop(_trickPUp);
}

void HeldPowerups::DropPoseBox() {
    Drop(_posePUp);
}

void HeldPowerups::SetVisible(bool visible) {
    if (TrickPowerup* box = _trickPUp.Get()) {
        box->SetVisible(visible);
    }
    if (PosePowerup* box = _posePUp.Get()) {
        box->SetVisible(visible);
    }
}

bool HeldPowerups::PoseBoxArriving() const {
    const PosePowerup* box = _posePUp.Get();
    return box != nullptr && !box->Ready();
}

}  // namespace game
