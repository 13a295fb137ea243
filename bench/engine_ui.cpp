// Cost of building the UI draw lists of four split-screen HUDs each frame:
// per player a panel, gauges with fills, a balance slider and a dozen texts
// (timers change every frame, so their layouts are rebuilt), plus four world
// name plates seen by four cameras. Counters: batches and vertices per frame.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOverlays.h"
#include "engine/ui/UiText.h"

namespace {

using namespace engine;

// Uses one point as both anchors and as the pivot, so the element keeps a fixed size and stays
// within its parent if it fits. In a parent 1000 wide, anchor 0.8 and size 120 span 704 to 824.
GameObject& Element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
    GameObject& object = parent.CreateChild(name);
    auto* rt = object.AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    return object;
}

// Borrowed pointers to components in the scene, kept so that the frame loop can change them
// without a search. They are valid only while those objects exist.
struct Hud {
    std::vector<UiText*> timers;
    std::vector<UiImage*> gauges;
};

Hud BuildHud(Scene& scene, int player, Font& font) {
    GameObject& root = scene.CreateObject("Hud" + std::to_string(player));
    auto* canvas = root.AddComponent<Canvas>();
    // The remainder picks the column and the quotient the row, so player 3 gets the quarter at
    // (0.5, 0.5). Players must be 0 to 3 to stay on the screen.
    canvas->SetViewport(
        {0.5f * static_cast<float>(player % 2), 0.5f * static_cast<float>(player / 2), 0.5f, 0.5f});
    GameObject& panel = root.CreateChild("Panel");
    panel.AddComponent<RectTransform>()->Stretch(10.0f);
    panel.AddComponent<OpacityGroup>()->SetAlpha(0.9f);
    Hud hud;
    for (int i = 0; i < 12; ++i) {
        GameObject& t = Element(panel, "Text" + std::to_string(i),
                                {0.1f, 0.1f + 0.07f * static_cast<float>(i)}, {400, 60});
        auto* text = t.AddComponent<UiText>();
        text->SetFont(&font);
        text->SetFontSize(40);
        // The tags mix colours and sizes within one string, so a layout has to deal with several
        // styles.
        text->SetText("<color=#ff00ff>Player</color> <size=60>1</size>st");
        hud.timers.push_back(text);
    }
    for (int i = 0; i < 6; ++i) {
        GameObject& g =
            Element(panel, "Gauge" + std::to_string(i), {0.8f, 0.15f * static_cast<float>(i)}, {120, 120});
        auto* image = g.AddComponent<UiImage>();
        // Even gauges fill radially and odd ones horizontally, three of each per player.
        image->SetFillMethod(i % 2 == 0 ? UiImage::FillMethod::Radial360 : UiImage::FillMethod::Horizontal);
        hud.gauges.push_back(image);
    }
    GameObject& slider = Element(panel, "Balance", {0.5f, 0.5f}, {400, 20});
    GameObject& fill = slider.CreateChild("Fill");
    fill.AddComponent<UiImage>();
    slider.AddComponent<Slider>()->SetFillRect(fill.AddComponent<RectTransform>());
    return hud;
}

void BM_FourHudsAndPlates(benchmark::State& state) {
    // Declared before the runtime and therefore destroyed after it, because the texts in the scene
    // are given a pointer to a font from this library.
    FontLibrary fonts({std::filesystem::path(FontLibrary::kSystemFolder)});
    std::string error;
    Font* font = fonts.GetDefault(&error);
    if (font == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    Runtime runtime;
    Scene& scene = runtime.Scenes().ActiveScene();
    std::vector<Hud> huds;
    for (int p = 0; p < 4; ++p) {
        huds.push_back(BuildHud(scene, p, *font));
        GameObject& plate = scene.CreateObject("Plate" + std::to_string(p));
        auto* canvas = plate.AddComponent<Canvas>();
        canvas->SetMode(Canvas::RenderMode::WorldSpace);
        GameObject& name = Element(plate, "Name", {0.5f, 0.5f}, {200, 100});
        auto* text = name.AddComponent<UiText>();
        text->SetFont(font);
        text->SetText("Rider " + std::to_string(p));
    }
    std::vector<CameraView> cameras(4);
    for (int p = 0; p < 4; ++p) {
        // The same split as in BuildHud, so camera p and the HUD of player p cover the same
        // quarter.
        cameras[static_cast<size_t>(p)].viewport = {0.5f * static_cast<float>(p % 2),
                                                    0.5f * static_cast<float>(p / 2), 0.5f, 0.5f};
    }
    double batches = 0;
    double vertices = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (Hud& hud : huds) {
            // Frame 1 gives "01:11.1". Consecutive frames never give the same string, so this text
            // changes each time, while the other eleven of a HUD keep theirs.
            hud.timers[0]->SetText("01:" + std::to_string(10 + frame % 50) + "." +
                                   std::to_string(frame % 100));
            for (UiImage* gauge : hud.gauges) {
                // Runs from 0 to 59/60 and drops back to 0 at frame 60, so a gauge is never quite
                // full.
                gauge->SetFillAmount(static_cast<float>(frame % 60) / 60.0f);
            }
        }
        // A fresh frame for each iteration; a reused one would carry the earlier overlays into the
        // counts.
        RenderFrame render;
        render.cameras = cameras;
        UiOverlays::AddScene(scene, render, {1280, 720});
        for (const UiDrawList& list : render.overlays) {
            batches += static_cast<double>(list.batches.size());
            vertices += static_cast<double>(list.vertices.size());
        }
        // Keeps the compiler from treating the draw lists as unused and dropping work on them.
        benchmark::DoNotOptimize(render.overlays.data());
    }
    state.counters["batches_per_frame"] = batches / static_cast<double>(state.iterations());
    state.counters["vertices_per_frame"] = vertices / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FourHudsAndPlates)->Unit(benchmark::kMicrosecond);

}  // namespace
