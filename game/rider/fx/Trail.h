#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// The snow trail behind a rider: a ring of 128 marks, each joined to the one before
// it by a quad of one dynamic mesh. The rider adds a mark every late frame while
// its board is on the snow and starts a new strip after a break (air, rails, falls).
// Marks are in world space: the rider makes the trail from its snowTrailPrefab at
// the origin of the scene (not under the moving rider) and destroys it with itself.
// The mesh holds the drawn quads only and its bounds are theirs, so a camera that
// cannot see the trail does not draw it.
class Trail : public engine::Component {
  public:
    // One trail point.
    struct MarkSection {
        engine::Vec3 Pos{0.0f};
        engine::Vec3 Normal{0.0f};
        engine::Vec4 Tangent{0.0f};
        engine::Vec3 Posl{0.0f};  // left edge
        engine::Vec3 Posr{0.0f};  // right edge
        std::uint8_t Intensity = 0;
        int LastIndex = -1;  // -1: first point of a strip
    };

    static constexpr int MAX_MARKS = 128;
    static constexpr float GROUND_OFFSET = 0.02f;
    static constexpr float MIN_DISTANCE = 1.0f;
    static constexpr float MIN_SQR_DISTANCE = 1.0f;

    engine::MaterialPtr skidmarksMaterial;  // none: a dithered snow-white material
    float width = 0.35f;

    // Adds a mark at pos (lifted off the ground along normal) joined to the mark at
    // lastIndex (-1: start a strip) and answers the slot used. A width of 0 or less
    // means `width`; intensity (0..1, the opacity) above 1 counts as 1, below 0 adds
    // nothing and answers -1. A mark closer than MIN_DISTANCE to lastIndex's answers
    // lastIndex and adds nothing.
    int AddSkidMark(const engine::Vec3& pos, const engine::Vec3& normal, float intensity, int lastIndex,
                    float markWidth = 0.0f);

    const MarkSection& Mark(int index) const { return _trailmarks[static_cast<std::size_t>(index)]; }
    int NextMarkIndex() const { return _markIndex; }
    const engine::MeshPtr& GetMesh() const { return _mesh; }

    void Start() override;
    void LateUpdate(float dt) override;

  private:
    void WriteSlot(int index);

    int _markIndex = 0;
    std::array<MarkSection, MAX_MARKS> _trailmarks{};
    engine::MeshPtr _mesh = std::make_shared<engine::Mesh>();
    std::vector<engine::Vec3> _vertices = std::vector<engine::Vec3>(MAX_MARKS * 4);
    std::vector<engine::Vec3> _normals = std::vector<engine::Vec3>(MAX_MARKS * 4);
    std::vector<engine::Vec4> _tangents = std::vector<engine::Vec4>(MAX_MARKS * 4);
    std::vector<engine::Vec4> _colors = std::vector<engine::Vec4>(MAX_MARKS * 4);
    std::vector<engine::Vec2> _uvs = std::vector<engine::Vec2>(MAX_MARKS * 4);
    std::array<bool, MAX_MARKS> _drawn{};  // the slot holds a quad (its mark joins the one before)
    bool _updated = false;
};

}  // namespace game
