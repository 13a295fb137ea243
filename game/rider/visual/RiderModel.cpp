/*
 * Builds a low-polygon rider from simple solids and keeps it drawn as two meshes, board and body.
 * DrawParts makes one mesh per part in that part's own space, and Build hangs the part transforms
 * under the parent and records their rest pose. MergeBody bakes the parts other than the board, as
 * currently posed, into one body mesh. Those parts have no renderers, so after moving them
 * MergeBody must run again before the change shows. Repaint redraws the meshes and keeps the pose.
 */
#include "game/rider/visual/RiderModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using engine::MeshBuilder;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 c_goggles{0.08f, 0.09f, 0.12f, 1.0f};
const Vec4 c_horn{0.93f, 0.89f, 0.78f, 1.0f};

// The rotation acts first and the move second, so whatever is drawn next pivots about `at`.
engine::Mat4 Tilted(const Vec3& at, float degreesAboutX) {
    return glm::rotate(glm::translate(engine::Mat4(1.0f), at), glm::radians(degreesAboutX),
                       engine::kVecRight);
}

// The board runs along z with its nose at +z; the flat part is 1.24 long.
void DrawBoard(MeshBuilder& b, const RiderPalette::Board& board) {
    constexpr float c_half = 0.62f;  // half the flat length
    constexpr float c_thickness = 0.035f;
    b.AddBox({0, 0.03f, 0}, {0.28f, c_thickness, 2.0f * c_half}, board.base);
    b.AddBox({0, 0.05f, 0}, {0.07f, 0.01f, 1.1f}, board.stripe);
    const bool pointed = board.shape == RiderPalette::BoardShape::Pointed;
    // Nose and tail turn up from the ends of the flat part.
    const float noseLength = pointed ? 0.3f : 0.2f;
    // The nose box starts at the pivot, so it stays joined to the flat part when tilted. A
    // negative angle about x raises the +z end: a pointed nose of 0.3 climbs about 0.11 at its
    // tip. The tail lies toward -z and needs the opposite sign.
    b.SetTransform(Tilted({0, 0.03f, c_half}, -22.0f));
    b.AddBox({0, 0, noseLength * 0.5f}, {pointed ? 0.16f : 0.26f, c_thickness, noseLength}, board.base);
    b.SetTransform(Tilted({0, 0.03f, -c_half}, 22.0f));
    if (board.shape == RiderPalette::BoardShape::Fish) {
        // A swallow tail: two prongs.
        b.AddBox({0.08f, 0, -0.1f}, {0.09f, c_thickness, 0.2f}, board.stripe);
        // The prongs cover 0.035 to 0.125 on either side of the middle, which leaves a gap 0.07
        // wide.
        b.AddBox({-0.08f, 0, -0.1f}, {0.09f, c_thickness, 0.2f}, board.stripe);
    } else {
        b.AddBox({0, 0, -0.09f}, {0.26f, c_thickness, 0.18f}, board.base);
    }
    // Back to identity, because the same builder goes on to draw the other parts.
    b.SetTransform(engine::Mat4(1.0f));
}

void DrawHead(MeshBuilder& b, const RiderPalette::Look& look) {
    const Vec4& accent = look.skin.accent;
    b.AddSphere({0, 0, 0}, 0.14f, 7, 4, look.build.skinTone);
    // The face looks toward +x, across the board, as a rider stands sideways. The goggles reach x
    // = 0.145, just beyond the head's radius of 0.14.
    b.AddBox({0.115f, 0.02f, 0}, {0.06f, 0.07f, 0.22f}, c_goggles);
    switch (look.build.headwear) {
        case RiderPalette::Headwear::Beanie:
            b.AddCone({0, 0.04f, 0}, 0.15f, 0.2f, 7, accent);
            // The bobble sits on the tip of the cone: 0.04 + 0.2 = 0.24.
            b.AddSphere({0, 0.24f, 0}, 0.045f, 5, 3, look.skin.jacket);
            break;
        case RiderPalette::Headwear::Cap:
            b.AddCylinder({0, 0.08f, 0}, 0.145f, 0.1f, 7, accent);
            b.AddBox({0.15f, 0.06f, 0}, {0.16f, 0.02f, 0.2f}, accent);
            break;
        case RiderPalette::Headwear::Helmet:
            b.AddSphere({-0.01f, 0.04f, 0}, 0.16f, 7, 4, accent);
            break;
        case RiderPalette::Headwear::Horns:
            for (const float side : {-1.0f, 1.0f}) {
                // `side` flips both the offset and the tilt, making the horns mirror images.
                b.SetTransform(glm::rotate(glm::translate(engine::Mat4(1.0f), {0, 0.08f, side * 0.1f}),
                                           glm::radians(-side * 30.0f), engine::kVecRight));
                b.AddCone({0, 0, 0}, 0.045f, 0.2f, 5, c_horn);
            }
            b.SetTransform(engine::Mat4(1.0f));
            break;
    }
}

