/*
 * Keeps a ring of trail marks and draws them as quads of one mesh. AddSkidMark stores a mark, and
 * WriteSlot copies the quad joining it to the previous mark into the vertex arrays; LateUpdate
 * hands those arrays to the mesh when _updated says something changed. Slot i owns mark i and
 * vertices 4i to 4i+3. To continue a strip, a caller passes the index it was last given back as
 * lastIndex.
 */
#include "game/rider/fx/Trail.h"

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// Made on first use and shared by the trails without a material of their own, so changing it
// changes them all.
engine::MaterialPtr DefaultTrailMaterial() {
    static const engine::MaterialPtr material = [] {
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "SnowTrail");
        m->EnableKeyword(engine::MaterialNames::DitherOn);  // the marks fade out along their length
        m->SetColor({0.66f, 0.74f, 0.88f, 1.0f});           // carved snow, darker than the surface
        return m;
    }();
    return material;
}

// Left and right edge of a mark across the direction `across`.
void SetEdges(Trail::MarkSection& mark, const engine::Vec3& across, float width) {
    mark.Posl = mark.Pos + across * (width * 0.5f);
    mark.Posr = mark.Pos - across * (width * 0.5f);
    mark.Tangent = engine::Vec4(across, 1.0f);
}

}  // namespace

void Trail::Start() {
    auto* renderer = GetGameObject().AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(_mesh);
    renderer->SetMaterial(skidmarksMaterial ? skidmarksMaterial : DefaultTrailMaterial());
    _updated = true;
}

int Trail::AddSkidMark(const engine::Vec3& pos, const engine::Vec3& normal, float intensity, int lastIndex,
                       float markWidth) {
    if (markWidth <= 0.0f) {
        markWidth = width;
    }
    if (intensity > 1.0f) {
        intensity = 1.0f;
    } else if (!(intensity >= 0.0f)) {
        // NaN ends here too, because the test is negated.
        return -1;
    }
    if (lastIndex < -1 || lastIndex >= MAX_MARKS) {
        lastIndex = -1;  // not one of ours: start a fresh strip
    }
    if (lastIndex >= 0) {
        // Squared lengths are compared, which saves a root. A move of 0.9 over flat ground gives
        // about 0.81, below 1, so no mark is added.
        const engine::Vec3 offset = pos - _trailmarks[static_cast<std::size_t>(lastIndex)].Pos;
        if (glm::dot(offset, offset) < MIN_SQR_DISTANCE) {
            return lastIndex;
        }
    }
    const int index = _markIndex;
    MarkSection& current = _trailmarks[static_cast<std::size_t>(index)];
    current.Pos = pos + normal * GROUND_OFFSET;
    current.Normal = normal;
    // The fraction is cut off: 0.5 gives 127.5 and is stored as 127.
    current.Intensity = static_cast<std::uint8_t>(intensity * 255.0f);
    current.LastIndex = lastIndex;
    if (lastIndex != -1) {
        MarkSection& last = _trailmarks[static_cast<std::size_t>(lastIndex)];
        // Perpendicular to both the motion and the normal: moving along +z with normal +y gives
        // -x. If the motion runs along the normal the length is near 0, and the zero vector used
        // instead of dividing puts both edges on Pos.
        engine::Vec3 across = glm::cross(current.Pos - last.Pos, normal);
        const float length = glm::length(across);
        across = length > 1e-6f ? across / length : engine::Vec3(0.0f);
        SetEdges(current, across, markWidth);
        // The first mark of a strip had no direction when it was added, so it takes its edges from
        // the second.
        if (last.LastIndex == -1) {
            SetEdges(last, across, markWidth);
        }
        WriteSlot(index);
    } else if (_drawn[static_cast<std::size_t>(index)]) {
        // A strip starts here: the quad the slot held from a ring ago goes.
        _drawn[static_cast<std::size_t>(index)] = false;
        _updated = true;
    }
    // After slot 127 comes slot 0, overwriting the oldest mark. The quad that began at that mark
    // survives, since its slot holds copies of the vertices.
    _markIndex = (_markIndex + 1) % MAX_MARKS;
    return index;
}

// The mark must have a valid LastIndex, as it is used as an index unchecked; AddSkidMark calls
// this only for joined marks. Slot 3 fills vertices 12 to 15, the earlier mark's edges first.
void Trail::WriteSlot(int index) {
    const MarkSection& current = _trailmarks[static_cast<std::size_t>(index)];
    const MarkSection& last = _trailmarks[static_cast<std::size_t>(current.LastIndex)];
    const auto v = static_cast<std::size_t>(index) * 4;
    _vertices[v + 0] = last.Posl;
    _vertices[v + 1] = last.Posr;
    _vertices[v + 2] = current.Posl;
    _vertices[v + 3] = current.Posr;
    _normals[v + 0] = _normals[v + 1] = last.Normal;
    _normals[v + 2] = _normals[v + 3] = current.Normal;
    _tangents[v + 0] = _tangents[v + 1] = last.Tangent;
    _tangents[v + 2] = _tangents[v + 3] = current.Tangent;
    const engine::Vec4 lastColor(1.0f, 1.0f, 1.0f, static_cast<float>(last.Intensity) / 255.0f);
    const engine::Vec4 currentColor(1.0f, 1.0f, 1.0f, static_cast<float>(current.Intensity) / 255.0f);
    _colors[v + 0] = _colors[v + 1] = lastColor;
    _colors[v + 2] = _colors[v + 3] = currentColor;
    _uvs[v + 0] = {0.0f, 0.0f};
    _uvs[v + 1] = {1.0f, 0.0f};
    _uvs[v + 2] = {0.0f, 1.0f};
    _uvs[v + 3] = {1.0f, 1.0f};
    _drawn[static_cast<std::size_t>(index)] = true;
    _updated = true;
}

void Trail::LateUpdate(float /*dt*/) {
    // While no frames are drawn _updated stays set, so the changes reach the mesh at the first
    // frame that is.
    if (!_updated || !GetRuntime().DrawsFrames()) {
        return;
    }
    _mesh->SetPositions(_vertices);
    _mesh->SetNormals(_normals);
    _mesh->SetTangents(_tangents);
    _mesh->SetColors(_colors);
    _mesh->SetUvs(_uvs);
    std::vector<std::uint32_t> triangles;
    triangles.reserve(MAX_MARKS * 6);
    engine::Aabb bounds;
    for (std::size_t slot = 0; slot < MAX_MARKS; ++slot) {
        if (!_drawn[slot]) {
            continue;
        }
        const auto base = static_cast<std::uint32_t>(slot * 4);
        // Two triangles share the diagonal of the quad: slot 2 has base 8 and gives 8, 10, 9 and
        // 10, 11, 9.
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
        for (std::uint32_t k = 0; k < 4; ++k) {
            bounds.Add(_vertices[base + k]);
        }
    }
    _mesh->SetIndices(std::move(triangles));
    // The unused slots' vertices lie at the origin: the bounds are the quads'
    // (empty without any, and then nothing is drawn).
    _mesh->SetBounds(bounds);
    _updated = false;
}

}  // namespace game
