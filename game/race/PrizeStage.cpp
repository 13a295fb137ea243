/*
 * Assembles one podium place in code: a root with the spawn point, two cameras and two confetti
 * emitters, and below it a canvas of texts and images. Small helpers create a named child, give it
 * its component and return that component, and Build stores the results in the PrizePodiumPlace on
 * the root. The finished tree is left inactive, to serve as a template.
 */
#include "game/race/PrizeStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/race/PrizePodiumPlace.h"
#include "game/race/track/WinterLook.h"
#include "game/services/LocalizedText.h"

namespace game {

namespace {

// Where a stage's camera stands, looking at the prize (the stage's spawn point).
const engine::Vec3 c_cameraOffset{0.0f, 1.45f, -3.4f};
const engine::Vec3 c_cameraTarget{0.0f, 0.95f, 0.0f};
constexpr float c_fieldOfView = 42.0f;
constexpr float c_farClip = 60.0f;
constexpr float c_showYaw = 60.0f;

const engine::Color c_outline{0.04f, 0.08f, 0.16f, 0.9f};

// Anchors and pivot share one point, so the position is the gap between that point of the parent
// and the same point of the box, and the size delta is the box's whole size. With anchor (1, 1),
// position (-36, -30) puts the box's top right corner 36 units left of and 30 below the parent's.
engine::RectTransform& Rect(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

// Rich text is switched on because the continue prompt carries a colour tag, which would otherwise
// show as plain characters.
engine::UiText& Text(engine::GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size, float fontSize, engine::HorizontalAlign align) {
    engine::GameObject& object = parent.CreateChild(name);
    Rect(object, anchor, position, size);
    auto* text = object.AddComponent<engine::UiText>();
    text->SetFontSize(fontSize);
    text->SetRichText(true);
    text->SetWrap(true);
    text->SetAlignment(align, engine::VerticalAlign::Middle);
    text->SetOutline(c_outline, 3.0f);
    return *text;
}

engine::UiImage& FullImage(engine::GameObject& parent, const char* name, const engine::Color& color) {
    engine::GameObject& object = parent.CreateChild(name);
    object.AddComponent<engine::RectTransform>()->Stretch();
    auto* image = object.AddComponent<engine::UiImage>();
    image->SetColor(color);
    return *image;
}

// The position is local but LookAt takes a world point, hence the parent's position is added. The
// target offset is not rotated with the parent, so the parent has to be unrotated while this runs.
// The camera ends up looking down by about 8 degrees (atan of 0.5 / 3.4).
engine::Camera& Camera(engine::GameObject& parent, const char* name, int depth, engine::CameraClear clear) {
    engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(c_cameraOffset);
    object.GetTransform().LookAt(parent.GetTransform().Position() + c_cameraTarget);
    auto* camera = object.AddComponent<engine::Camera>();
    camera->SetFieldOfView(c_fieldOfView);
    camera->SetFarClip(c_farClip);
    camera->SetDepth(depth);
    camera->SetClear(clear);
    camera->SetBackground(glm::vec4(WinterLook::c_horizon, 1.0f));
    camera->SetSkyZenith(glm::vec4(WinterLook::c_zenith, 1.0f));
    return *camera;
}

// Emits everything in one burst: the rate over time is zero and the emitter does not loop. A
// particle sent straight up at 2.6 under gravity 3.5 peaks after about 0.74 seconds, 0.97 above
// its start.
engine::ParticleEmitter& Confetti(engine::GameObject& parent, const char* name, const engine::Color& color,
                                  int count, float spread) {
    engine::ParticleSettings settings;
    settings.startColor = color;
    settings.loop = false;
    settings.duration = 0.6f;
    settings.rateOverTime = 0.0f;
    settings.burstCount = count;
    settings.startLifetime = 1.8f;
    settings.startSpeed = 2.6f;
    settings.startSize = 0.05f;
    settings.coneAngle = spread;
    settings.shapeRadius = 0.3f;
    settings.gravity = {0.0f, -3.5f, 0.0f};
    engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    auto* emitter = object.AddComponent<engine::ParticleEmitter>(settings);
    // The count doubles as the seed, so the two emitters get different fixed patterns: 70 gives
    // 554330 and 50 gives 395950.
    emitter->SetRandomSeed(static_cast<uint64_t>(count) * 7919u);
    return *emitter;
}

}  // namespace

PrizePodiumPlace* PrizeStage::Build(engine::GameObject& parent) {
    engine::GameObject& root = parent.CreateChild("PrizePodiumPlace");
    auto* place = root.AddComponent<PrizePodiumPlace>();
    engine::GameObject& spawn = root.CreateChild("SpawnPoint");
    // Turned three quarters towards the camera, so a rider shows its face and its board.
    spawn.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(c_showYaw), engine::Vec3{0.0f, 1.0f, 0.0f}));
    place->spawnPoint = &spawn.GetTransform();
    // Depth 1 draws before depth 2. The second camera clears only depth, so the interface lands on
    // top of the sky and the prizes instead of erasing them.
    place->worldCamera = &Camera(root, "WorldCamera", 1, engine::CameraClear::Sky);
    place->worldCameraUI = &Camera(root, "WorldCameraUI", 2, engine::CameraClear::DepthOnly);
    place->fx = &Confetti(root, "Fx", engine::Color{1.0f, 0.86f, 0.35f, 1.0f}, 70, 40.0f);
    place->coloredFx = &Confetti(root, "ColoredFx", engine::Color::White(), 50, 28.0f);

