/*
 * Holds one bit mask per layer and keeps the masks symmetric.
 */
#include "engine/physics/CollisionMatrix.h"

namespace engine {

namespace {
bool ValidLayer(int layer) {
    return layer >= 0 && layer < CollisionMatrix::c_layerCount;
}
}  // namespace

CollisionMatrix::CollisionMatrix() {
    _rows.fill(0xFFFFFFFFu);
}

void CollisionMatrix::SetLayersCollide(int a, int b, bool collide) {
    // Invalid layers and unchanged pairs leave the version alone, so they cause no refiltering.
    if (!ValidLayer(a) || !ValidLayer(b) || LayersCollide(a, b) == collide) {
        return;
    }
    if (collide) {
        // For layers 2 and 5, row 2 gets bit 5 and row 5 gets bit 2.
        _rows[a] |= 1u << b;
        _rows[b] |= 1u << a;
    } else {
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    }
    ++_version;
}

bool CollisionMatrix::LayersCollide(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && (_rows[a] & (1u << b)) != 0;
}

std::uint32_t CollisionMatrix::CollisionMask(int layer) const {
    return ValidLayer(layer) ? _rows[layer] : 0;
}

}  // namespace engine
