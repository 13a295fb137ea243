#pragma once

#include <string>

#include "engine/core/MathTypes.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// What the small scenes between races (lobby, prizes) share: the winter light and
// sky of the tracks, a drawn stage and a camera looking at it.
namespace WinterStage {

// The sun, its ambient light and the winter sky (no fog: the scenes are small).
void AddSunAndSky(engine::Scene& scene);
// A child of `parent` drawing `mesh` lit.
void AddLook(engine::GameObject& parent, const std::string& name, engine::MeshPtr mesh);
// A full-screen camera child of `parent` at `position` looking at `target`.
engine::Camera& AddCamera(engine::GameObject& parent, const std::string& name, const engine::Vec3& position,
                          const engine::Vec3& target, float fieldOfView);

}  // namespace WinterStage
}  // namespace game
