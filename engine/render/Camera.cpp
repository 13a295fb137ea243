/*
 * Supplies each frame's view of a camera from its component settings and its object's transform,
 * and keeps it joined to RenderScene between enable and disable.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

namespace engine {

glm::mat4 Camera::ViewMatrix(const Transform& transform) {
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // The flip applies after the inverse, in camera space: a point 5 units ahead moves from z = 5
    // to z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

CameraView Camera::View() const {
    CameraView view = _view;
    view.view = ViewMatrix(GetTransform());
    return view;
}

void Camera::OnEnable() {
    RenderScene::Join(*this);
}

void Camera::OnDisable() {
    RenderScene::Leave(*this);
}

}  // namespace engine
