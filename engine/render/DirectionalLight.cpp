/*
 * Gathers the light's colours and its object's current forward into a SceneLighting on each call,
 * and keeps the light joined to RenderScene between enable and disable.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

namespace engine {

SceneLighting DirectionalLight::Lighting() const {
    SceneLighting lighting;
    lighting.sunDirection = GetTransform().Forward();
    lighting.sunColor = _color;
    lighting.ambient = _ambient;
    lighting.groundAmbient = _groundAmbient;
    return lighting;
}

void DirectionalLight::OnEnable() {
    RenderScene::Join(*this);
}

void DirectionalLight::OnDisable() {
    RenderScene::Leave(*this);
}

}  // namespace engine
