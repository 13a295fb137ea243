#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which collision layers (0..31) touch each other. Symmetric; every pair collides until told otherwise.
// Queries do not use the matrix: they take their own layer mask.
class CollisionMatrix {
  public:
    static constexpr int c_layerCount = 32;

    CollisionMatrix();

    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // The layers that layer `layer` collides with, as a mask (bit n = layer n).
    std::uint32_t CollisionMask(int layer) const;
    // Bumped on every change, so the world knows to refilter its existing pairs.
    std::uint32_t Version() const { return _version; }

  private:
    std::array<std::uint32_t, c_layerCount> _rows;
    std::uint32_t _version = 0;
};

}  // namespace engine
