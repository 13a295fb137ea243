/*
 * Builds the mesh of a glowing cube and rebuilds it at most once per LateUpdate. The setters only
 * store a value and mark the look dirty, so several changes in one frame cost a single new mesh.
 * Awake must run before Rebuild, since it finds or adds the renderer that receives the mesh.
 */
#include "game/rider/powerups/PowerupBoxLook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

const engine::MaterialPtr& GlowMaterial() {
    static const engine::MaterialPtr material =
        std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "GlowingBox");
    return material;
}

}  // namespace

void PowerupBoxLook::Draw(engine::MeshBuilder& builder, float size, const engine::Color& color) {
    const engine::Vec4 body(color.r, color.g, color.b, 1.0f);
    builder.AddBox(engine::Vec3(0.0f), engine::Vec3(size), body);
    // Light edges round the coloured box: even unlit and seen close it reads as a
    // glowing box, not a flat square.
    const engine::Vec4 edge = glm::mix(body, engine::Vec4(1.0f), 0.65f);
    // For a size of 1 the bars are 0.09 thick and 1.09 long: centred on the cube's edges, they
    // stand out 0.045 from its faces and fill the corners.
    const float bar = size * 0.09f;
    const float half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        engine::Vec3 extent(bar);
        extent[axis] = size + bar;
        for (const float a : {-half, half}) {
            for (const float b : {-half, half}) {
                engine::Vec3 centre(0.0f);
                centre[(axis + 1) % 3] = a;
                centre[(axis + 2) % 3] = b;
                builder.AddBox(centre, extent, edge);
            }
        }
    }
}

void PowerupBoxLook::SetSize(float size) {
    // Clamping comes before the comparison, so 0 followed by -1 stores 0.05 twice and rebuilds
    // nothing the second time.
    size = std::max(size, 0.05f);
    _dirty = _dirty || size != _size;
    _size = size;
}

void PowerupBoxLook::SetColor(const engine::Color& color) {
    _dirty = _dirty || !(color == _color);
    _color = color;
}

void PowerupBoxLook::Awake() {
    _renderer = GetComponent<engine::MeshRenderer>();
    if (_renderer == nullptr) {
        _renderer = GetGameObject().AddComponent<engine::MeshRenderer>();
    }
    _renderer->SetMaterial(GlowMaterial());
    Rebuild();
}

void PowerupBoxLook::LateUpdate(float /*dt*/) {
    if (_dirty) {
        Rebuild();
    }
}

void PowerupBoxLook::Rebuild() {
    _dirty = false;
    engine::MeshBuilder builder;
    Draw(builder, _size, _color);
    _renderer->SetMesh(builder.Build());
}

}  // namespace game
