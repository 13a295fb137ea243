#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game::testing {

// How much of a graphic shows: its colour's opacity times the groups above it.
inline float ShownOpacity(const engine::Graphic& graphic) {
    float alpha = graphic.GetColor().a;
    for (const engine::Transform* t = &graphic.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* group = t->GetGameObject().GetComponent<engine::OpacityGroup>();
            group != nullptr && group->Enabled()) {
            alpha *= group->Alpha();
        }
    }
    return alpha;
}

// The texts under root a player would find spilling or cut, as lines to report:
// shown texts whose laid-out lines are wider or taller than their rectangle, that
// lose characters to "…", or whose rectangle leaves the panel around it (the
// nearest enclosing image). Call it after a frame was laid out.
inline std::vector<std::string> TextsThatDoNotFit(const engine::GameObject& root, float pixelsPerUnit) {
    std::vector<std::string> problems;
    for (engine::UiText* text : root.GetComponentsInChildren<engine::UiText>()) {
        const auto* rect = text->GetComponent<engine::RectTransform>();
        if (rect == nullptr || !text->Enabled() || text->Text().empty() || ShownOpacity(*text) <= 0.01f) {
            continue;
        }
        const engine::UiRect box = rect->Rect();
        const engine::TextLayoutResult& layout = text->Layout(box.size, pixelsPerUnit);
        const std::string what = "'" + text->GetGameObject().Name() + "' (\"" + layout.visibleText + "\")";
        if (layout.extent.x > box.size.x + 1.0f || layout.extent.y > box.size.y + 1.0f) {
            problems.push_back(what + " needs " + std::to_string(layout.extent.x) + " x " +
                               std::to_string(layout.extent.y) + " in " + std::to_string(box.size.x) + " x " +
                               std::to_string(box.size.y));
        }
        if (layout.visibleText.find("…") != std::string::npos &&
            text->Text().find("…") == std::string::npos) {
            problems.push_back(what + " is cut");
        }
        for (const engine::Transform* up = text->GetTransform().Parent(); up != nullptr; up = up->Parent()) {
            const auto* panel = up->GetGameObject().GetComponent<engine::UiImage>();
            const auto* panelRect = up->GetGameObject().GetComponent<engine::RectTransform>();
            if (panel == nullptr || panelRect == nullptr || ShownOpacity(*panel) <= 0.01f) {
                continue;
            }
            const engine::UiRect outer = panelRect->Rect();
            if (box.min.x < outer.min.x - 1.0f || box.min.y < outer.min.y - 1.0f ||
                box.Max().x > outer.Max().x + 1.0f || box.Max().y > outer.Max().y + 1.0f) {
                problems.push_back(what + " leaves its panel '" + up->GetGameObject().Name() + "'");
            }
            break;
        }
    }
    return problems;
}

}  // namespace game::testing
