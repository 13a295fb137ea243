#include "game/race/track/TrackPieceMeshes.h"

#include "game/rider/powerups/PowerupBoxLook.h"

namespace game::TrackPieceMeshes {

using engine::Vec3;
using engine::Vec4;

namespace {
const Vec4 c_rampTop{0.70f, 0.77f, 0.92f, 1.0f};
const Vec4 c_rampSide{0.48f, 0.56f, 0.78f, 1.0f};
const Vec4 c_warning{0.98f, 0.45f, 0.10f, 1.0f};
const Vec4 c_steel{0.55f, 0.58f, 0.64f, 1.0f};
const Vec4 c_railTop{0.85f, 0.20f, 0.20f, 1.0f};
const Vec4 c_pole{0.20f, 0.22f, 0.28f, 1.0f};
const Vec4 c_white{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 c_red{0.85f, 0.12f, 0.15f, 1.0f};
const Vec4 c_bouncer{0.90f, 0.35f, 0.60f, 1.0f};
const Vec4 c_seat{0.25f, 0.35f, 0.75f, 1.0f};
const Vec4 c_flagBlue{0.12f, 0.35f, 0.90f, 1.0f};
const Vec4 c_lessonYellow{1.0f, 0.80f, 0.12f, 1.0f};
const Vec4 c_lessonGreen{0.20f, 0.70f, 0.30f, 1.0f};
const Vec4 c_gapIce{0.30f, 0.52f, 0.78f, 1.0f};

// Corner k of the wedge: 0..3 the bottom (front left, front right, back right, back left), 4..5 the front top
// edge, 6..7 the lip.
std::vector<Vec3> WedgeCorners(float length, float width, float height, float sink) {
    // The order of the corners is a contract: RampWedge's indices and DrawRamp's quads pick them
    // by number, so reordering them breaks both.
    const float x = width * 0.5f;
    const float z = length * 0.5f;
    return {{-x, -sink, -z}, {x, -sink, -z}, {x, -sink, z},  {-x, -sink, z},
            {-x, 0.0f, -z},  {x, 0.0f, -z},  {x, height, z}, {-x, height, z}};
}
}  // namespace

Wedge RampWedge(float length, float width, float height, float sink) {
    Wedge wedge;
    wedge.vertices = WedgeCorners(length, width, height, sink);
    // Counter-clockwise seen from outside.
    wedge.indices = {4, 7, 6, 4, 6, 5,   // top slope
                     2, 6, 7, 2, 7, 3,   // back (the lip's face)
                     1, 5, 6, 1, 6, 2,   // right side
                     0, 3, 7, 0, 7, 4,   // left side
                     0, 1, 2, 0, 2, 3,   // bottom
                     0, 4, 5, 0, 5, 1};  // front
    return wedge;
}

void DrawRamp(engine::MeshBuilder& builder, float length, float width, float height, float sink) {
    const std::vector<Vec3> c = WedgeCorners(length, width, height, sink);
    // Same winding as the first two triangles of RampWedge. The bottom and the front are not
    // drawn, as both lie at or below the snow line y = 0.
    builder.AddFlatQuad(c[4], c[7], c[6], c[5], c_rampTop);
    builder.AddFlatQuad(c[2], c[6], c[7], c[3], c_rampSide);
    builder.AddFlatQuad(c[1], c[5], c[6], c[2], c_rampSide);
    builder.AddFlatQuad(c[0], c[3], c[7], c[4], c_rampSide);
    // An orange band along the lip shows where the jump is.
    builder.AddBox({0.0f, height, length * 0.5f - 0.15f}, {width, 0.08f, 0.3f}, c_warning);
}

void DrawRail(engine::MeshBuilder& builder, const Vec3& size, float postDepth) {
    builder.AddBox(Vec3(0.0f), size, c_steel);
    // The red strip is centred on the top face, so half its 0.02 thickness stands proud, and it is
    // 2% wider in z to keep its sides off the steel's.
    builder.AddBox({0.0f, size.y * 0.5f, 0.0f}, {size.x, 0.02f, size.z * 1.02f}, c_railTop);
    for (float side : {-0.45f, 0.45f}) {
        // The post hangs from the rail's underside: with size.y = 0.1 and postDepth = 0.5 its
        // centre is at -0.3 and it spans -0.05 to -0.55.
        builder.AddCylinder({side * size.x, -size.y * 0.5f - postDepth * 0.5f, 0.0f}, 0.05f, postDepth, 6,
                            c_pole);
    }
}

void DrawGate(engine::MeshBuilder& builder, float span, const Vec4& color) {
    for (float side : {-0.5f, 0.5f}) {
        builder.AddCylinder({side * span, 2.5f, 0.0f}, 0.12f, 5.0f, 8, c_pole);
    }
    // Reaches from 4.2 to 5.0, so its upper edge is level with the pole tops.
    builder.AddBox({0.0f, 4.6f, 0.0f}, {span, 0.8f, 0.1f}, color);
}

void DrawFinishArch(engine::MeshBuilder& builder, float span) {
    for (float side : {-0.5f, 0.5f}) {
        builder.AddBox({side * span, 3.0f, 0.0f}, {0.6f, 6.0f, 0.6f}, c_red);
    }
    const int checks = 12;
    for (int i = 0; i < checks; ++i) {
        // Centre of check i: for a span of 12 each check is 1 wide, and the centres run from -5.5
        // to 5.5, so the row ends exactly at the post centres.
        const float x = -span * 0.5f + span * (static_cast<float>(i) + 0.5f) / checks;
        builder.AddBox({x, 6.0f, 0.0f}, {span / checks, 1.0f, 0.4f}, i % 2 == 0 ? c_white : c_pole);
    }
}

void DrawLiftPylon(engine::MeshBuilder& builder, float height) {
    builder.AddCylinder({0.0f, height * 0.5f, 0.0f}, 0.35f, height, 8, c_steel);
    builder.AddBox({0.0f, height, 0.0f}, {4.0f, 0.4f, 0.6f}, c_steel);
}

void DrawLiftChair(engine::MeshBuilder& builder, int seats, float seatSpacing) {
    const float width = seatSpacing * static_cast<float>(seats);
    builder.AddBox({0.0f, 0.0f, 0.0f}, {width, 0.15f, 0.7f}, c_seat);
    // The backrest is at negative z, so riders on this chair face local +z.
    builder.AddBox({0.0f, 0.45f, -0.35f}, {width, 0.8f, 0.1f}, c_seat);
    // The hanger rises from just above the seat to y = 3.1; the chair's origin is in the seat, not
    // at the cable end.
    builder.AddCylinder({0.0f, 1.6f, -0.2f}, 0.05f, 3.0f, 6, c_steel);
}

void DrawBox(engine::MeshBuilder& builder, float size, const Vec4& color) {
    // The crates are the boxes' shape in wood.
    PowerupBoxLook::Draw(builder, size, engine::Color{color.r, color.g, color.b, color.a});
}

void DrawEdgePole(engine::MeshBuilder& builder, bool left) {
    builder.AddCylinder({0.0f, 0.6f, 0.0f}, 0.05f, 1.2f, 6, left ? c_red : c_warning);
    // The white band covers the top 0.2 of the pole, and its larger radius keeps it outside the
    // coloured shaft.
    builder.AddCylinder({0.0f, 1.1f, 0.0f}, 0.07f, 0.2f, 6, c_white);
}

void DrawFlag(engine::MeshBuilder& builder, float height, bool left) {
    const Vec4& cloth = left ? c_red : c_flagBlue;
    builder.AddCylinder({0.0f, height * 0.5f, 0.0f}, 0.05f, height, 6, c_white);
    // A panel facing up the run at the top of the pole, reaching out from the pole away from the line
    // riders take, with a white stripe across it.
    const float width = height * 0.36f;
    const float tall = height * 0.28f;
    const float out = (left ? -1.0f : 1.0f) * width * 0.5f;
    const float middle = height - tall * 0.5f - 0.05f;
    builder.AddBox({out, middle, 0.0f}, {width, tall, 0.03f}, cloth);
    builder.AddBox({out, middle, 0.0f}, {width, tall * 0.18f, 0.04f}, c_white);
}

void DrawLessonGate(engine::MeshBuilder& builder, float span) {
    for (float side : {-0.5f, 0.5f}) {
        builder.AddCylinder({side * span, 2.5f, 0.0f}, 0.14f, 5.0f, 8, c_white);
        builder.AddSphere({side * span, 5.1f, 0.0f}, 0.3f, 8, 4, c_lessonYellow);
    }
    // A yellow banner with a green stripe: the lessons' sign, unlike the blue checkpoints.
    builder.AddBox({0.0f, 4.6f, 0.0f}, {span, 0.8f, 0.1f}, c_lessonYellow);
    builder.AddBox({0.0f, 4.25f, 0.0f}, {span, 0.12f, 0.12f}, c_lessonGreen);
}

void DrawGapWall(engine::MeshBuilder& builder, const std::vector<Vec3>& ring, float depth,
                 bool facingUphill) {
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const Vec3 down{0.0f, -depth, 0.0f};
        const Vec3& a = ring[i];
        const Vec3& b = ring[i + 1];
        // The wall faces into the gap: its front is seen by riders flying over.
        if (facingUphill) {
            builder.AddFlatQuad(a, a + down, b + down, b, c_gapIce);
        } else {
            builder.AddFlatQuad(b, b + down, a + down, a, c_gapIce);
        }
    }
}

void DrawBouncer(engine::MeshBuilder& builder, float size) {
    builder.AddSphere(Vec3(0.0f), size * 0.5f, 12, 6, c_bouncer);
}

}  // namespace game::TrackPieceMeshes
