/*
 * Finds the sound data by testing the obstacle's concrete type, since BreakSounds and VolumeScale
 * are declared on each class by itself. A null pointer fails both casts and gets the defaults. A
 * new kind of obstacle with sounds needs a branch in both functions.
 */
#include "game/rider/props/HittableSounds.h"

#include "game/rider/props/Bounceable.h"
#include "game/rider/props/Destructable.h"

namespace game {

const SoundsList* BreakSoundsOf(const IHittable* hittable) {
    if (const auto* destructable = dynamic_cast<const Destructable*>(hittable)) {
        // Points into the obstacle itself, so it must not be used after the obstacle is gone.
        return &destructable->BreakSounds();
    }
    if (const auto* bounceable = dynamic_cast<const Bounceable*>(hittable)) {
        return &bounceable->BreakSounds();
    }
    return nullptr;
}

float VolumeScaleOf(const IHittable* hittable) {
    if (const auto* destructable = dynamic_cast<const Destructable*>(hittable)) {
        return destructable->VolumeScale();
    }
    if (const auto* bounceable = dynamic_cast<const Bounceable*>(hittable)) {
        return bounceable->VolumeScale();
    }
    return 1.0f;
}

}  // namespace game