// A posed part's object under `parent`.
engine::Transform& AddPart(engine::GameObject& parent, const char* name, const Vec3& at) {
    engine::GameObject& part = parent.CreateChild(name);
    part.GetTransform().SetLocalPosition(at);
    return part.GetTransform();
}

// The proportions a build gives the parts.
struct Proportions {
    // Members are initialized in this order, so h must stay ahead of leg, torso and arm, which are
    // computed from it. Height 1 gives a leg segment of 0.42, a torso of 0.5 and an arm of 0.55.
    float h, w, leg, torso, arm;
    explicit Proportions(const RiderPalette::Character& build)
        : h(build.height), w(build.bulk), leg(0.42f * h), torso(0.5f * h), arm(0.55f * h) {}
};

}  // namespace

// Each mesh has its joint at the origin, with limbs hanging toward -y, so turning a part's
// transform swings it about the shoulder, hip or knee.
std::array<engine::MeshPtr, RiderModel::c_partCount> RiderModel::DrawParts(const RiderPalette::Look& look) {
    const Proportions p(look.build);
    std::array<engine::MeshPtr, c_partCount> meshes{};
    MeshBuilder b;
    // Clearing after each build keeps one part's shapes out of the next part's mesh.
    auto take = [&b, &meshes](Part part) {
        meshes[part] = b.Build();
        b.Clear();
    };
    DrawBoard(b, look.board);
    take(Board);
    b.AddBox({0, 0, 0}, {0.22f * p.w, 0.16f, 0.36f * p.w}, look.skin.pants);
    take(Hips);
    b.AddBox({0, p.torso * 0.5f, 0}, {0.24f * p.w, p.torso, 0.40f * p.w}, look.skin.jacket);
    // The stripe's centre is the torso's front face, 0.12 times the bulk, plus half the stripe's
    // own thickness, so it rests on the jacket and is not buried in it.
    b.AddBox({0.12f * p.w + 0.006f, p.torso * 0.62f, 0}, {0.012f, 0.07f, 0.40f * p.w}, look.skin.accent);
    take(Torso);
    DrawHead(b, look);
    take(Head);
    for (const Part arm : {ArmL, ArmR}) {
        // The sleeve covers the first 90% of the arm; the hand, centred at 93%, overlaps its end
        // and hides the seam.
        b.AddBox({0, -p.arm * 0.45f, 0}, {0.1f * p.w, p.arm * 0.9f, 0.1f * p.w}, look.skin.jacket);
        b.AddSphere({0, -p.arm * 0.93f, 0}, 0.065f, 5, 3, look.skin.accent);
        take(arm);
    }
    for (const Part thigh : {ThighL, ThighR}) {
        b.AddBox({0, -p.leg * 0.5f, 0}, {0.14f * p.w, p.leg, 0.14f * p.w}, look.skin.pants);
        take(thigh);
    }
    for (const Part shin : {ShinL, ShinR}) {
        b.AddBox({0, -p.leg * 0.5f, 0}, {0.12f * p.w, p.leg, 0.12f * p.w}, look.skin.pants);
        b.AddBox({0.03f, -p.leg + 0.02f, 0}, {0.2f, 0.09f, 0.13f * p.w}, look.skin.accent);  // boot
        take(shin);
    }
    return meshes;
}

