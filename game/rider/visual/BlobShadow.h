#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

// A soft dark disc on the ground under a rider: each frame it looks straight
// down from the rider for the track (ground layers), lies on what it finds and
// fades and shrinks as the rider rises; nothing is drawn when no ground is in
// reach. Far cheaper than shadow maps in four views.
class BlobShadow : public engine::Component {
  public:
    static constexpr float c_radius = 0.75f;
    static constexpr float c_reach = 25.0f;  // metres below the rider

    // `rider` is followed; the disc is this object's own renderer.
    void Follow(engine::Transform& rider, std::uint32_t groundMask);

    void Awake() override;
    void LateUpdate(float dt) override;

  private:
    engine::Ref<engine::Transform> _rider;
    engine::MeshRenderer* _renderer = nullptr;
    std::uint32_t _groundMask = 0;
};

}  // namespace game
