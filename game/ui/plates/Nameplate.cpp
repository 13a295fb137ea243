/*
 * Fades, scales and lifts one viewer's copy of a name plate every late frame. LateUpdate first
 * finds the viewer's camera, then derives the nearness fade from its distance, then sizes the
 * plate and finally eases it towards the height that clears nearer plates. Size and lift both read
 * a list shared by the stacking plates of all views, so each pass over it keeps only plates on the
 * same layer. Distances are measured from the rest position, so a plate's own lift never feeds
 * back into its fade, scale or stacking.
 */
#include "game/ui/plates/Nameplate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "game/services/WorldLayers.h"
#include "game/ui/plates/PlateSize.h"
#include "game/ui/plates/PlateStacking.h"

namespace game {

namespace {

// How quickly a plate moves to its new height (per second): quick enough to follow
// riders that pass each other, slow enough not to jitter.
constexpr float c_liftRate = 10.0f;

// The enabled plates that stack, of every view.
std::vector<Nameplate*>& StackingPlates() {
    // Holds raw pointers, so a plate has to be taken out when it is disabled; OnEnable, OnDisable
    // and SetStacks are the places that change the list.
    static std::vector<Nameplate*> plates;
    return plates;
}

// Drawing the layer is not enough: the camera must also leave out every other layer in
// c_worldUILayerNames. Names without a layer (a negative index) are skipped, as they have no bit
// to test.
bool DrawsOnlyThisPlayersInterface(const engine::Camera& camera, int layer) {
    const std::uint32_t mask = camera.CullingMask();
    if ((mask & engine::Layers::Bit(layer)) == 0) {
        return false;
    }
    for (std::string_view name : WorldLayers::c_worldUILayerNames) {
        const int other = engine::Layers::NameToLayer(name);
        if (other >= 0 && other != layer && (mask & engine::Layers::Bit(other)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Nameplate::Awake() {
    engine::GameObject& root = GetGameObject();
    // Taken before any lift is applied, because LateUpdate later overwrites the transform's
    // position. The references below are looked up by child name only where none is set yet.
    _restLocal = GetTransform().LocalPosition();
    if (!rootCvsGroup) {
        rootCvsGroup = GetComponent<engine::OpacityGroup>();
    }
    if (engine::GameObject* name = root.Find("Name"); name != nullptr && !text) {
        text = name->GetComponent<engine::UiText>();
    }
    if (engine::GameObject* bar = root.Find("Bar"); bar != nullptr && !coloredGraphic) {
        coloredGraphic = bar->GetComponent<engine::UiImage>();
    }
    if (engine::GameObject* rank = root.Find("Rank"); rank != nullptr && !ranking) {
        ranking = rank->GetComponent<StandaloneRankingText>();
        if (!ranking) {
            ranking = rank->AddComponent<StandaloneRankingText>();
        }
    }
}

void Nameplate::Refresh(const std::string& shownText, const engine::Color& color) {
    if (engine::UiText* t = text.Get()) {
        t->SetText(shownText);
        t->SetColor(color);
    }
    if (engine::UiImage* bar = coloredGraphic.Get()) {
        bar->SetColor(color);
    }
}

void Nameplate::SetWorldLayers(int layer) {
    if (layer >= 0) {
        // The plate's layer also picks its viewer's camera and the plates it is stacked and sized
        // with, so it decides more than visibility.
        GetGameObject().SetLayerRecursively(layer);
    }
}

void Nameplate::SetRootAlpha(float alpha) {
    _alpha = alpha;
    ApplyAlpha();
}

void Nameplate::ApplyAlpha() {
    if (engine::OpacityGroup* group = rootCvsGroup.Get()) {
        // The two fades are kept apart and multiplied, so either can change without losing the
        // other: a ghost at 0.5 seen at a nearness fade of 0.5 is drawn at 0.25.
        group->SetAlpha(_alpha * _nearFade);
    }
}

engine::Camera* Nameplate::Viewer() {
    if (engine::Camera* cached = _viewer.Get(); cached != nullptr && cached->IsActiveAndEnabled()) {
        return cached;
    }
    _viewer.Reset();
    // Looked for again now and then until the viewer's camera exists. Cameras
    // that draw every player's layers (a lobby or podium camera) are not the
    // viewer: measured from them a plate would fade by the wrong distance.
    const double now = GetClock().RealTime();
    if (now < _nextViewerSearch) {
        return nullptr;
    }
    // Set before the search, so a search that finds nothing also waits half a second instead of
    // going through the scene's cameras every frame.
    _nextViewerSearch = now + 0.5;
    const int layer = GetGameObject().Layer();
    for (engine::Camera* camera : GetScene().FindComponents<engine::Camera>()) {
        if (camera->IsActiveAndEnabled() && DrawsOnlyThisPlayersInterface(*camera, layer)) {
            _viewer = camera;
            return camera;
        }
    }
    return nullptr;
}

engine::Vec3 Nameplate::RestPosition() const {
    const engine::Transform* parent = GetTransform().Parent();
    // Goes through the parent because the plate's own transform already contains the lift. Without
    // a parent the local position is the world position.
    return parent != nullptr ? parent->TransformPoint(_restLocal) : _restLocal;
}

float Nameplate::TargetLift(const engine::Camera& viewer) const {
    const engine::Transform& eye = viewer.GetTransform();
    const engine::Quat toCamera = glm::inverse(eye.Rotation());
    // Turns metres at a given depth into shares of the view's height. At 60 degrees it is about
    // 0.866, so a plate 1 m tall at 10 m depth covers 0.0866 of the height.
    const float focal = 0.5f / std::tan(glm::radians(viewer.FieldOfView()) * 0.5f);
    std::vector<PlateOnScreen> seen;
    std::size_t self = 0;
    bool selfSeen = false;
    for (const Nameplate* plate : StackingPlates()) {
        // Plates of other viewers and fully faded plates take no room, so nothing rises to clear
        // them.
        if (plate->GetGameObject().Layer() != GetGameObject().Layer() ||
            plate->_alpha * plate->_nearFade <= 0.0f) {
            continue;
        }
        const engine::Vec3 local = toCamera * (plate->RestPosition() - eye.Position());
        // At or behind the near plane the division by depth below has no usable result.
        if (local.z <= viewer.NearClip()) {
            continue;
        }
        glm::vec2 size{1.0f};
        if (const auto* canvas = plate->GetComponent<engine::Canvas>()) {
            size = canvas->WorldSize() * canvas->MetresPerUnit();
        }
        // Includes the scale set by KeepReadable, so an enlarged plate also claims more room. One
        // axis is enough there, as that scale is uniform.
        size *= plate->GetTransform().LossyScale().x;
        const float perMetre = focal / local.z;
        if (plate == this) {
            // StackPlates answers in the order given, so the index before the push finds this
            // plate's result again.
            self = seen.size();
            selfSeen = true;
        }
        seen.push_back({local.x * perMetre, local.y * perMetre, size.x * perMetre, size.y * perMetre,
                        glm::length(local)});
    }
    // A faded plate or one behind the camera gets target 0 and sinks back to its place.
    if (!selfSeen) {
        return 0.0f;
    }
    const std::vector<float> lifts = StackPlates(seen);
    return lifts[self] * seen[self].distance / focal;
}

void Nameplate::SetStacks(bool stacks) {
    _stacks = stacks;
    // Erasing first keeps a plate from being listed twice on repeated calls. A disabled plate only
    // records the wish here; OnEnable lists it later.
    std::erase(StackingPlates(), this);
    if (stacks && IsActiveAndEnabled()) {
        StackingPlates().push_back(this);
    }
}

void Nameplate::OnEnable() {
    if (_stacks) {
        std::erase(StackingPlates(), this);
        StackingPlates().push_back(this);
    }
}

void Nameplate::OnDisable() {
    std::erase(StackingPlates(), this);
}

void Nameplate::LateUpdate(float dt) {
    const engine::Camera* viewer = GetRuntime().DrawsFrames() ? Viewer() : nullptr;
    if (viewer == nullptr) {
        return;  // nobody looks (or nothing is drawn)
    }
    const float distance = glm::length(viewer->GetTransform().Position() - RestPosition());
    // 0 up to 4 m, 1 from 7 m and linear between: at 5.5 m it is (5.5 - 4) / 3 = 0.5.
    const float fade = std::clamp((distance - c_hiddenWithin) / (c_wholeFrom - c_hiddenWithin), 0.0f, 1.0f);
    if (fade != _nearFade) {
        _nearFade = fade;
        ApplyAlpha();
    }
    // Comes before TargetLift, which measures the plate with the scale set here.
    if (_keepsReadable) {
        KeepReadable(*viewer);
    }
    if (!_stacks) {
        return;
    }
    const float target = TargetLift(*viewer);
    // The exponential makes the easing independent of the frame rate and keeps it from
    // overshooting. At 60 frames per second one step closes about 15% of the gap.
    _lift += (target - _lift) * (1.0f - std::exp(-c_liftRate * dt));
    GetTransform().SetPosition(RestPosition() + engine::Vec3(0.0f, _lift, 0.0f));
}

float Nameplate::CapHeight() const {
    const engine::UiText* name = text.Get();
    const auto* canvas = GetComponent<engine::Canvas>();
    engine::Font* font =
        name != nullptr ? (name->GetFont() ? name->GetFont() : engine::UiText::FallbackFont()) : nullptr;
    if (font == nullptr || canvas == nullptr) {
        // ReadableScale answers a cap height of 0 with scale 1, so a plate without a font or
        // canvas keeps its plain size.
        return 0.0f;
    }
    constexpr int c_probe = 64;  // pixels: the capitals' share of the size hardly changes with it
    const float capShare = font->GetGlyph(U'H', c_probe).size.y / static_cast<float>(c_probe);
    const engine::Transform* parent = GetTransform().Parent();
    // The parent's scale, not the plate's own: KeepReadable writes the own scale from this result,
    // and including it would feed each frame's scale into the next.
    const float parentScale = parent != nullptr ? parent->LossyScale().y : 1.0f;
    return capShare * name->FontSize() * canvas->MetresPerUnit() * parentScale;
}

void Nameplate::KeepReadable(const engine::Camera& viewer) {
    // Sizes on screen go with the depth in front of the camera, not the distance: a
    // plate off to the side at 5 m is as large as one straight ahead at 5 m depth.
    const engine::Transform& eye = viewer.GetTransform();
    const engine::Quat toCamera = glm::inverse(eye.Rotation());
    auto depthOf = [&](const Nameplate& plate) {
        return (toCamera * (plate.RestPosition() - eye.Position())).z;
    };
    const float depth = depthOf(*this);
    // The scale stays as it was while the plate is behind the camera; only the reported height
    // drops to 0.
    if (depth <= viewer.NearClip()) {
        _shownCapHeight = 0.0f;
        return;
    }
    // Starting from its own depth lets a plate that is not in the list, or is alone in its view,
    // count as the nearest.
    float nearest = depth;
    for (const Nameplate* plate : StackingPlates()) {
        if (plate->GetGameObject().Layer() == GetGameObject().Layer() && plate->ghostPlate == ghostPlate &&
            plate->_alpha * plate->_nearFade > 0.0f) {
            if (const float z = depthOf(*plate); z > viewer.NearClip()) {
                nearest = std::min(nearest, z);
            }
        }
    }
    const float cap = CapHeight();
    const float viewHeight = viewer.Viewport().height;
    const float scale = PlateSize::ReadableScale(cap, depth, nearest, viewer.FieldOfView(), viewHeight);
    GetTransform().SetLocalScale(engine::Vec3(scale));
    const float halfTan = std::tan(glm::radians(viewer.FieldOfView()) * 0.5f);
    _shownCapHeight = cap * scale * viewHeight / (2.0f * depth * halfTan);
}

void Nameplate::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
}
bool Nameplate::Shown() const {
    return GetGameObject().ActiveSelf();
}

}  // namespace game
