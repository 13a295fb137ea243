#include "game/ui/plates/Nameplate.h"

#include "engine/core/GameObject.h"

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
    if (engine::OpacityGroup* group = rootCvsGroup.Get()) {
        group->SetAlpha(alpha);
    }
}

float Nameplate::RootAlpha() const {
    return rootCvsGroup ? rootCvsGroup->Alpha() : 1.0f;
}

void Nameplate::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
}
bool Nameplate::Shown() const {
    return GetGameObject().ActiveSelf();
}

}  // namespace game