    // The stage's interface, drawn into its interface camera's region.
    engine::GameObject& ui = root.CreateChild("Canvas");
    ui.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = ui.AddComponent<engine::Canvas>();
    canvas->SetCameraBound(true);
    canvas->Scaler().match = engine::CanvasScaler::Match::Expand;
    place->colorableBackground = &FullImage(ui, "Background", engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    place->playerNameText = &Text(ui, "PlayerName", {0.5f, 1.0f}, {0.0f, -24.0f}, {1200.0f, 80.0f}, 58.0f,
                                  engine::HorizontalAlign::Center);
    place->prizesCountText = &Text(ui, "PrizesCount", {1.0f, 1.0f}, {-36.0f, -30.0f}, {220.0f, 70.0f}, 48.0f,
                                   engine::HorizontalAlign::Right);

    // The place is handed only the card, so its picture and caption are reached through the child
    // names MapArt and MapName, which must stay as they are. The art leaves 300 - 14 - 234 = 52
    // units below it for the caption.
    engine::GameObject& card = ui.CreateChild("MapPreview");
    Rect(card, {0.5f, 0.5f}, {0.0f, 40.0f}, {420.0f, 300.0f});
    FullImage(card, "Frame", engine::Color{0.05f, 0.1f, 0.2f, 0.85f});
    engine::GameObject& art = card.CreateChild("MapArt");
    Rect(art, {0.5f, 1.0f}, {0.0f, -14.0f}, {384.0f, 234.0f});
    art.AddComponent<engine::UiImage>()->SetColor(engine::Color{0.55f, 0.7f, 0.85f, 1.0f});
    Text(card, "MapName", {0.5f, 0.0f}, {0.0f, 4.0f}, {400.0f, 50.0f}, 36.0f,
         engine::HorizontalAlign::Center);
    card.SetActive(false);
    place->mapPreview = &card;

    place->prizeText = &Text(ui, "PrizeText", {0.5f, 0.0f}, {0.0f, 96.0f}, {1180.0f, 170.0f}, 48.0f,
                             engine::HorizontalAlign::Center);
    engine::UiText& prompt = Text(ui, "ContinuePrompt", {0.5f, 0.0f}, {0.0f, 24.0f}, {900.0f, 64.0f}, 38.0f,
                                  engine::HorizontalAlign::Center);
    prompt.SetText("<color=#FFD23F>" + LocalizedText::LocalizeString("prize_continue", "Press continue") +
                   "</color>");
    place->continuePrompt = &prompt.GetGameObject();

    // Has to stay the last child of the canvas to cover the others. It starts full, so a stage is
    // black when first shown.
    engine::UiImage& panel = FullImage(ui, "BlackPanel", engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    panel.SetFillMethod(engine::UiImage::FillMethod::Radial360);
    panel.SetFillAmount(1.0f);
    place->transitionToBlackPanel = &panel;
    root.SetActive(false);  // the template; the ceremony shows each copy
    return place;
}

}  // namespace game
