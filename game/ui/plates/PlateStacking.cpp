/*
 * Works out how far overlapping plates must rise in one view. Plates are placed from nearest to
 * farthest, each against those already placed, so a nearer plate never moves for a farther one.
 * The lifts are then written back in input order.
 */
#include "game/ui/plates/PlateStacking.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace game {

namespace {

// A little air between stacked plates, as a share of the upper plate's height.
constexpr float c_gap = 0.05f;

bool Overlap(const PlateOnScreen& a, float aBottom, const PlateOnScreen& b, float bBottom) {
    const bool across = std::abs(a.x - b.x) < (a.width + b.width) * 0.5f;
    // Strict comparisons: plates that merely touch do not overlap.
    const bool upDown = aBottom < bBottom + b.height && bBottom < aBottom + a.height;
    return across && upDown;
}

}  // namespace

std::vector<float> StackPlates(const std::vector<PlateOnScreen>& plates) {
    std::vector<std::size_t> order(plates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so plates at equal distance keep their input order.
    std::stable_sort(order.begin(), order.end(), [&plates](std::size_t a, std::size_t b) {
        return plates[a].distance < plates[b].distance;
    });
    std::vector<float> bottoms(plates.size());
    std::vector<std::size_t> placed;
    for (const std::size_t i : order) {
        const PlateOnScreen& plate = plates[i];
        float bottom = plate.bottom;
        // Each pass lifts the plate over one more plate it meets; it only ever goes up.
        for (std::size_t pass = 0; pass <= placed.size(); ++pass) {
            bool moved = false;
            for (const std::size_t j : placed) {
                if (Overlap(plate, bottom, plates[j], bottoms[j])) {
                    // A nearer plate at 0.50 with height 0.10 sends one at 0.55 with height 0.08
                    // to 0.60 + 0.004 = 0.604, a lift of 0.054. The new place may meet another
                    // plate, hence the further passes.
                    bottom = bottoms[j] + plates[j].height + c_gap * plate.height;
                    moved = true;
                }
            }
            if (!moved) {
                break;
            }
        }
        bottoms[i] = bottom;
        placed.push_back(i);
    }
    std::vector<float> lifts(plates.size());
    for (std::size_t i = 0; i < plates.size(); ++i) {
        lifts[i] = bottoms[i] - plates[i].bottom;
    }
    return lifts;
}

}  // namespace game
