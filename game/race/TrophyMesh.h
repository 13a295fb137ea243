#pragma once

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace game {

// A cup-winner's trophy about 1.6 m tall standing on its base at the origin: a stone
// plinth, a golden stem and rim, the bowl and its handles in the cup's colour.
engine::MeshPtr TrophyMesh(const glm::vec4& color);

}  // namespace game
