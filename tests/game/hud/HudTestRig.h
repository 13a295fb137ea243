/*
 * Gives HUD tests a running scene with the real fonts and HUD files, and a rider whose read-outs
 * are plain fields. A test derives from or creates the rig, sets the rider's fields, calls Frames
 * to let the components update, and reads the widgets or the result of Draw. The fallback font is
 * shared by the whole process, so one rig at a time should own it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiOverlays.h"
#include "engine/ui/UiText.h"
#include "game/core/RaceData.h"
#include "game/rider/PlayerController.h"
#include "game/ui/hud/HudAssets.h"

namespace game::testing {

// A rider whose read-outs the test sets.
class FakeRider : public PlayerController {
  public:
    float boosted = 0.0f, speed = 0.0f, compound = 0.0f, total = 0.0f, balance = 0.5f;
    bool railing = false, grounded = true, disabled = false;
    float GetCurrentBoostedHorizontalSpeedValue() const override { return boosted; }
    float GetAbsoluteHorizontalSpeedValue() const override { return speed; }
    float GetCompoundBonusSpeedChargeValue() const override { return compound; }
    float GetTotalBonusSpeedChargeValue() const override { return total; }
    float GetRailBallance() const override { return balance; }
    bool IsRailing() const override { return railing; }
    bool IsGrounded() const override { return grounded; }
    bool MovementDisabed() const override { return disabled; }
};

// The four-player split: top left, top right, bottom left, bottom right.
inline constexpr engine::ViewportRect c_quarters[] = {
    {0.0f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.5f, 0.5f}, {0.5f, 0.0f, 0.5f, 0.5f}};

// The game's fonts and the shipped HUD files in a scene of their own.
struct HudRig {
    std::unique_ptr<engine::FontLibrary> fonts = std::make_unique<engine::FontLibrary>(
        std::vector<std::filesystem::path>{std::filesystem::path(engine::FontLibrary::kSystemFolder)});
    engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    engine::ComponentRegistry registry;
    HudAssets assets;
    engine::Runtime runtime;
    // A reference into runtime, so it has to be declared after it.
    engine::Scene& scene = runtime.Scenes().ActiveScene();

    HudRig() {
        std::string error;
        engine::UiText::SetFallbackFont(fonts->GetDefault(&error));
        auto loaded = HudAssets::Load(data, registry);
        if (!loaded) {
            // A failed load marks the test as failed but does not stop it; assets then stays as it
            // was default-made.
            ADD_FAILURE() << loaded.Error();
        } else {
            assets = *loaded;
        }
    }
    // Runs before the members are destroyed, so the global fallback never points into a font
    // library that has gone.
    ~HudRig() { engine::UiText::SetFallbackFont(nullptr); }

    // Time moves in fixed steps of a sixtieth of a second: Frames(60) is one second and Frames(13)
    // is just over a fifth.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Tick(1.0f / 60.0f);
        }
    }
    // What the screen would show this frame (640×360 pixels).
    engine::RenderFrame Draw() {
        engine::RenderFrame frame;
        engine::UiOverlays::AddScene(scene, frame, {640, 360});
        return frame;
    }
};

}  // namespace game::testing
