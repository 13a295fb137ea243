/*
 * Registers the drawable with its scene's RenderScene while enabled; a subclass overriding either
 * method must call this one too.
 */
#include "engine/render/SceneDrawable.h"

#include "engine/render/RenderScene.h"

namespace engine {

void SceneDrawable::OnEnable() {
    RenderScene::Join(*this);
}

void SceneDrawable::OnDisable() {
    RenderScene::Leave(*this);
}

}  // namespace engine
