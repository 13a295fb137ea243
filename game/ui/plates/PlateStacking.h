#pragma once

#include <vector>

namespace game {

// Where one name plate would stand in its viewer's picture: the bottom centre and
// the size, in units of the view's height, and its distance from the camera.
struct PlateOnScreen {
    float x = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float distance = 0.0f;
};

// How far each plate must rise (same units) so that no two plates cover each
// other: the nearest plate stays where it is and every farther one that would
// overlap a nearer one goes up just above it. The result is in the order given;
// equal inputs give equal results, whichever plate asks.
std::vector<float> StackPlates(const std::vector<PlateOnScreen>& plates);

}  // namespace game
