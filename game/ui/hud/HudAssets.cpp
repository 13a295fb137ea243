#include "game/ui/hud/HudAssets.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"

namespace game {

void EnsureUiComponents(engine::ComponentRegistry& registry) {
    if (registry.Find("Canvas") == nullptr) {
        engine::RegisterUiComponents(registry);
    }
}

engine::AssetResult<HudAssets> HudAssets::Load(const engine::DataFolder& data,
                                               engine::ComponentRegistry& registry) {
    EnsureUiComponents(registry);
    HudAssets assets;
    std::string errors;
    const auto read = [&](const char* file, engine::Template& into) {
        auto loaded = engine::Template::Load(data, std::string(c_folder) + file, {registry});
        if (loaded) {
            into = *loaded;
        } else {
            errors += loaded.Error() + "\n";
        }
    };
    read("PlayerHud.json", assets.layout);
    read("LapTimer.json", assets.lapTimer);
    read("FeedEntry.json", assets.feedEntry);
    read("ObjectiveEntry.json", assets.objectiveEntry);
    read("Nameplate.json", assets.nameplate);
    auto style = HudStyle::Load(data, std::string(c_folder) + "HudStyle.json");
    if (style) {
        assets.style = *style;
    } else {
        errors += style.Error() + "\n";
    }
    if (!errors.empty()) {
        errors.pop_back();
        return engine::AssetError{errors};
    }
    return assets;
}

PlayerHud& HudAssets::CreateHud(engine::Scene& scene, std::uint64_t phaseSeed) const {
    engine::GameObject& root = layout.Instantiate(scene);
    return *root.AddComponent<PlayerHud>(style, Templates(), phaseSeed);
}

}  // namespace game
