#pragma once

namespace game {

// How large a rider's name plate is drawn so players read it from the sofa (a
// 1080p TV seen from 3 m): the nearest plate of a view writes its name with
// capitals at least c_nearestCapHeight of the screen's height tall (28 pixels of a
// 720-line picture), plates farther away a little less, down to c_fartherShare of
// that at about three times the distance. A plate already that large keeps its size.
struct PlateSize {
    static constexpr float c_nearestCapHeight = 28.0f / 720.0f;
    static constexpr float c_fartherShare = 0.6f;

    // The scale of a plate whose name's capitals stand `capHeight` metres tall at
    // scale 1, `distance` metres in front of a camera (its depth in the view) with a vertical field of view
    // of `fovDegrees` that draws into `viewHeight` of the screen's height (0.5 for a half), when the view's
    // nearest plate is `nearestDistance` metres in front of it.
    static float ReadableScale(float capHeight, float distance, float nearestDistance, float fovDegrees,
                               float viewHeight);
};

}  // namespace game