RiderModel RiderModel::Build(engine::GameObject& parent, const RiderPalette::Look& look,
                             const engine::MaterialPtr& material) {
    RiderModel model;
    const Proportions p(look.build);
    // At height 1 the thigh joints sit 0.73 above the parent's origin, while thigh and shin
    // together measure 0.84, so feet at board height need bent knees.
    model.hipHeight = 0.78f * p.h;
    model.legLength = p.leg;
    model.footSpacing = 0.24f;
    model.partMeshes = DrawParts(look);

    // Parents must be created before their children, since each AddPart call below takes its
    // parent from this array. Board and hips both hang from `parent`, so either can move without
    // the other.
    std::array<engine::Transform*, c_partCount> all{};
    all[Board] = &AddPart(parent, c_partNames[Board], Vec3(0.0f));
    all[Hips] = &AddPart(parent, c_partNames[Hips], {0, model.hipHeight, 0});
    all[Torso] = &AddPart(all[Hips]->GetGameObject(), c_partNames[Torso], {0, 0.06f, 0});
    all[Head] = &AddPart(all[Torso]->GetGameObject(), c_partNames[Head], {0, p.torso + 0.15f, 0});
    // Side 0 is left, at +z, and side 1 is right, at -z. Adding `side` to ArmL, ThighL and ShinL
    // relies on each right part directly following its left one in Part.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        const auto arm = static_cast<size_t>(ArmL + side);
        const auto thigh = static_cast<size_t>(ThighL + side);
        // The shoulder lies 0.06 outside the torso's half width. At bulk 1 that is 0.26, so the
        // inner side of the hanging arm is at 0.21 and clears the torso at 0.20.
        all[arm] = &AddPart(all[Torso]->GetGameObject(), c_partNames[arm],
                            {0, p.torso * 0.92f, sign * (0.2f * p.w + 0.06f)});
        all[thigh] =
            &AddPart(all[Hips]->GetGameObject(), c_partNames[thigh], {0, -0.05f, sign * 0.11f * p.w});
        // The knee is one leg length below the hip joint, exactly where the thigh mesh ends.
        all[static_cast<size_t>(ShinL + side)] =
            &AddPart(all[thigh]->GetGameObject(), c_partNames[ShinL + side], {0, -p.leg, 0});
    }
    for (size_t i = 0; i < all.size(); ++i) {
        model.parts[i] = all[i];
        model.restPositions[i] = all[i]->LocalPosition();
    }
    // Arms out for balance, the back arm a little higher.
    all[ArmL]->SetLocalRotation(glm::angleAxis(glm::radians(-35.0f), engine::kVecRight));
    // The arms hang toward -y, so opposite signs swing both outward, and the larger angle lifts
    // this one higher.
    all[ArmR]->SetLocalRotation(glm::angleAxis(glm::radians(45.0f), engine::kVecRight));
    // Recorded after the arms are turned, so the rest pose includes the balance stance.
    for (size_t i = 0; i < all.size(); ++i) {
        model.restRotations[i] = all[i]->LocalRotation();
    }
    engine::Transform& board = *all[Board];
    auto* boardRenderer = board.GetGameObject().AddComponent<engine::MeshRenderer>();
    boardRenderer->SetMesh(model.partMeshes[Board]);
    boardRenderer->SetMaterial(material);
    engine::GameObject& merged = parent.CreateChild("Body");
    model.body = &merged.GetTransform();
    // This mesh object is kept for later merges, which refill it, so the body renderer needs no
    // new mesh when the pose or look changes.
    model.bodyMesh = std::make_shared<engine::Mesh>();
    auto* bodyRenderer = merged.AddComponent<engine::MeshRenderer>();
    bodyRenderer->SetMesh(model.bodyMesh);
    bodyRenderer->SetMaterial(material);
    // Must come after the arm rotations and the creation of the body mesh, as it reads the first
    // and fills the second.
    model.MergeBody();
    return model;
}

// Joint positions, hipHeight and legLength stay as Build set them. A look with another height or
// bulk would give meshes that no longer match those joints.
void RiderModel::Repaint(const RiderPalette::Look& look) {
    partMeshes = DrawParts(look);
    // DrawParts returned a new board mesh, so the renderer has to be pointed at it; otherwise it
    // would go on showing the old colours and shape.
    if (engine::Transform* board = parts[Board].Get()) {
        if (auto* renderer = board->GetGameObject().GetComponent<engine::MeshRenderer>()) {
            renderer->SetMesh(partMeshes[Board]);
        }
    }
    MergeBody();
}

void RiderModel::MergeBody() const {
    const engine::Transform* root = body.Get();
    if (!root || !bodyMesh) {
        return;
    }
    // Going from part to world and then into the body's local space cancels the rider's place in
    // the world, which the body's own transform adds again when drawn.
    const engine::Mat4 toRoot = root->WorldToLocalMatrix();
    MeshBuilder merged;
    // Starting at Hips leaves out the board, which has its own renderer; this depends on the order
    // of Part.
    for (size_t part = Hips; part < c_partCount; ++part) {
        // A part whose transform or mesh is gone is skipped, and the rest still merge.
        if (const engine::Transform* t = parts[part].Get(); t && partMeshes[part]) {
            merged.SetTransform(toRoot * t->LocalToWorldMatrix());
            merged.Append(*partMeshes[part]);
        }
    }
    merged.BuildInto(*bodyMesh);
}

}  // namespace game
