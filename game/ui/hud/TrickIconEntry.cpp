/*
 * Fills a HUD slot with the icon, colour and name of a trick or pose. The Setup variants only
 * choose which icon path and which texts to use, and Show writes them to the parts that Awake
 * found. The gauge level is separate: Show leaves it alone, so it changes only through SetFill.
 */
#include "game/ui/hud/TrickIconEntry.h"

#include "engine/assets/DataFolder.h"
#include "engine/ui/SpriteCache.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"
#include "game/ui/hud/HudMessages.h"
#include "game/ui/hud/Present.h"

namespace game {

void TrickIconEntry::Awake() {
    engine::GameObject& root = GetGameObject();
    // A part assigned before waking is kept; the lookup by name only fills the gaps.
    if (!image) {
        image = FindPart<engine::UiImage>(root, "Icon");
    }
    if (!coloredImage) {
        coloredImage = FindPart<engine::UiImage>(root, "Gauge");
    }
    if (!label) {
        label = FindPart<engine::UiText>(root, "Label");
    }
}

void TrickIconEntry::SetFill(float fill) {
    // Remembered even when both images are missing, so Fill reports the last requested value.
    _fill = fill;
    for (engine::UiImage* i : {image.Get(), coloredImage.Get()}) {
        if (i != nullptr) {
            i->SetFillAmount(fill);
        }
    }
}

void TrickIconEntry::Show(const std::string& iconPath, const engine::Color& color, const std::string& name) {
    if (engine::UiImage* icon = image.Get()) {
        const engine::DataFolder* data = engine::DataFolder::Main();
        // The checks run left to right, so the cache is asked only for a file that exists in the
        // data folder; otherwise an error result stands in.
        auto texture = data != nullptr && !iconPath.empty() && data->Exists(iconPath)
                           ? engine::SpriteCache::Shared().Load(*data, iconPath)
                           : engine::AssetResult<engine::TexturePtr>(engine::AssetError{"no icon"});
        // Set both ways: a missing picture hides the icon instead of leaving the previous one on
        // show, and the next one that loads brings it back.
        icon->GetGameObject().SetActive(static_cast<bool>(texture));
        if (texture) {
            icon->SetTexture(*texture);
        }
    }
    if (engine::UiImage* gauge = coloredImage.Get()) {
        gauge->SetColor(color);
    }
    if (engine::UiText* text = label.Get()) {
        text->SetText(name);
        text->SetColor(color);
    }
}

void TrickIconEntry::Setup(const TrickConfig& trick) {
    Show(trick.icon, trick.color, HudText(trick.translationId, trick.trickName));
}

void TrickIconEntry::SetupSmall(const TrickConfig& trick) {
    Show(trick.smallIcon, trick.color, HudText(trick.translationId, trick.trickName));
}

void TrickIconEntry::Setup(const PoseConfig& pose) {
    Show(pose.icon, pose.color, HudText(pose.translationId, pose.poseName));
}

}  // namespace game
