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

engine::Mat4 Tilted(const Vec3& at, float degreesAboutX) {
    return glm::rotate(glm::translate(engine::Mat4(1.0f), at), glm::radians(degreesAboutX),
                       engine::kVecRight);
}

void DrawBoard(MeshBuilder& b, const RiderPalette::Board& board) {
    constexpr float c_half = 0.62f;  // half the flat length
    constexpr float c_thickness = 0.035f;
    b.AddBox({0, 0.03f, 0}, {0.28f, c_thickness, 2.0f * c_half}, board.base);
    b.AddBox({0, 0.05f, 0}, {0.07f, 0.01f, 1.1f}, board.stripe);
    const bool pointed = board.shape == RiderPalette::BoardShape::Pointed;
    // Nose and tail turn up from the ends of the flat part.
    const float noseLength = pointed ? 0.3f : 0.2f;
    b.SetTransform(Tilted({0, 0.03f, c_half}, -22.0f));
    b.AddBox({0, 0, noseLength * 0.5f}, {pointed ? 0.16f : 0.26f, c_thickness, noseLength}, board.base);
    b.SetTransform(Tilted({0, 0.03f, -c_half}, 22.0f));
    if (board.shape == RiderPalette::BoardShape::Fish) {
        // A swallow tail: two prongs.
        b.AddBox({0.08f, 0, -0.1f}, {0.09f, c_thickness, 0.2f}, board.stripe);
        b.AddBox({-0.08f, 0, -0.1f}, {0.09f, c_thickness, 0.2f}, board.stripe);
    } else {
        b.AddBox({0, 0, -0.09f}, {0.26f, c_thickness, 0.18f}, board.base);
    }
    b.SetTransform(engine::Mat4(1.0f));
}

void DrawHead(MeshBuilder& b, const RiderPalette::Look& look) {
    const Vec4& accent = look.skin.accent;
    b.AddSphere({0, 0, 0}, 0.14f, 7, 4, look.build.skinTone);
    b.AddBox({0.115f, 0.02f, 0}, {0.06f, 0.07f, 0.22f}, c_goggles);
    switch (look.build.headwear) {
        case RiderPalette::Headwear::Beanie:
            b.AddCone({0, 0.04f, 0}, 0.15f, 0.2f, 7, accent);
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
                b.SetTransform(glm::rotate(glm::translate(engine::Mat4(1.0f), {0, 0.08f, side * 0.1f}),
                                           glm::radians(-side * 30.0f), engine::kVecRight));
                b.AddCone({0, 0, 0}, 0.045f, 0.2f, 5, c_horn);
            }
            b.SetTransform(engine::Mat4(1.0f));
            break;
    }
}

// A posed part: its object under `parent` and its mesh, kept for the body's merge (the board alone draws
// itself).
engine::Transform& AddPart(engine::GameObject& parent, const char* name, const Vec3& at, MeshBuilder& mesh,
                           engine::MeshPtr& out) {
    engine::GameObject& part = parent.CreateChild(name);
    part.GetTransform().SetLocalPosition(at);
    out = mesh.Build();
    mesh.Clear();
    return part.GetTransform();
}

}  // namespace

