#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class MeshBuilder;
class MeshRenderer;
}  // namespace engine

namespace game {

// The glowing box of a trick or pose box: a cube of `size` in the box's colour with light edges,
// drawn unlit so it reads as a lit box from any side. The box sets the colour (its trick's or
// pose's) and the track the size; the mesh is made again when either changes.
class PowerupBoxLook : public engine::Component {
  public:
    void SetSize(float size);
    float Size() const { return _size; }
    void SetColor(const engine::Color& color);
    const engine::Color& Color() const { return _color; }

    // A cube of that size and colour with light edge bars, centred on the origin.
    static void Draw(engine::MeshBuilder& builder, float size, const engine::Color& color);

    void Awake() override;
    void LateUpdate(float dt) override;

  private:
    void Rebuild();

    float _size = 1.2f;
    engine::Color _color = engine::Color::White();
    engine::MeshRenderer* _renderer = nullptr;
    bool _dirty = true;
};

}  // namespace game
