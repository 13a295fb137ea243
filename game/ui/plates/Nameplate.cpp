#include "game/ui/plates/Nameplate.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace game {

void Nameplate::Awake() {
    engine::GameObject& root = GetGameObject();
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
        GetGameObject().SetLayerRecursively(layer);
    }
}

void Nameplate::SetRootAlpha(float alpha) {
    _alpha = alpha;
    ApplyAlpha();
}

void Nameplate::ApplyAlpha() {
    if (engine::OpacityGroup* group = rootCvsGroup.Get()) {
        group->SetAlpha(_alpha * _nearFade);
    }
}

engine::Camera* Nameplate::Viewer() {
    if (_viewer) {
        return _viewer.Get();
    }
    // Looked for again now and then until the viewer's camera exists.
    const double now = GetClock().RealTime();
    if (now < _nextViewerSearch) {
        return nullptr;
    }
    _nextViewerSearch = now + 0.5;
    const std::uint32_t layer = engine::Layers::Bit(GetGameObject().Layer());
    for (engine::Camera* camera : GetScene().FindComponents<engine::Camera>()) {
        if ((camera->CullingMask() & layer) != 0) {
            _viewer = camera;
            return camera;
        }
    }
    return nullptr;
}

void Nameplate::LateUpdate(float) {
    const engine::Camera* viewer = Viewer();
    if (viewer == nullptr) {
        return;
    }
    const float distance = glm::length(viewer->GetTransform().Position() - GetTransform().Position());
    const float fade = std::clamp((distance - c_hiddenWithin) / (c_wholeFrom - c_hiddenWithin), 0.0f, 1.0f);
    if (fade != _nearFade) {
        _nearFade = fade;
        ApplyAlpha();
    }
}

void Nameplate::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
}
bool Nameplate::Shown() const {
    return GetGameObject().ActiveSelf();
}

}  // namespace game
