/*
 * Builds the trophy from boxes, cylinders and a cone stacked upwards along y, then adds the two
 * handles.
 */
#include "game/race/TrophyMesh.h"

#include "engine/render/MeshBuilder.h"

namespace game {

engine::MeshPtr TrophyMesh(const glm::vec4& color) {
    const glm::vec4 stone{0.32f, 0.34f, 0.4f, 1.0f};
    const glm::vec4 gold{0.95f, 0.78f, 0.3f, 1.0f};
    engine::MeshBuilder builder;
    // Neighbouring parts share an edge: the plinth ends at 0.15 + 0.15 = 0.3, where the golden
    // step begins (0.36 - 0.06).
    builder.AddBox({0.0f, 0.15f, 0.0f}, {0.9f, 0.3f, 0.9f}, stone);
    builder.AddBox({0.0f, 0.36f, 0.0f}, {0.6f, 0.12f, 0.6f}, gold);
    builder.AddCylinder({0.0f, 0.62f, 0.0f}, 0.09f, 0.4f, 16, gold);
    // The negative height turns the cone downwards; it sits at 0.95, the lower edge of the bowl
    // (1.2 - 0.25).
    builder.AddCone({0.0f, 0.95f, 0.0f}, 0.34f, -0.28f, 24,
                    color);  // the bowl's bottom, tapering to the stem
    builder.AddCylinder({0.0f, 1.2f, 0.0f}, 0.36f, 0.5f, 24, color);
    builder.AddCylinder({0.0f, 1.47f, 0.0f}, 0.4f, 0.06f, 24, gold);
    // The sign mirrors the three boxes of a handle across x = 0.
    for (const float side : {-1.0f, 1.0f}) {
        builder.AddBox({side * 0.48f, 1.36f, 0.0f}, {0.14f, 0.06f, 0.06f}, gold);
        builder.AddBox({side * 0.54f, 1.2f, 0.0f}, {0.06f, 0.32f, 0.06f}, gold);
        builder.AddBox({side * 0.46f, 1.05f, 0.0f}, {0.12f, 0.06f, 0.06f}, gold);
    }
    return builder.Build();
}

}  // namespace game
