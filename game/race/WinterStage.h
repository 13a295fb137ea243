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

class TransformsCollection;

// What the small scenes between races (lobby, prizes) share: the winter light and
// sky of the tracks, a drawn stage and a camera looking at it.
namespace WinterStage {

struct Stage {
    engine::GameObject& root;
    // The scene's named anchors, handed out by the MapManager on `root`.
    TransformsCollection& anchors;
};

// The root object `name` of a stage scene: `stageMesh` drawn lit (child
// "<name>Stage"), the winter sun and sky (no fog: the scenes are small) and the
// anchors with their MapManager.
Stage Add(engine::Scene& scene, const std::string& name, engine::MeshPtr stageMesh);
// A full-screen camera child of `parent` at `position` looking at `target`.
engine::Camera& AddCamera(engine::GameObject& parent, const std::string& name, const engine::Vec3& position,
                          const engine::Vec3& target, float fieldOfView);

}  // namespace WinterStage
}  // namespace game
