#pragma once

#include "game/services/SoundLibrary.h"

namespace game {

class IHittable;

// The break sounds of a smashed obstacle and their loudness (for the rider's smash sound): the lists of the
// track's breakable and bouncing obstacles; none and 1 for anything else.
const SoundsList* BreakSoundsOf(const IHittable* hittable);
float VolumeScaleOf(const IHittable* hittable);

}  // namespace game