RiderModel RiderModel::Build(engine::GameObject& parent, const RiderPalette::Look& look,
                             const engine::MaterialPtr& material) {
    RiderModel model;
    const float h = look.build.height;
    const float w = look.build.bulk;
    const float leg = 0.42f * h;
    const float torso = 0.5f * h;
    const float arm = 0.55f * h;
    model.hipHeight = 0.78f * h;
    model.legLength = leg;
    model.footSpacing = 0.24f;
    MeshBuilder b;

    DrawBoard(b, look.board);
    engine::Transform& board = AddPart(parent, c_partNames[Board], Vec3(0.0f), b, model.partMeshes[Board]);

    b.AddBox({0, 0, 0}, {0.22f * w, 0.16f, 0.36f * w}, look.skin.pants);
    engine::Transform& hips =
        AddPart(parent, c_partNames[Hips], {0, model.hipHeight, 0}, b, model.partMeshes[Hips]);

    b.AddBox({0, torso * 0.5f, 0}, {0.24f * w, torso, 0.40f * w}, look.skin.jacket);
    b.AddBox({0.12f * w + 0.006f, torso * 0.62f, 0}, {0.012f, 0.07f, 0.40f * w}, look.skin.accent);
    engine::Transform& body =
        AddPart(hips.GetGameObject(), c_partNames[Torso], {0, 0.06f, 0}, b, model.partMeshes[Torso]);

    DrawHead(b, look);
    engine::Transform& head =
        AddPart(body.GetGameObject(), c_partNames[Head], {0, torso + 0.15f, 0}, b, model.partMeshes[Head]);

    std::array<engine::Transform*, 2> arms{};
    for (int side = 0; side < 2; ++side) {
        const float z = (side == 0 ? 1.0f : -1.0f) * (0.2f * w + 0.06f);
        b.AddBox({0, -arm * 0.45f, 0}, {0.1f * w, arm * 0.9f, 0.1f * w}, look.skin.jacket);
        b.AddSphere({0, -arm * 0.93f, 0}, 0.065f, 5, 3, look.skin.accent);
        arms[static_cast<size_t>(side)] =
            &AddPart(body.GetGameObject(), c_partNames[ArmL + side], {0, torso * 0.92f, z}, b,
                     model.partMeshes[static_cast<size_t>(ArmL + side)]);
    }
    std::array<engine::Transform*, 2> thighs{};
    std::array<engine::Transform*, 2> shins{};
    for (int side = 0; side < 2; ++side) {
        const float z = (side == 0 ? 1.0f : -1.0f) * 0.11f * w;
        b.AddBox({0, -leg * 0.5f, 0}, {0.14f * w, leg, 0.14f * w}, look.skin.pants);
        thighs[static_cast<size_t>(side)] =
            &AddPart(hips.GetGameObject(), c_partNames[ThighL + side], {0, -0.05f, z}, b,
                     model.partMeshes[static_cast<size_t>(ThighL + side)]);
        b.AddBox({0, -leg * 0.5f, 0}, {0.12f * w, leg, 0.12f * w}, look.skin.pants);
        b.AddBox({0.03f, -leg + 0.02f, 0}, {0.2f, 0.09f, 0.13f * w}, look.skin.accent);  // boot
        shins[static_cast<size_t>(side)] =
            &AddPart(thighs[static_cast<size_t>(side)]->GetGameObject(), c_partNames[ShinL + side],
                     {0, -leg, 0}, b, model.partMeshes[static_cast<size_t>(ShinL + side)]);
    }
    const std::array<engine::Transform*, c_partCount> all = {
        &board, &hips, &body, &head, arms[0], arms[1], thighs[0], thighs[1], shins[0], shins[1]};
    for (size_t i = 0; i < all.size(); ++i) {
        model.parts[i] = all[i];
        model.restPositions[i] = all[i]->LocalPosition();
    }
    // Arms out for balance, the back arm a little higher.
    arms[0]->SetLocalRotation(glm::angleAxis(glm::radians(-35.0f), engine::kVecRight));
    arms[1]->SetLocalRotation(glm::angleAxis(glm::radians(45.0f), engine::kVecRight));
    for (size_t i = 0; i < all.size(); ++i) {
        model.restRotations[i] = all[i]->LocalRotation();
    }
    auto* boardRenderer = board.GetGameObject().AddComponent<engine::MeshRenderer>();
    boardRenderer->SetMesh(model.partMeshes[Board]);
    boardRenderer->SetMaterial(material);
    engine::GameObject& merged = parent.CreateChild("Body");
    model.body = &merged.GetTransform();
    model.bodyMesh = std::make_shared<engine::Mesh>();
    auto* bodyRenderer = merged.AddComponent<engine::MeshRenderer>();
    bodyRenderer->SetMesh(model.bodyMesh);
    bodyRenderer->SetMaterial(material);
    model.MergeBody();
    return model;
}

void RiderModel::MergeBody() const {
    const engine::Transform* root = body.Get();
    if (!root || !bodyMesh) {
        return;
    }
    const engine::Mat4 toRoot = root->WorldToLocalMatrix();
    MeshBuilder merged;
    for (size_t part = Hips; part < c_partCount; ++part) {
        if (const engine::Transform* t = parts[part].Get(); t && partMeshes[part]) {
            merged.SetTransform(toRoot * t->LocalToWorldMatrix());
            merged.Append(*partMeshes[part]);
        }
    }
    merged.BuildInto(*bodyMesh);
}

}  // namespace game
