#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/client/TranslationFile.h"
#include "engine/assets/DataFolder.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiOverlays.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/screens/MainHud.h"
#include "tests/game/core/GameRig.h"

namespace game::testing {

// A headless game with the shared screens on it, and what the null renderer
// records of them in a frame.
struct ScreensRig {
    static const engine::DataFolder& Data() {
        static engine::DataFolder folder = *engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
        return folder;
    }

    GameRig game;
    MainHud* hud = nullptr;

    // The screens in a language of the data folder ("en": the fallback file's
    // English alone), the service answering with that language's translations as
    // the console's does. As in the game, the screens are made before the
    // translations are read.
    explicit ScreensRig(const std::string& language = "en") {
        std::string error;
        hud = MainHud::Create(game.runtime.Scenes().ActiveScene(), Data(), error);
        EXPECT_NE(hud, nullptr) << error;
        if (language != "en") {
            Speak(language);
        }
    }

    void Speak(const std::string& language) {
        const engine::DataFolder* main = engine::DataFolder::Main();
        engine::DataFolder::SetMain(&Data());
        engine::GameObject& object = game.runtime.Scenes().PersistentScene().CreateObject("Translations");
        LocalizationManager* manager = object.AddComponent<LocalizationManager>();
        engine::DataFolder::SetMain(main);
        manager->SetAirCon(&game.service);
        const auto table =
            controller::TranslationFile::Load(Data().Root() / "Localization" / (language + ".json"));
        ASSERT_TRUE(table) << language;
        game.service.SetTranslations(*table);
        game.Frames(1);  // the service's ready event
    }

    // The elements drawn in one frame of the screens, through the null device.
    std::vector<engine::UiDrawnElement> Drawn() {
        const glm::ivec2 size{1280, 720};
        auto device = std::make_unique<engine::NullRenderDevice>(size);
        engine::NullRenderDevice* null = device.get();
        engine::Renderer renderer(std::move(device));
        engine::RenderFrame frame;
        frame.cameras.emplace_back();
        engine::UiOverlays::AddScene(game.runtime.Scenes().PersistentScene(), frame, renderer.Size());
        renderer.Render(frame);
        std::vector<engine::UiDrawnElement> out;
        for (const engine::UiDrawList& list : null->UiThisFrame()) {
            out.insert(out.end(), list.elements.begin(), list.elements.end());
        }
        return out;
    }
    // The drawn element of that object name with some opacity, or none.
    std::optional<engine::UiDrawnElement> Shown(const std::string& name) {
        for (const engine::UiDrawnElement& e : Drawn()) {
            if (e.name == name && e.color.a > 0.0f) {
                return e;
            }
        }
        return std::nullopt;
    }
    std::vector<std::string> TextsOf(const std::string& name) {
        std::vector<std::string> out;
        for (const engine::UiDrawnElement& e : Drawn()) {
            if (e.name == name && e.kind == engine::UiDrawnElement::Kind::Text && e.color.a > 0.0f) {
                out.push_back(e.text);
            }
        }
        return out;
    }
};

}  // namespace game::testing
